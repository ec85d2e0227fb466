#!/usr/bin/env bash
# Clicks as quick as a user's: every press toggles its row, also the second of a double-click and
# the presses of a triple click 50 to 100 ms apart, and each is mirrored to the other list.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
list="$WORK/list.txt"
sjis_lines "$list" "19:00:00 ワルツ" "19:03:00 きらきら星" "19:06:00 ロンド" "19:09:00 メヌエット" \
    "19:12:00 終曲"
start_desktop
start_program
main=$(wait_window "$APP_TITLE")
find_client_origin "$main"
load_file "$list"
click_control BUTTON1

# Presses $3 times at $4 ms on row $2 of list $1.
presses()
{
    local left top width height
    read -r left top width height <<<"${CONTROL[$1]}"
    xdotool mousemove "$((CLIENT_X + left + width / 2))" \
        "$((CLIENT_Y + ROW_TOP + $2 * ROW_HEIGHT + ROW_HEIGHT / 2))"
    sleep 0.2
    xdotool click --repeat "$3" --delay "$4" 1
    sleep 0.4
}

# Whether row $1 shows selected in both lists: the pixel at the right end of the row, where no
# text is, in the highlight colour of a row that is selected in both.
expect_rows_shown()
{
    local row x y colour want1 want2
    import -window root "$WORK/rows.png"
    for row in 0 1 2 3 4; do
        y=$((CLIENT_Y + ROW_TOP + row * ROW_HEIGHT + ROW_HEIGHT / 2))
        for list in LIST1 LIST2; do
            read -r x _ width _ <<<"${CONTROL[$list]}"
            colour=$(convert "$WORK/rows.png" -crop "1x1+$((CLIENT_X + x + width - 6))+$y" \
                +repage -format '%[hex:p{0,0}]' info:)
            [ "$list" = LIST1 ] && want1=$colour || want2=$colour
        done
        [ "$want1" = "$want2" ] || fail "row $row shows $want1 in LIST1 but $want2 in LIST2"
        case " $* " in
            *" $row "*) [ "$want1" != FFFFFF ] || fail "row $row is not shown selected" ;;
            *) [ "$want1" = FFFFFF ] || fail "row $row is shown selected ($want1)" ;;
        esac
    done
}

click_row LIST1 0
presses LIST1 1 2 100   # a double-click: on, then off again
presses LIST1 2 3 60    # a triple click: on, off, on
presses LIST2 3 2 50
presses LIST2 4 3 80
shot "clicked"
expect_rows_shown 0 2 4
copy_to "$WORK/copied.txt"
expect_clipboard "$WORK/copied.txt" "ワルツ" "ロンド" "終曲" "ﾜﾙﾂ" "ﾛﾝﾄﾞ" "終曲"
finish
