#!/usr/bin/env bash
# Wayland sessions. With an X display beside the compositor (XWayland) and no platform named, the
# program runs on X, centred and silent; with Wayland alone it runs there and says once on stderr
# what is left to the compositor: on weston's headless back end it shows its window, on weston
# nested in the X server it also takes keys, has them back as soon as a modal form has closed, and
# ends with status 0. A DISPLAY that does not answer falls back to Wayland.
source "$(dirname "$0")/lib.sh"

# Starts weston with the back end $1 (and the options after it) on a socket of its own, named in
# WESTON_SOCKET. Not to be run in a subshell: the cleanup must learn weston's process id.
start_weston()
{
    local backend=$1 socket
    shift
    socket="weston-$backend-$RANDOM"
    weston --backend="$backend-backend.so" --socket="$socket" --idle-time=0 --use-pixman \
        --debug "$@" >"$WORK/$socket.log" 2>&1 &
    PIDS+=($!)
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && { WESTON_SOCKET=$socket; return 0; }
        sleep 0.1
    done
    fail "weston ($backend) did not start"
}

# Starts the program with only the Wayland socket $1 to talk to (and DISPLAY=$2 when given).
start_on_wayland()
{
    local display=${DISPLAY-}
    export WAYLAND_DISPLAY=$1
    if [ -n "${2-}" ]; then export DISPLAY=$2; else unset DISPLAY; fi
    start_program
    unset WAYLAND_DISPLAY
    [ -n "$display" ] && export DISPLAY=$display
    return 0
}

# Pure white pixels of the picture $1: the program's two lists are white and nothing of an empty
# weston desktop is.
white_pixels()
{
    convert "$1" -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:
}

# Waits until two pictures of window $1, taken a little apart, show the same pixels.
wait_still()
{
    local previous="" current
    for _ in $(seq 40); do
        sleep 0.25
        import -window "$1" "$WORK/still.png"
        current=$(identify -format '%#' "$WORK/still.png")
        [ "$current" = "$previous" ] && return 0
        previous=$current
    done
    fail "window $1 does not come to rest"
}

# Waits until the program's stderr holds exactly the one line about Wayland.
expect_wayland_note()
{
    for _ in $(seq 100); do
        [ -s "$WORK/program.out" ] && break
        sleep 0.1
    done
    [ "$(wc -l <"$WORK/program.out")" -eq 1 ] && grep -q '^korvane: Wayland' "$WORK/program.out" ||
        fail "stderr is not the one Wayland line: $(cat "$WORK/program.out")"
}

start_desktop
start_weston headless
headless=$WESTON_SOCKET

# XWayland: both displays, no platform named: X, centred, nothing said.
WAYLAND_DISPLAY=$headless start_program
id=$(wait_window "演奏時間 表示")
wait_geometry "$id" "440 337 400 350"
click_close_box "$id"
expect_exit 0
[ -s "$WORK/program.out" ] && fail "on X the program said: $(cat "$WORK/program.out")"

# Wayland alone, headless: the window is on weston's screen.
start_on_wayland "$headless"
expect_wayland_note
mkdir "$WORK/shots"
shown=0
for _ in $(seq 50); do
    rm -f "$WORK"/shots/*.png
    (cd "$WORK/shots" && WAYLAND_DISPLAY=$headless weston-screenshooter >/dev/null 2>&1) || true
    picture=$(ls "$WORK"/shots/*.png 2>/dev/null | head -n 1)
    if [ -n "$picture" ] && [ "$(white_pixels "$picture")" -gt 50000 ]; then shown=1; break; fi
    sleep 0.2
done
[ "$shown" -eq 1 ] || fail "no window on the headless compositor"
cp "$picture" "$ARTIFACTS/$TEST_NAME-headless.png"
kill -0 "$PROGRAM_PID" || fail "the program ended on the headless compositor"
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
expect_wayland_note

# An X display that does not answer: Wayland after all.
start_on_wayland "$headless" ":999"
for _ in $(seq 100); do
    grep -q '^korvane: Wayland' "$WORK/program.out" && break
    sleep 0.1
done
grep -q '^korvane: Wayland' "$WORK/program.out" || fail "no fallback to Wayland: $(cat "$WORK/program.out")"
[ "$(grep -c '^korvane: Wayland' "$WORK/program.out")" -eq 1 ] || fail "the note came twice"
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true

# Wayland alone, nested in the X server so that keys reach it: F8 half a second after the About
# form, a message box or the file dialog has closed opens the settings form, 常に手前に表示 on
# and off says nothing more and leaves the window as it is, Ctrl+Q and Return end it with status 0.
start_weston x11 --width=800 --height=600
nested=$WESTON_SOCKET
compositor=$(wait_search "no weston window" --class weston)
start_on_wayland "$nested"
expect_wayland_note
shown=0
for _ in $(seq 50); do
    import -window "$compositor" "$WORK/nested.png"
    if [ "$(white_pixels "$WORK/nested.png")" -gt 50000 ]; then shown=1; break; fi
    sleep 0.2
done
[ "$shown" -eq 1 ] || fail "no window on the nested compositor"
cp "$WORK/nested.png" "$ARTIFACTS/$TEST_NAME-nested.png"
sleep 1  # the focus comes back to the window itself, where the shortcuts act
# Each key waits until the compositor shows what the last one brought. The window is the same
# window, where it was, after 常に手前に表示 on and off (the panel's clock left out).
picture() { convert "$WORK/still.png" -crop 800x560+0+40 -format '%#' info:; }
press() { keys_to "$compositor" "$@" && wait_still "$compositor"; }
wait_still "$compositor"
before=$(picture)
# The keys are back at the window as soon as a modal form, a message box or the file dialog has
# closed (weston gives them back only once a window still on the screen when it went has faded out,
# about a second later): F8 half a second after opens the settings form. Before the menu, after
# whose popups weston leaves the window's title drawn inactive.
for way in "ctrl+z Return" "ctrl+q Escape" "F4 Escape"; do
    read -r opens closes <<<"$way"
    press "$opens"
    [ "$(picture)" != "$before" ] || fail "$opens showed nothing on Wayland"
    xdotool key "$closes"
    sleep 0.5
    xdotool key F8
    wait_still "$compositor"
    [ "$(picture)" != "$before" ] || fail "F8 half a second after $opens $closes opened nothing"
    press Escape
    [ "$(picture)" = "$before" ] || fail "Esc left the settings form after $opens $closes"
done
press alt+v Return
press alt+v Return
[ "$(picture)" = "$before" ] || fail "常に手前に表示 changed the window on Wayland"
press ctrl+q
keys_to "$compositor" Return
expect_exit 0
expect_wayland_note
finish
