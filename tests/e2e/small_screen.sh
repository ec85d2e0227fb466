#!/usr/bin/env bash
# On a small screen at a large scale every window keeps its frame on the screen: centred as ever,
# but the main window at scale 2 (taller than the screen) with its title bar at the top, and the
# open dialog at scale 1.5 sized to the screen, its buttons on it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
SCREEN=800x600 start_desktop

# Window $1's frame starts on the screen; with "whole", all of it lies on the screen.
expect_on_screen()
{
    local left top width height
    read -r left top width height <<<"$(outer_geometry "$1")"
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] || fail "$2 at $left,$top is off the screen"
    if [ "${3:-}" = whole ]; then
        [ $((left + width)) -le 800 ] && [ $((top + height)) -le 600 ] ||
            fail "$2 (${width}x$height at $left,$top) goes past the screen's edge"
    fi
}

for scale in 2 1.5; do
    QT_SCALE_FACTOR=$scale start_program
    main=$(wait_window "$APP_TITLE")
    sleep 0.5  # the frame arrives
    if [ "$scale" = 2 ]; then expect_on_screen "$main" "main window"; else
        expect_on_screen "$main" "main window" whole
    fi
    sleep 0.5  # the keyboard focus is back on the window
    keys_to "$main" F4
    dialog=$(wait_window "$OPEN_TITLE")
    sleep 0.3
    shot "open-dialog-at-$scale"
    expect_on_screen "$dialog" "open dialog at scale $scale" whole
    keys_to "$dialog" Escape
    wait_gone "$dialog"
    click_close_box "$main"
    expect_exit 0
done
finish
