#!/usr/bin/env bash
# Bad files through the real open dialog: too many lines, a file too large, NUL bytes and binary
# rubbish, one line of 50 MB, bytes that are not Shift-JIS, an empty file. Each is refused with the
# program's message (the list loaded before stays and still answers) or loads as the rules say;
# nothing hangs.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
fixture=$(realpath "$(dirname "$0")/../data/e2e_road.txt")

# Screen pixels of the first row of LIST2, frame included, into $1.
crop_first_row()
{
    import -window root "$WORK/screen.png"
    convert "$WORK/screen.png" -crop "272x24+$((CLIENT_X + 104))+$((CLIENT_Y + 48))" +repage "$1"
}

start_desktop
start_program
main=$(wait_window "$APP_TITLE")
wait_geometry "$main" "440 337 400 350"
find_client_origin "$main"
load_file "$fixture"
expect_road_list "road-loaded"

# One line more than a list can hold: refused, the list before stays.
awk 'BEGIN { for (i = 0; i < 32768; i++)
                 printf "%02d:%02d:%02d x%d\r\n", int(i / 3600), int(i / 60) % 60, i % 60, i }' \
    >"$WORK/rows32768.txt"
load_file "$WORK/rows32768.txt"
box=$(wait_message "$main")
shot "too-many-lines"
answer_message "$box"
expect_road_list "too-many-lines-road-kept"

# A file larger than any list (a disk image picked by mistake, here a sparse one): refused at once
# with the program's message, the list before stays.
truncate -s 300M "$WORK/disk-image.txt"
load_file "$WORK/disk-image.txt"
box=$(wait_message "$main")
shot "too-large-file"
answer_message "$box"
expect_road_list "too-large-file-road-kept"

# NUL bytes are dropped from their lines, in the clock time as in the title; the binary rubbish
# after them (every byte value, CR among them) loads as untimed rows.
{
    printf '19:0\x000:00 \x82\xe6\x82\xe9\x00\x82\xcc\x82\xa4\x82\xbd\r\n'
    printf '19:03:00 \x8f\x49\x8b\xc8\x00\r\n'
    for _ in 1 2; do
        for i in $(seq 0 255); do printf "\\x$(printf %02x "$i")"; done
    done
} >"$WORK/binary.txt"
load_file "$WORK/binary.txt"
click_control BUTTON1
click_control BUTTON2
shot "binary-searched"
copy_to "$WORK/binary-copy.txt"
expect_clipboard "$WORK/binary-copy.txt" "よるのうた" "ﾖﾙﾉｳﾀ"

# One line of 50 MB shows its head as a short line of the same start would; the times and the
# search still answer.
{ printf '19:00:00 '; head -c 400 /dev/zero | tr '\0' x; } >"$WORK/short-line.txt"
{ printf '19:00:00 '; head -c 52428800 /dev/zero | tr '\0' x; } >"$WORK/huge-line.txt"
load_file "$WORK/short-line.txt"
crop_first_row "$WORK/short-row.png"
load_file "$WORK/huge-line.txt"
for _ in $(seq 120); do
    crop_first_row "$WORK/huge-row.png"
    [ "$(compare -metric AE "$WORK/short-row.png" "$WORK/huge-row.png" null: 2>&1)" = 0 ] && break
    sleep 0.5
done
shot "huge-line"
[ "$(compare -metric AE "$WORK/short-row.png" "$WORK/huge-row.png" null: 2>&1)" = 0 ] ||
    fail "the 50 MB line is not shown as its head (see huge-line)"
click_control BUTTON1
click_control BUTTON2
box=$(wait_message "$main")
shot "huge-line-not-found"
answer_message "$box"

# Bytes that do not decode: shown and copied as replacement marks, saved back byte for byte.
printf '%b' '19:00:00 \x82\xa0\x80\x82\xa2\r\n19:03:00 \xfd\xfe\xff\r\n\x85\x40\x82\xd4\r\n' \
    '19:06:00 \x82\xa6\x82' >"$WORK/not-sjis.txt"
load_file "$WORK/not-sjis.txt"
click_control BUTTON1
shot "not-sjis-times"
copy_to "$WORK/not-sjis-copy.txt"
printf '%s\r\n' "あ�い" "���" "�ぶ" "え�" "ｱ�ｲ" "���" "�ﾌﾞ" "ｴ�" >"$WORK/not-sjis-expected.txt"
cmp -s "$WORK/not-sjis-expected.txt" "$WORK/not-sjis-copy.txt" ||
    fail "clipboard: $(od -c "$WORK/not-sjis-copy.txt" | head -20)"
save_to "$WORK/not-sjis-titles.txt"
wait_gone "$SAVE_DIALOG"
sleep 0.3
printf '%b' '\x82\xa0\x80\x82\xa2\r\n\xfd\xfe\xff\r\n\x85\x40\x82\xd4\r\n\x82\xa6\x82\r\n\x1a' \
    >"$WORK/not-sjis-saved.txt"
cmp "$WORK/not-sjis-saved.txt" "$WORK/not-sjis-titles.txt" ||
    fail "saved: $(od -c "$WORK/not-sjis-titles.txt" | head -20)"

# An empty file loads as an empty list: the times show nothing, and copy and search say that
# nothing is loaded; the clipboard keeps what it held.
: >"$WORK/empty.txt"
load_file "$WORK/empty.txt"
click_control BUTTON1
no_new_window "$APP_TITLE" "$main" || fail "the times of an empty list gave a message"
shot "empty-times"
clipboard_sentinel
focus_form
xdotool key ctrl+c
box=$(wait_message "$main")
shot "empty-copy"
answer_message "$box"
[ "$(xclip -selection clipboard -o)" = "e2e sentinel" ] || fail "an empty list changed the clipboard"
click_control BUTTON2
box=$(wait_message "$main")
shot "empty-search"
answer_message "$box"

click_close_box "$main"
expect_exit 0
finish
