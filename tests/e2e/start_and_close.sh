#!/usr/bin/env bash
# The real program starts centred at 400 x 350 with its caption, and its close box ends it at once
# with status 0.
source "$(dirname "$0")/lib.sh"
start_desktop
start_program
id=$(wait_window "演奏時間 表示")
wait_geometry "$id" "440 337 400 350"
sleep 0.3
shot "main-window"
click_close_box "$id"
expect_exit 0
finish
