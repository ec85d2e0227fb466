#!/usr/bin/env bash
# Keyboard only: Tab to 時間 and Return shows the times, Tab past the pickers to 検索 and Space
# searches, and the found titles go to the clipboard; Return on the About form's ＯＫ closes it;
# Esc closes the search-settings form and leaves its settings as they were.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
fixture=$(realpath "$(dirname "$0")/../data/e2e_road.txt")

start_desktop
start_program
main=$(wait_window "$APP_TITLE")
find_client_origin "$main"
load_file "$fixture"

# The focus goes back to the window itself some passes after it left; once it has, the keys that
# follow have the whole countdown of 500 passes.
fresh_countdown()
{
    focus_form
    xdotool key Tab
    sleep 1.5
}
fresh_countdown
xdotool key Tab Return
sleep 0.3
fresh_countdown
xdotool key Tab Tab Tab Tab space  # 時間, the two pickers, 検索
sleep 0.3
shot "searched-by-keys"
# 3:00 with 10 s below and 1 s above: the pieces of 3:00, 2:55 and 2:50.
copy_to "$WORK/found.txt"
expect_clipboard "$WORK/found.txt" "序曲「祝典」「凱旋」" "ワルツニ長調" "ガヴォット・ロンド" \
    "序曲(祝典)｢凱旋｣" "ﾜﾙﾂﾆ長調" "ｶﾞヴｫｯﾄ.ﾛﾝﾄﾞ"

# Esc on the settings form after moving a bar: the search finds the same pieces again.
focus_form
xdotool key F8
settings=$(wait_window "検索時間")
keys_to "$settings" End  # the first bar has the focus
sleep 0.2
xdotool key Escape
wait_gone "$settings"
click_control BUTTON2
copy_to "$WORK/again.txt"
cmp -s "$WORK/found.txt" "$WORK/again.txt" || fail "Esc kept the settings the form showed"

focus_form
xdotool key ctrl+z
about=$(wait_window "ﾊﾞｰｼﾞｮﾝ情報")
keys_to "$about" Return
wait_gone "$about"

click_close_box "$main"
expect_exit 0
finish
