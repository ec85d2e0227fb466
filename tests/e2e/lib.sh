# Shared by the end-to-end tests: a private X server with a window manager, the program under test,
# and helpers to find, measure, drive and photograph its windows.
# Usage in a test: source lib.sh; start_desktop; start_program; ...; finish
set -euo pipefail

KORVANE=${KORVANE:?path of the korvane binary}
ARTIFACTS=${ARTIFACTS:?folder for screenshots}
TEST_NAME=${TEST_NAME:-$(basename "$0" .sh)}
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d)
export XDG_RUNTIME_DIR="$WORK/runtime"   # the single-instance lock stays private to this test
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
PIDS=()

# Ends what the test started, the last started first (the program before its compositor, the
# compositors before the X server); what is still there after five seconds is killed, only among
# this shell's own children (their numbers cannot have gone to another process).
cleanup()
{
    local i
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
    for _ in $(seq 50); do
        kill -0 "${PIDS[@]}" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL $(jobs -p) 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL ($TEST_NAME): $*" >&2; shot "failure" || true; exit 1; }

# SCREEN (width x height, 1280x1024 unless set) is the size of the screen.
start_desktop()
{
    local fifo="$WORK/displayfd"
    mkfifo "$fifo"
    # -noreset: by default the server resets when its last client leaves, and a client that
    # connects during that reset (openbox right after a probe below) is turned away.
    Xvfb -displayfd 3 -screen 0 "${SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$fifo" >"$WORK/xvfb.log" 2>&1 &
    PIDS+=($!)
    local number
    read -r -t 10 number <"$fifo" || fail "Xvfb did not start"
    export DISPLAY=":$number"
    openbox >"$WORK/openbox.log" 2>&1 &
    local wm=$!
    PIDS+=($wm)
    for _ in $(seq 200); do  # a loaded machine may take a while
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    cat "$WORK/xvfb.log" "$WORK/openbox.log" >&2
    fail "openbox did not start"
}

# A session bus of the test's own with the desktop's accessibility bus on it, and the toolkit's
# bridge to it on in every program started after: what a screen reader would read and hear is then
# read with atspi PROGRAM-NAME (tools/atspi_client.py). Call after start_desktop.
start_accessibility_bus()
{
    local launcher="" d p
    eval "$(dbus-launch --sh-syntax)"
    PIDS+=($DBUS_SESSION_BUS_PID)
    export DBUS_SESSION_BUS_ADDRESS
    for d in /usr/libexec /usr/lib/at-spi2-core; do
        [ -x "$d/at-spi-bus-launcher" ] && { launcher=$d/at-spi-bus-launcher; break; }
    done
    [ -n "$launcher" ] || fail "no at-spi-bus-launcher (package at-spi2-core)"
    "$launcher" --launch-immediately >"$WORK/at-spi.log" 2>&1 &
    PIDS+=($!)
    for _ in $(seq 50); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && break
        sleep 0.1
    done
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # The Python of the system's own packages, whose pyatspi the client imports.
    ATSPI_PYTHON=""
    for p in python3 /usr/bin/python3; do
        "$p" -c 'import pyatspi' 2>/dev/null && { ATSPI_PYTHON=$p; break; }
    done
    [ -n "$ATSPI_PYTHON" ] || fail "no Python with pyatspi (package python3-pyatspi)"
}

atspi() { "$ATSPI_PYTHON" "$(dirname "${BASH_SOURCE[0]}")/tools/atspi_client.py" "$@"; }

# Starts the program in the background; PROGRAM_PID is its process id.
start_program()
{
    "$KORVANE" "$@" >"$WORK/program.out" 2>&1 &
    PROGRAM_PID=$!
    PIDS+=($PROGRAM_PID)
}

# Waits for `xdotool search --onlyvisible` with the arguments after $1 to find a window and
# prints the first one's id; fails with the message $1 after ten seconds.
wait_search()
{
    local failure=$1 id
    shift
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.1
    done
    fail "$failure"
}

# Waits for a visible window whose title is exactly $1 and prints its id.
wait_window() { wait_search "no window titled '$1'" --name "^$1\$"; }

# Waits for a visible window of process $1 and prints its id.
wait_window_of() { wait_search "process $1 shows no window" --pid "$1"; }

# Waits until window $1 is no longer shown.
wait_gone()
{
    for _ in $(seq 100); do
        xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
        sleep 0.1
    done
    fail "window $1 is still shown"
}

# Activates window $1 and types the keys that follow.
keys_to()
{
    local id=$1
    shift
    xdotool windowactivate --sync "$id"
    sleep 0.2
    xdotool key --delay 50 "$@"
}

# Prints "left top width height" of the window's outer rectangle (frame included).
outer_geometry()
{
    local id=$1 x y w h extents l r t b
    x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
    w=$(xwininfo -id "$id" | awk '/Width:/ {print $2}')
    h=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Waits until the window's outer rectangle reads "$2" (the frame may arrive a little later).
wait_geometry()
{
    local id=$1 want=$2 got=""
    for _ in $(seq 50); do
        got=$(outer_geometry "$id")
        [ "$got" = "$want" ] && return 0
        sleep 0.1
    done
    fail "window $id is at '$got', expected '$want'"
}

# Clicks the close box of the window's frame (openbox puts it at the right of the title bar).
click_close_box()
{
    local id=$1 left top width height
    read -r left top width height <<<"$(outer_geometry "$id")"
    xdotool mousemove $((left + width - 10)) $((top + 10)) click 1
}

shot() { import -window root "$ARTIFACTS/${TEST_NAME}-$1.png"; }

# Waits for the program to end and checks its exit status.
expect_exit()
{
    local want=$1 pid=${2:-$PROGRAM_PID} status=0
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "program $pid did not end"
    wait "$pid" || status=$?
    [ "$status" -eq "$want" ] || fail "exit status $status, expected $want"
}

finish() { echo "PASS ($TEST_NAME)"; }
