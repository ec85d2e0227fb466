#!/usr/bin/env bash
# Titles copied with Ctrl+C outlive the program: on every way out (終了 with OK, Ctrl+Q with OK,
# the close box, Alt+F4, and a SIGTERM as a logout sends it, also while the question of 終了 or the
# settings form waits) the program hands the clipboard to the desktop's clipboard manager before it
# ends (with status 0, or by the signal), and the manager still serves them afterwards. A start
# while a slow manager keeps the ended program in the hand-over runs as a new run.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
: "${CLIPBOARD_MANAGER:?path of the stand-in clipboard manager}"
list="$WORK/list.txt"
sjis_lines "$list" "19:00:00 ワルツ" "19:03:00 きらきら星"
start_desktop

# Starts the stand-in clipboard manager, answering a hand-over after $1 ms; manager is its pid.
start_manager()
{
    "$CLIPBOARD_MANAGER" "$1" >"$WORK/manager.out" 2>&1 &
    manager=$!
    PIDS+=($manager)
    for _ in $(seq 50); do grep -q ready "$WORK/manager.out" && break; sleep 0.1; done
    grep -q ready "$WORK/manager.out" || fail "the clipboard manager did not start"
}

for way in button ctrl+q close-box alt+f4 sigterm sigterm-in-question sigterm-in-settings; do
    start_manager 0
    start_program
    main=$(wait_window "$APP_TITLE")
    find_client_origin "$main"
    load_file "$list"
    copy_to "$WORK/copied.txt"
    expect_clipboard "$WORK/copied.txt" "ワルツ" "きらきら星" "ﾜﾙﾂ" "ｷﾗｷﾗ星"
    case $way in
        button) click_control BUTTON3 ;;
        ctrl+q) focus_form; xdotool key ctrl+q ;;
        close-box) click_close_box "$main" ;;
        alt+f4) keys_to "$main" alt+F4 ;;
        sigterm) kill -TERM "$PROGRAM_PID" ;;
        sigterm-in-question)
            click_control BUTTON3
            wait_message "$main" >/dev/null
            kill -TERM "$PROGRAM_PID"
            ;;
        sigterm-in-settings)
            focus_form
            xdotool key F8
            wait_window "検索時間" >/dev/null
            kill -TERM "$PROGRAM_PID"
            ;;
    esac
    if [ "$way" = button ] || [ "$way" = ctrl+q ]; then
        question=$(wait_message "$main")
        keys_to "$question" Return
    fi
    case $way in
        sigterm*) expect_exit 143 ;;
        *) expect_exit 0 ;;
    esac
    grep -q "saved" "$WORK/manager.out" || fail "$way: the clipboard was not handed over"
    xclip -selection clipboard -o >"$WORK/kept.txt" 2>/dev/null || fail "$way: the clipboard is empty"
    expect_clipboard "$WORK/kept.txt" "ワルツ" "きらきら星" "ﾜﾙﾂ" "ｷﾗｷﾗ星"
    kill "$manager"
    wait "$manager" 2>/dev/null || true
done

# A slow manager keeps the ended program alive in the hand-over, with no window on screen: a start
# meanwhile is a new run, not a second instance.
start_manager 3000
start_program
first=$PROGRAM_PID
main=$(wait_window "$APP_TITLE")
find_client_origin "$main"
load_file "$list"
copy_to "$WORK/copied.txt"
click_close_box "$main"
wait_gone "$main"
start_program
second=$(wait_window_of "$PROGRAM_PID")
sleep 0.3
kill -0 "$first" 2>/dev/null || fail "the hand-over ended before the next start: nothing tested"
read -r _ _ width height <<<"$(outer_geometry "$second")"
[ "$width $height" = "400 350" ] || fail "the next start shows a ${width}x$height window, not its own"
expect_exit 0 "$first"
grep -q "saved" "$WORK/manager.out" || fail "slow manager: the clipboard was not handed over"
xclip -selection clipboard -o >"$WORK/kept.txt" 2>/dev/null || fail "slow manager: clipboard empty"
expect_clipboard "$WORK/kept.txt" "ワルツ" "きらきら星" "ﾜﾙﾂ" "ｷﾗｷﾗ星"
click_close_box "$second"
expect_exit 0
finish
