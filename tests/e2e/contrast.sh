#!/usr/bin/env bash
# Contrast as WCAG 2.1 AA asks, read from screenshots under a light and a dark desktop theme: the
# menu title chosen from the keyboard (text, 4.5:1), the settings bars' thumbs against their
# tracks and the edge of a button without the focus against the form (3:1 each).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
contrast() { python3 "$(dirname "$0")/tools/contrast.py" "$@"; }
# Fails unless ratio $2 is at least $3; $1 names what was measured.
expect_ratio()
{
    awk -v got="$2" -v least="$3" 'BEGIN { exit !(got >= least) }' ||
        fail "$1 ($THEME theme): $2:1, at least $3:1 needed"
}

mkdir -p "$WORK/config/qt6ct"
printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
    >"$WORK/config/qt6ct/qt6ct.conf"

start_desktop
for THEME in light dark; do
    if [ "$THEME" = dark ]; then export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$WORK/config"; fi
    start_program
    main=$(wait_window "$APP_TITLE")
    find_client_origin "$main"
    top=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $4}')

    # Alt alone chooses the first title (ﾌｧｲﾙ) for the keyboard.
    keys_to "$main" alt
    sleep 0.5
    import -window root "$WORK/chosen.png"
    cp "$WORK/chosen.png" "$ARTIFACTS/$TEST_NAME-$THEME-menu.png"
    expect_ratio "the chosen menu title" \
        "$(contrast text "$WORK/chosen.png" $((CLIENT_X + 8)) $((top + 2)) 30 $((CLIENT_Y - top - 4)))" 4.5
    xdotool key Escape
    sleep 0.2

    # 終了 has no focus: its left edge, halfway down, against the form beside it.
    focus_form
    import -window root "$WORK/main.png"
    expect_ratio "the edge of 終了" \
        "$(contrast pair "$WORK/main.png" $((CLIENT_X + 320)) $((CLIENT_Y + 24)) \
            $((CLIENT_X + 317)) $((CLIENT_Y + 24)))" 3

    keys_to "$main" F8
    settings=$(wait_window "検索時間")
    sleep 0.5
    import -window root "$WORK/settings.png"
    cp "$WORK/settings.png" "$ARTIFACTS/$TEST_NAME-$THEME-settings.png"
    fx=$(xwininfo -id "$settings" | awk '/Absolute upper-left X/ {print $4}')
    fy=$(xwininfo -id "$settings" | awk '/Absolute upper-left Y/ {print $4}')
    # The middle row of each bar between its arrows: the thumb on the track.
    for bar_top in 56 104; do
        expect_ratio "the thumb of the bar at $bar_top" \
            "$(contrast mark "$WORK/settings.png" $((fx + 36)) $((fy + bar_top + 12)) 112 1)" 3
    done
    # ｷｬﾝｾﾙ has no focus on the settings form either.
    expect_ratio "the edge of ｷｬﾝｾﾙ" \
        "$(contrast pair "$WORK/settings.png" $((fx + 232)) $((fy + 160)) $((fx + 229)) $((fy + 160)))" 3
    keys_to "$settings" Escape
    wait_gone "$settings"
    click_close_box "$main"
    expect_exit 0
done
finish
