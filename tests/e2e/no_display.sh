#!/usr/bin/env bash
# Started where there is no display, the program says so in one line instead of a toolkit abort.
set -uo pipefail
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${KORVANE:?}" 2>&1)
status=$?
[ "$status" -eq 2 ] || { echo "FAIL: exit status $status"; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "FAIL: not one line: $out"; exit 1; }
printf '%s\n' "$out" | grep -q 'xvfb-run' || { echo "FAIL: no hint: $out"; exit 1; }
echo "PASS (no_display)"
