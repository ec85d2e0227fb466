#!/usr/bin/env bash
# Playing times of an hour and more are read whole in the times list at its start-up size, with
# and without a scroll bar: from a screenshot, "1:01:07" shows its 7 characters and "12:05:00" its
# 8, each ending inside the list's visible width.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
short="$WORK/short.txt"
long="$WORK/long.txt"
sjis_lines "$short" "00:00:00 a" "01:01:07 b" "13:06:07 c" "13:06:07 d"
cp "$short" "$long"
for minute in $(seq 10 39); do printf '14:%02d:00 e\r\n' "$minute" >>"$long"; done

# Per column of the screen rectangle $1 (WxH+X+Y): 1 where it holds ink of the list's dark text.
ink_columns()
{
    convert "$WORK/screen.png" -crop "$1" -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 { m = $3; if ($4 < m) m = $4; if ($5 < m) m = $5
                                   if (m < 128) ink[$1] = 1; if ($1 > w) w = $1 }
                          END { for (x = 0; x <= w; x++) printf "%d", (x in ink) }'
}

# Prints "left right" of the columns of LIST1's rows (client columns 16 to 87 hold the list with
# its frame and any scroll bar): the white run after the frame along the line between two rows,
# where no text is drawn.
row_area()
{
    local y=$((CLIENT_Y + ROW_TOP + 2 * ROW_HEIGHT))
    convert "$WORK/screen.png" -crop "72x1+$((CLIENT_X + 16))+$y" -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 { if ($3 < 250 || $4 < 250 || $5 < 250) dark[$1] = 1 }
                          END { for (x = 0; x < 72 && (x in dark); x++); l = x
                                for (; x < 72 && !(x in dark); x++); print l, x - 1 }'
}

start_desktop
start_program
main=$(wait_window "$APP_TITLE")
find_client_origin "$main"
for list in short long; do
    load_file "${!list}"
    click_control BUTTON1
    focus_form
    sleep 0.3
    shot "$list-list"
    import -window root "$WORK/screen.png"
    read -r left right <<<"$(row_area)"
    # Rows are drawn from 2 pixels inside the visible width to 2 pixels before its end.
    first=$((left + 2)) edge=$((right - 2))
    [ "$list" = short ] || [ "$right" -lt 60 ] || fail "the long list shows no scroll bar"
    row=0
    for time in "1:01:07" "12:05:00"; do
        y=$((CLIENT_Y + ROW_TOP + row * ROW_HEIGHT))
        columns=$(ink_columns "$((edge - first + 1))x${ROW_HEIGHT}+$((CLIENT_X + 16 + first))+$y")
        glyphs=$(grep -o '1\+' <<<"$columns" | wc -l)
        last=$((first + $(sed 's/0*$//' <<<"$columns" | wc -c) - 2))
        echo "$list list, $time: $glyphs glyphs, ink up to column $last, rows end at $edge"
        [ "$glyphs" -eq "${#time}" ] || fail "$list list: '$time' shows $glyphs characters"
        [ "$last" -lt "$edge" ] || fail "$list list: '$time' runs to the edge, cut"
        row=$((row + 1))
    done
done
click_close_box "$main"
expect_exit 0
finish
