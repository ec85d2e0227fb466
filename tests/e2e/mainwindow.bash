# Driving the main window of the real program: where its controls are on the screen, clicks on
# them, the pickers, the open and save dialogs, the program's message boxes and the clipboard.
# Sourced after lib.sh; call find_client_origin once the main window is shown.

APP_TITLE="演奏時間 表示"
OPEN_TITLE="テキストファイルのオープン"
SAVE_TITLE="テキストファイルの保存"

# Client rectangles (left top width height) of MAINFORM's controls; a picker's closed height.
declare -A CONTROL=(
    [BUTTON1]="16 8 56 32" [BUTTON2]="232 8 56 32" [BUTTON3]="320 8 56 32"
    [LIST1]="16 48 72 240" [LIST2]="104 48 272 240"
    [COMBO1]="104 16 48 24" [COMBO2]="176 16 48 24")
# The lists draw one row per 13 pt line plus 2 pixels, inside a frame of 1 to 2 pixels.
ROW_HEIGHT=20
ROW_TOP=50
# A point of the form between LIST1 and LIST2 that no control covers: a click there gives the
# keyboard focus to the form window itself, where the accelerators act.
FREE_X=96
FREE_Y=150

# Sets CLIENT_X CLIENT_Y, the screen position of MAINFORM's client area below its menu bar. The
# menu bar's height follows its font, so it is measured: column 300 of the window runs down the
# menu bar and the white form and meets the top edge of LIST2 at client row 48; that edge is the
# first pixel that is not white after 48 white ones.
find_client_origin()
{
    local id=$1 x y edge
    x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
    import -window root "$WORK/origin.png"
    edge=$(convert "$WORK/origin.png" -crop "1x160+$((x + 300))+$y" +repage txt:- |
        awk 'NR > 1 { split($1, p, "[,:]"); white[p[2]] = ($3 == "#FFFFFF") }
             END {
                 for (r = 48; r < 160; r++) {
                     if (white[r]) continue
                     run = 1
                     for (k = r - 48; k < r; k++) if (!white[k]) { run = 0; break }
                     if (run) { print r; exit }
                 }
             }')
    [ -n "$edge" ] || fail "no top edge of LIST2 below the menu bar"
    CLIENT_X=$x
    CLIENT_Y=$((y + edge - 48))
}

click_client() { xdotool mousemove "$((CLIENT_X + $1))" "$((CLIENT_Y + $2))" click 1; }

click_control()
{
    local left top width height
    read -r left top width height <<<"${CONTROL[$1]}"
    click_client "$((left + width / 2))" "$((top + height / 2))"
    sleep 0.3
}

# Clicks row $2 of list $1 (the lists show their first row at the top here).
click_row()
{
    local left top width height
    read -r left top width height <<<"${CONTROL[$1]}"
    click_client "$((left + width / 2))" "$((ROW_TOP + $2 * ROW_HEIGHT + ROW_HEIGHT / 2))"
    sleep 0.3
}

focus_form()
{
    click_client "$FREE_X" "$FREE_Y"
    sleep 0.2
}

# Picks item $2 of picker $1 with the keyboard in its opened list.
pick()
{
    click_control "$1"
    xdotool key Home
    if [ "$2" -gt 0 ]; then xdotool key --repeat "$2" --delay 20 Down; fi
    xdotool key Return
    sleep 0.2
}

# Prints the id of a visible window titled $1 that is none of the windows named after it.
wait_new_window()
{
    local title=$1 id
    shift
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true); do
            [[ " $* " == *" $id "* ]] || { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    fail "no new window titled '$title'"
}

# True when no window titled $1 other than the ones named after it appears within half a second.
no_new_window()
{
    local title=$1 id
    shift
    sleep 0.5
    for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true); do
        [[ " $* " == *" $id "* ]] || return 1
    done
    return 0
}

# A message box of the program (caption "演奏時間 表示") over main window $1; prints its id.
wait_message() { wait_new_window "$APP_TITLE" "$1"; }

answer_message()
{
    keys_to "$1" Return
    wait_gone "$1"
}

# Types a full path into the file-name field of file dialog $1 and accepts it.
type_path()
{
    keys_to "$1" ctrl+a
    xdotool type --delay 20 "$2"
    sleep 0.2
}

# F4, the path into the open dialog, Return; waits until the dialog has gone.
load_file()
{
    local dialog
    focus_form
    xdotool key F4
    dialog=$(wait_window "$OPEN_TITLE")
    type_path "$dialog" "$1"
    xdotool key Return
    wait_gone "$dialog"
    sleep 0.3
}

# F5, path $1 into the save dialog, Return, and yes to the question to replace a file that is
# there. SAVE_DIALOG is the dialog's id, for the caller to wait until it has gone.
save_to()
{
    local question there=""
    [ -e "$1" ] && there=yes  # before Return: a new file is there as soon as the save is done
    focus_form
    xdotool key F5
    SAVE_DIALOG=$(wait_window "$SAVE_TITLE")
    type_path "$SAVE_DIALOG" "$1"
    xdotool key Return
    if [ -n "$there" ]; then
        question=$(wait_new_window "$SAVE_TITLE" "$SAVE_DIALOG")
        keys_to "$question" y
    fi
}

# Puts a text of our own on the clipboard, so that a copy that does nothing shows.
clipboard_sentinel()
{
    printf 'e2e sentinel' | xclip -selection clipboard -i 2>/dev/null
    sleep 0.2
}

# Ctrl+C on the form window; writes the clipboard as it then reads (UTF-8) to $1. Waits up to
# ${2:-10} seconds for the clipboard to change from the sentinel.
copy_to()
{
    local out=$1 seconds=${2:-10}
    clipboard_sentinel
    focus_form
    xdotool key ctrl+c
    for _ in $(seq $((seconds * 10))); do
        xclip -selection clipboard -o >"$out" 2>/dev/null || true
        [ "$(cat "$out")" != "e2e sentinel" ] && return 0
        sleep 0.1
    done
}

# Writes the given lines as Shift-JIS, each with CR LF, to $1.
sjis_lines()
{
    local out=$1
    shift
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP932 >"$out"
}

# The clipboard text in $1 equals the Shift-JIS lines after it, byte for byte.
expect_clipboard()
{
    local got=$1
    shift
    sjis_lines "$WORK/expected.sjis" "$@"
    iconv -f UTF-8 -t CP932 "$got" >"$WORK/got.sjis" || fail "clipboard is not CP932 text"
    cmp -s "$WORK/expected.sjis" "$WORK/got.sjis" ||
        fail "clipboard: $(od -c "$WORK/got.sjis" | head -20)"
}

# With tests/data/e2e_road.txt loaded: "時間", "検索" at 3:00 and a copy give the titles of the
# 3:00, 2:55 and 2:50 rows; the screenshot is named $1.
expect_road_list()
{
    click_control BUTTON1
    click_control BUTTON2
    shot "$1"
    copy_to "$WORK/road.txt"
    expect_clipboard "$WORK/road.txt" \
        "序曲「祝典」「凱旋」" "ワルツニ長調" "ガヴォット・ロンド" \
        "序曲(祝典)｢凱旋｣" "ﾜﾙﾂﾆ長調" "ｶﾞヴｫｯﾄ.ﾛﾝﾄﾞ"
}
