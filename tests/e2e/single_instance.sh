#!/usr/bin/env bash
# A second start while one runs says so, ends with status 0 and leaves the first running; after the
# first was killed, the next start works.
source "$(dirname "$0")/lib.sh"
start_desktop
start_program
first=$PROGRAM_PID
wait_window "演奏時間 表示" >/dev/null

"$KORVANE" >"$WORK/second.out" 2>&1 &
second=$!
PIDS+=($second)
box=$(wait_window_of "$second")
sleep 0.3
shot "second-instance-message"
[ "$(xprop -id "$box" WM_NAME)" = 'WM_NAME(COMPOUND_TEXT) = "演奏時間 表示"' ] || fail "message caption"
keys_to "$box" Return
expect_exit 0 "$second"
kill -0 "$first" || fail "the first instance ended"

kill -9 "$first"
wait "$first" 2>/dev/null || true
start_program
id=$(wait_window "演奏時間 表示")
wait_geometry "$id" "440 337 400 350"
click_close_box "$id"
expect_exit 0
finish
