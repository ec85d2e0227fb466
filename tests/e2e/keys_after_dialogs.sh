#!/usr/bin/env bash
# The keyboard focus after dialogs, with the desktop's accessibility bridge off and on (a session
# bus of its own, the accessibility bus, and a client listening to the program's events as a
# screen reader does): in ten fresh starts each, F4 typed at once opens the open dialog, a typed
# path and Return load the file, and F8 then opens the settings form; 常に手前に表示 chosen from
# the keyboard leaves F8 working; after the About form Ctrl+C copies. With the bridge on, keys
# 0.2 s apart in a list hold its focus longer than the half second in which it otherwise returns.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
fixture=$(realpath "$(dirname "$0")/../data/e2e_road.txt")
SETTINGS="検索時間"
ABOUT="ﾊﾞｰｼﾞｮﾝ情報"
starts=${STARTS:-10}

# The accessibility bus with a listener to the focus and window events, which makes the toolkit's
# bridge send them, as a screen reader's does.
start_listening_bus()
{
    start_accessibility_bus
    "$ATSPI_PYTHON" -c '
import pyatspi
def heard(event): print(event.type, flush=True)
for kind in ("object:state-changed:focused", "focus:", "window:activate"):
    pyatspi.Registry.registerEventListener(heard, kind)
pyatspi.Registry.start()' >"$WORK/heard.log" 2>&1 &
    PIDS+=($!)
    sleep 1
}

# Fails unless window $1 appears within five seconds; then closes it with Esc.
expect_form()
{
    local id
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || fail "$2: no '$1'"
    xdotool key Escape
    wait_gone "$id"
}

one_start()
{
    local mode=$1 dialog
    start_program
    main=$(wait_window "$APP_TITLE")
    [ "${2-}" = measure ] && find_client_origin "$main"  # on the empty window, for a click later
    xdotool key F4
    dialog=$(wait_window "$OPEN_TITLE")
    xdotool type --delay 20 "$fixture"
    xdotool key Return
    wait_gone "$dialog"
    sleep 0.3
    xdotool key F8
    expect_form "$SETTINGS" "$mode: F8 after the open dialog"
    xdotool key alt+v Return
    sleep 0.3
    xdotool key F8
    expect_form "$SETTINGS" "$mode: F8 after 常に手前に表示"
    xdotool key alt+v Return
    sleep 0.3
    xdotool key ctrl+z
    expect_form "$ABOUT" "$mode: Ctrl+Z"
    sleep 0.2
    clipboard_sentinel
    xdotool key ctrl+c
    sleep 0.5
    [ "$(xclip -selection clipboard -o 2>/dev/null)" != "e2e sentinel" ] ||
        fail "$mode: Ctrl+C after the About form copied nothing"
}

# Clicks the first row of the list (which selects it) and presses Down every 0.2 s for about
# 1.5 s, then Space: true when the Space reached the list (it selects the caret's row too, so a
# copy gives two titles and their half-width forms) rather than the window, where it does nothing.
list_keeps_keys()
{
    click_row LIST2 0
    for _ in $(seq 7); do
        xdotool key Down
        sleep 0.2
    done
    xdotool key space
    sleep 0.3
    clipboard_sentinel
    xdotool key ctrl+c  # acts once the focus is back on the window
    sleep 1.2
    xdotool key ctrl+c
    sleep 0.5
    xclip -selection clipboard -o >"$WORK/kept.txt" 2>/dev/null || true
    [ "$(wc -l <"$WORK/kept.txt")" -eq 4 ]
}

start_desktop
for mode in "bridge off" "bridge on"; do
    [ "$mode" = "bridge on" ] && start_listening_bus
    for i in $(seq "$starts"); do
        if [ "$i" -lt "$starts" ]; then
            one_start "$mode"
        else
            one_start "$mode" measure
            if [ "$mode" = "bridge on" ]; then
                list_keeps_keys || fail "with the bridge on, keys in the list did not keep its focus"
            else
                list_keeps_keys && fail "with the bridge off, the list kept the focus past the countdown"
            fi
        fi
        kill "$PROGRAM_PID"
        wait "$PROGRAM_PID" 2>/dev/null || true
    done
done
grep -q "focus" "$WORK/heard.log" || fail "the listener heard no focus event: $(head -c 300 "$WORK/heard.log")"
finish
