#!/usr/bin/env bash
# Files dropped from a drag source speaking XDND, as a file manager drags them: a file whose name
# is Shift-JIS, not UTF-8, loads by the bytes of its name, on LIST2 and on the window. The source
# proposes a move; the program takes the drop as a copy, so the source never deletes the file, and
# refuses a drag that could only be a move.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
XDND_DROP=${XDND_DROP:?path of the xdnd_drop tool}

# Drops URI $1 at client point ($2, $3) of the main window, proposing a move; the status and the
# finish message must both name the copy.
drop_uri()
{
    local answer
    answer=$("$XDND_DROP" "$main" "$((CLIENT_X + $2))" "$((CLIENT_Y + $3))" "$1" move) ||
        fail "the drop of $1 failed: $answer"
    [ "$answer" = $'status accepted XdndActionCopy\nfinished accepted XdndActionCopy' ] ||
        fail "the drop was answered with: $answer"
    sleep 0.5
}

start_desktop
start_program
main=$(wait_window "$APP_TITLE")
wait_geometry "$main" "440 337 400 350"
find_client_origin "$main"

# テスト.txt in Shift-JIS, and the same name as a file manager puts it in a URI.
sjis_name=$(printf '\x83\x65\x83\x58\x83\x67.txt')
cp "$(dirname "$0")/../data/e2e_road.txt" "$WORK/$sjis_name"
sjis_uri="file://$WORK/%83e%83X%83g.txt"
printf '19:00:00 window\r\n19:03:00 end\r\n' >"$WORK/other.txt"

drop_uri "$sjis_uri" 240 150  # on LIST2
expect_road_list "sjis-name-on-list2"
drop_uri "file://$WORK/other.txt" "$FREE_X" "$FREE_Y"  # on the window between the lists
copy_to "$WORK/other-copy.txt"
expect_clipboard "$WORK/other-copy.txt" window end window end
drop_uri "$sjis_uri" "$FREE_X" "$FREE_Y"
expect_road_list "sjis-name-on-window"

answer=$("$XDND_DROP" "$main" "$((CLIENT_X + 240))" "$((CLIENT_Y + 150))" \
    "file://$WORK/other.txt" move-only) && fail "a drag that can only be a move was taken: $answer"
[ "$answer" = "status refused None" ] || fail "the move-only drag was answered with: $answer"
expect_road_list "move-only-refused"
[ -f "$WORK/$sjis_name" ] && [ -f "$WORK/other.txt" ] || fail "a dropped file is gone"

click_close_box "$main"
expect_exit 0
finish
