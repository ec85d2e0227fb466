#!/usr/bin/env bash
# The search-settings form and the About form open centred at their sizes over the real window.
source "$(dirname "$0")/lib.sh"
start_desktop
start_program
main=$(wait_window "演奏時間 表示")
wait_geometry "$main" "440 337 400 350"
sleep 1  # the focus comes back to the window itself, where the shortcuts act

keys_to "$main" F8
settings=$(wait_window "検索時間")
wait_geometry "$settings" "480 402 320 220"
sleep 0.3
shot "search-settings"
click_close_box "$settings"
wait_gone "$settings"

sleep 1
keys_to "$main" ctrl+z
about=$(wait_window "ﾊﾞｰｼﾞｮﾝ情報")
wait_geometry "$about" "445 412 390 200"
sleep 0.3
shot "about"
click_close_box "$about"
wait_gone "$about"

click_close_box "$main"
expect_exit 0
finish
