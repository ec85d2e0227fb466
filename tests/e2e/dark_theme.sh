#!/usr/bin/env bash
# Under a dark desktop theme every control still draws the colours its definition gives: white
# buttons, pickers and lists with dark text, light grey bars on the settings form. The menu bar
# shows that the theme itself is dark. A picker that keeps the keys wears a dark blue frame.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
mkdir -p "$WORK/config/qt6ct"
printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
    >"$WORK/config/qt6ct/qt6ct.conf"
export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$WORK/config"

# Prints the grey level (the smallest of red, green and blue, 0 to 255) of screen pixel $1, $2.
level()
{
    convert "$WORK/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p' |
        awk '{ m = $1; if ($2 < m) m = $2; if ($3 < m) m = $3; print m }'
}

# Checks that client point $2, $3 of the window whose client starts at $4, $5 has a grey level
# from $6 to $7; $1 names the place.
expect_level()
{
    local what=$1 got
    got=$(level $(($4 + $2)) $(($5 + $3)))
    [ "$got" -ge "$6" ] && [ "$got" -le "$7" ] || fail "$what: level $got, expected $6 to $7"
}

start_desktop
start_program
main=$(wait_window "$APP_TITLE")
find_client_origin "$main"
sleep 0.5
shot "main-window"
import -window root "$WORK/screen.png"
expect_level "the themed menu bar" 200 -10 "$CLIENT_X" "$CLIENT_Y" 0 90
expect_level "時間" 21 24 "$CLIENT_X" "$CLIENT_Y" 224 255
expect_level "終了" 325 24 "$CLIENT_X" "$CLIENT_Y" 224 255
expect_level "the minutes picker" 108 36 "$CLIENT_X" "$CLIENT_Y" 224 255
expect_level "the playing times" 40 200 "$CLIENT_X" "$CLIENT_Y" 250 255
expect_level "the titles" 200 200 "$CLIENT_X" "$CLIENT_Y" 250 255

# A minute picked with the mouse: the picker keeps the keys and shows it with a frame in the
# highlight colour (dark blue) along its edge; the seconds picker has none.
click_control COMBO1
click_client 128 70
sleep 1
shot "picked-minute"
import -window root "$WORK/screen.png"
expect_level "the frame of the picker with the keys" 105 28 "$CLIENT_X" "$CLIENT_Y" 0 40
expect_level "the edge of the other picker" 177 28 "$CLIENT_X" "$CLIENT_Y" 150 255

focus_form
xdotool key F8
settings=$(wait_window "検索時間")
sleep 0.5
shot "search-settings"
import -window root "$WORK/screen.png"
fx=$(xwininfo -id "$settings" | awk '/Absolute upper-left X/ {print $4}')
fy=$(xwininfo -id "$settings" | awk '/Absolute upper-left Y/ {print $4}')
expect_level "設定" 37 150 "$fx" "$fy" 224 255
expect_level "ｷｬﾝｾﾙ" 237 150 "$fx" "$fy" 224 255
expect_level "the heading" 20 20 "$fx" "$fy" 250 255
expect_level "the lower bar" 120 68 "$fx" "$fy" 150 230
xdotool key Escape
wait_gone "$settings"
click_close_box "$main"
expect_exit 0
finish
