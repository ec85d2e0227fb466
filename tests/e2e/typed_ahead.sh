#!/usr/bin/env bash
# Keys typed while the program is busy (here: stopped) reach the window that has the keys once
# they are read: F4, a path and Return load the list. Commands that open forms open one form, once:
# F8 F8, Ctrl+Z Ctrl+Z and F8 Ctrl+Z each open the first form alone, nothing opens after it is
# closed, and the program and its list stay. F8 typed right after 常に手前に表示 is chosen from
# the open menu opens the settings, both when it turns the state on and off, and the window stays
# the same window, above the others or not.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
fixture=$(realpath "$(dirname "$0")/../data/e2e_road.txt")
SETTINGS="検索時間"
ABOUT="ﾊﾞｰｼﾞｮﾝ情報"

start_desktop
start_program
main=$(wait_window "$APP_TITLE")
find_client_origin "$main"

# F4, the path and Return typed while the program is stopped load the list (the copy at the end
# shows it whole): the keys after F4 are read once the open dialog has the keys.
focus_form
kill -STOP "$PROGRAM_PID"
xdotool key --delay 10 F4
xdotool type --delay 10 "$fixture"
xdotool key Return
sleep 0.3
kill -CONT "$PROGRAM_PID"
no_new_window "$OPEN_TITLE" || fail "the path and Return typed ahead did not reach the open dialog"

count_windows() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }

for keys in "F8 F8" "ctrl+z ctrl+z" "F8 ctrl+z"; do
    first=$SETTINGS
    [ "${keys%% *}" = F8 ] || first=$ABOUT
    focus_form
    kill -STOP "$PROGRAM_PID"
    xdotool key --delay 30 $keys
    sleep 0.3
    kill -CONT "$PROGRAM_PID"
    form=$(wait_window "$first")
    sleep 0.5
    shot "typed-${keys// /-}"
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$keys ended the program: $(cat "$WORK/program.out")"
    [ "$(count_windows "$first")" -eq 1 ] || fail "$keys: '$first' is shown more than once"
    [ "$first" = "$ABOUT" ] || [ "$(count_windows "$ABOUT")" -eq 0 ] || fail "$keys: a form over the form"
    keys_to "$form" Escape
    wait_gone "$form"
    no_new_window "$SETTINGS" && no_new_window "$ABOUT" || fail "$keys: a form opened after the first closed"
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$keys ended the program: $(cat "$WORK/program.out")"
done

for state in on off; do
    focus_form
    xdotool key alt+v
    sleep 0.3
    kill -STOP "$PROGRAM_PID"
    xdotool key --delay 30 Return F8
    sleep 0.3
    kill -CONT "$PROGRAM_PID"
    form=$(wait_window "$SETTINGS")
    keys_to "$form" Escape
    wait_gone "$form"
    above=$(xprop -id "$main" _NET_WM_STATE 2>/dev/null) || fail "常に手前に表示 $state: the window was made anew"
    if [ "$state" = on ]; then
        [[ "$above" == *_NET_WM_STATE_ABOVE* ]] || fail "常に手前に表示 on: the window is not above"
    else
        [[ "$above" != *_NET_WM_STATE_ABOVE* ]] || fail "常に手前に表示 off: the window is still above"
    fi
done

# The list is still there: all its titles go to the clipboard.
copy_to "$WORK/copied.txt"
expect_clipboard "$WORK/copied.txt" \
    "　【第一部】　開演" "序曲「祝典」「凱旋」" "ワルツニ長調" "ＡＢＣのうた" "きらきら星　変奏曲" \
    "ガヴォット・ロンド" "休憩" "【第二部】ソナタ～終楽章" "アンコール" "以上" \
    " 【第一部】 開演" "序曲(祝典)｢凱旋｣" "ﾜﾙﾂﾆ長調" "ABCﾉｳﾀ" "ｷﾗｷﾗ星 変奏曲" \
    "ｶﾞヴｫｯﾄ.ﾛﾝﾄﾞ" "休憩" "【第二部】ｿﾅﾀ-終楽章" "ｱﾝｺ-ﾙ" "以上"
click_close_box "$main"
expect_exit 0
finish
