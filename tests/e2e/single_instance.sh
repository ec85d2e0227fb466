#!/usr/bin/env bash
# A second start while one runs says so, ends with status 0 and leaves the first running; after the
# first was killed, the next start works. Without a runtime folder (as under sudo) the lock lives
# in a folder of the user's own in the temp folder, and still keeps a second start out. What
# another user plants there (a held lock in the shared temp folder, a folder of its own under the
# program's name, a link or a foreign file as the lock) never keeps the program from running; it
# says in one line that it runs unchecked. The planting needs root and is skipped otherwise.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"

# The second start $1 shows the program's message and ends with status 0.
expect_refused_start()
{
    local box
    box=$(wait_window_of "$1")
    sleep 0.3
    [ "$(xprop -id "$box" WM_NAME)" = 'WM_NAME(COMPOUND_TEXT) = "演奏時間 表示"' ] ||
        fail "message caption"
    shot "second-instance-message"
    keys_to "$box" Return
    expect_exit 0 "$1"
}

# Starts the program without a runtime folder, the temp folder being $1; output to $2.
start_without_runtime()
{
    (exec env -u XDG_RUNTIME_DIR TMPDIR="$1" "$KORVANE") >"$2" 2>&1 &
    PROGRAM_PID=$!
    PIDS+=("$PROGRAM_PID")
}

# The program $1 shows its main window; its output $2 holds $3 lines saying it runs unchecked.
expect_running()
{
    local id lines
    id=$(wait_window_of "$1")
    wait_geometry "$id" "440 337 400 350"
    lines=$(grep -c '^korvane: ' "$2" || true)
    [ "$lines" -eq "$3" ] || fail "$lines lines of the program in $2, expected $3: $(cat "$2")"
}

stop() { kill "$1"; wait "$1" 2>/dev/null || true; }

start_desktop
start_program
first=$PROGRAM_PID
wait_window "$APP_TITLE" >/dev/null
"$KORVANE" >"$WORK/second.out" 2>&1 &
second=$!
PIDS+=($second)
expect_refused_start "$second"
kill -0 "$first" || fail "the first instance ended"

kill -9 "$first"
wait "$first" 2>/dev/null || true
start_program
id=$(wait_window "$APP_TITLE")
wait_geometry "$id" "440 337 400 350"
click_close_box "$id"
expect_exit 0

# No runtime folder: a private folder in the temp folder holds the lock.
shared="$WORK/tmp"
mkdir -m 1777 "$shared"
me=$(id -u)
start_without_runtime "$shared" "$WORK/first.out"
first=$PROGRAM_PID
expect_running "$first" "$WORK/first.out" 0
[ "$(stat -c '%a %u' "$shared/korvane-$me")" = "700 $me" ] ||
    fail "the lock folder is $(stat -c '%a %u' "$shared/korvane-$me")"
start_without_runtime "$shared" "$WORK/second.out"
expect_refused_start "$PROGRAM_PID"
stop "$first"

if [ "$me" -ne 0 ]; then
    echo "SKIP (single_instance): planting another user's files needs root"
    finish
    exit 0
fi
other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
chmod 755 "$WORK"

# Another user holds a lock where the program kept it before, in the shared temp folder.
planted="$WORK/planted"
mkdir -m 1777 "$planted"
"${other[@]}" bash -c 'exec 9>>"$1" && flock 9 && exec sleep 60' - \
    "$planted/korvane-instance-0-korvane.lock" >/dev/null 2>&1 &
holder=$!
PIDS+=($holder)
sleep 0.3
start_without_runtime "$planted" "$WORK/held.out"
expect_running "$PROGRAM_PID" "$WORK/held.out" 0
stop "$PROGRAM_PID"
stop "$holder"

# Another user's folder under the program's name: the program runs unchecked.
foreign="$WORK/foreign"
mkdir -m 1777 "$foreign"
"${other[@]}" mkdir -m 777 "$foreign/korvane-0"
start_without_runtime "$foreign" "$WORK/folder.out"
expect_running "$PROGRAM_PID" "$WORK/folder.out" 1
stop "$PROGRAM_PID"

# In the user's own lock folder, a link or another user's file as the lock: not taken, not
# followed, left as it was.
own="$WORK/own"
mkdir -m 1777 "$own"
mkdir -m 700 "$own/korvane-0"
lock="$own/korvane-0/korvane-instance-0-korvane.lock"
ln -s "$WORK/victim" "$lock"
start_without_runtime "$own" "$WORK/link.out"
expect_running "$PROGRAM_PID" "$WORK/link.out" 1
stop "$PROGRAM_PID"
[ -e "$WORK/victim" ] && fail "the program followed the planted link"
rm "$lock"
printf 'theirs' >"$lock"
chown 65534 "$lock"
start_without_runtime "$own" "$WORK/foreign-file.out"
expect_running "$PROGRAM_PID" "$WORK/foreign-file.out" 1
stop "$PROGRAM_PID"
[ "$(cat "$lock")" = theirs ] || fail "the program changed another user's file"
finish
