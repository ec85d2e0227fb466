#!/usr/bin/env bash
# The whole road of a user, with keys and clicks only: load a running order through the open
# dialog, show the playing times, pick 2:55 and search, add one row by a click, copy, save over a
# read-only file, widen the tolerance above in the settings form, search and copy again, and end.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
fixture=$(realpath "$(dirname "$0")/../data/e2e_road.txt")

start_desktop
start_program
main=$(wait_window "$APP_TITLE")
wait_geometry "$main" "440 337 400 350"
find_client_origin "$main"
shot "started"

load_file "$fixture"
shot "loaded"

click_control BUTTON1
shot "times-shown"

# 2:55 with 10 s below and 1 s above: the rows of 2:55, 2:49 and 2:50 (rows 2, 4, 5), not 3:00.
pick COMBO1 2
pick COMBO2 55
shot "picked-2-55"
click_control BUTTON2
shot "searched"

# The heading row is untimed: it goes on the clipboard as it stands, its full-width blanks too.
click_row LIST2 0
shot "heading-added"
copy_to "$WORK/first.txt"
expect_clipboard "$WORK/first.txt" \
    "　【第一部】　開演" "ワルツニ長調" "きらきら星　変奏曲" "ガヴォット・ロンド" \
    " 【第一部】 開演" "ﾜﾙﾂﾆ長調" "ｷﾗｷﾗ星 変奏曲" "ｶﾞヴｫｯﾄ.ﾛﾝﾄﾞ"

# Saving replaces an existing read-only file, after the dialog's own question.
titles="$WORK/titles.txt"
printf 'old titles\r\n' >"$titles"
chmod 444 "$titles"
focus_form
xdotool key F5
dialog=$(wait_window "$SAVE_TITLE")
type_path "$dialog" "$titles"
shot "save-dialog"
xdotool key Return
question=$(wait_new_window "$SAVE_TITLE" "$dialog")
shot "replace-question"
keys_to "$question" y
wait_gone "$dialog"
sleep 0.3
shot "saved"
sjis_lines "$WORK/expected-file" "　【第一部】　開演" "ワルツニ長調" "きらきら星　変奏曲" "ガヴォット・ロンド"
printf '\x1a' >>"$WORK/expected-file"
cmp "$WORK/expected-file" "$titles" || fail "saved file: $(od -c "$titles" | head -20)"
[[ $(stat -c %A "$titles") == -rw* ]] || fail "the saved file is not writable: $(stat -c %A "$titles")"

# Tolerance above from 1 to 10: a click in the trough, then End. Now 3:00 and 3:02 match too.
focus_form
xdotool key F8
settings=$(wait_window "検索時間")
form_x=$(xwininfo -id "$settings" | awk '/Absolute upper-left X/ {print $4}')
form_y=$(xwininfo -id "$settings" | awk '/Absolute upper-left Y/ {print $4}')
xdotool mousemove $((form_x + 138)) $((form_y + 116)) click 1
sleep 0.2
xdotool key End
sleep 0.3
shot "tolerance-above-10"
xdotool mousemove $((form_x + 60)) $((form_y + 160)) click 1
wait_gone "$settings"

click_control BUTTON2
shot "searched-again"
copy_to "$WORK/second.txt"
expect_clipboard "$WORK/second.txt" \
    "序曲「祝典」「凱旋」" "ワルツニ長調" "きらきら星　変奏曲" "ガヴォット・ロンド" \
    "【第二部】ソナタ～終楽章" \
    "序曲(祝典)｢凱旋｣" "ﾜﾙﾂﾆ長調" "ｷﾗｷﾗ星 変奏曲" "ｶﾞヴｫｯﾄ.ﾛﾝﾄﾞ" "【第二部】ｿﾅﾀ-終楽章"

click_control BUTTON3
question=$(wait_message "$main")
shot "end-question"
keys_to "$question" Return
expect_exit 0
finish
