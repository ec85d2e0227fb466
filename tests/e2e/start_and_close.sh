#!/usr/bin/env bash
# The real program starts centred at 400 x 350 with its caption, keeps a size the user gives it,
# springs back to its minimum of 400 x 132, and its close box ends it at once with status 0.
source "$(dirname "$0")/lib.sh"
start_desktop
start_program
id=$(wait_window "演奏時間 表示")
wait_geometry "$id" "440 337 400 350"
sleep 0.3
shot "main-window"

xdotool windowsize "$id" 600 450
sleep 0.5
read -r _ _ width height <<<"$(outer_geometry "$id")"
[ "$width" -gt 600 ] && [ "$height" -gt 450 ] || fail "a user's size was not kept: $width x $height"
shot "enlarged"
xdotool windowsize "$id" 200 50
for _ in $(seq 50); do
    read -r _ _ width height <<<"$(outer_geometry "$id")"
    [ "$width $height" = "400 132" ] && break
    sleep 0.1
done
[ "$width $height" = "400 132" ] || fail "minimum size not kept: $width x $height"
shot "minimum"
click_close_box "$id"
expect_exit 0
finish
