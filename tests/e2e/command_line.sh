#!/usr/bin/env bash
# --version and --help answer without a display and end with status 0, wherever they stand; any
# other argument changes nothing (without a display the program still says it needs one).
set -uo pipefail
KORVANE=${KORVANE:?}
fail() { echo "FAIL (command_line): $*"; exit 1; }
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

out=$("${nodisplay[@]}" "$KORVANE" --version 2>&1) || fail "--version: status $?"
[[ "$out" =~ ^korvane\ [0-9]+\.[0-9]+$ ]] || fail "--version printed: $out"

out=$("${nodisplay[@]}" "$KORVANE" -style fusion --help 2>&1) || fail "--help: status $?"
[[ "$(head -n 1 <<<"$out")" == "使い方: korvane "* ]] || fail "--help printed: $out"
[ "$(wc -l <<<"$out")" -le 12 ] || fail "--help is not a few lines"

"${nodisplay[@]}" "$KORVANE" --version >/dev/full 2>/dev/null && fail "a failed write ended with 0"

out=$("${nodisplay[@]}" "$KORVANE" --verbose list.txt 2>&1)
status=$?
[ "$status" -eq 2 ] && grep -q 'xvfb-run' <<<"$out" || fail "other arguments: status $status, $out"
echo "PASS (command_line)"
