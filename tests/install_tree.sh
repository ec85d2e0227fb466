#!/usr/bin/env bash
# What `cmake --install` puts in place passes scripts/check-install: into a prefix with --strip,
# and staged with DESTDIR.
set -euo pipefail
build=${1:?build folder}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
check=$(dirname "$0")/../scripts/check-install
cmake --install "$build" --prefix "$root/prefix" --strip >/dev/null
"$check" "$root/prefix" --stripped
DESTDIR=$root/stage cmake --install "$build" --prefix /usr >/dev/null
"$check" "$root/stage/usr"
