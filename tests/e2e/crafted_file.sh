#!/usr/bin/env bash
# A crafted file of 256 MiB - 1 bytes of CR, through the real open dialog: refused at once as too
# many lines, with a peak memory (VmHWM) near the file's size, the list before kept. Under an
# address-space limit (ulimit -v, set on the running program with prlimit, so that the room left
# is known) the program does not crash: with no room for the file it says it cannot read it, with
# room for one copy it refuses the lines; the list stays either way.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
fixture=$(realpath "$(dirname "$0")/../data/e2e_road.txt")
bomb="$WORK/cr.txt"
bomb_kb=$((256 * 1024 - 1))  # and 1023 bytes
head -c $((256 * 1024 * 1024 - 1)) /dev/zero | tr '\0' '\r' >"$bomb"

# One malloc arena: glibc reserves 64 MiB of address space for each further one, the first time a
# new thread (the file dialog's, say) allocates, and under load that can come after the limit
# below is set, eating the room meant for the file.
export MALLOC_ARENA_MAX=1

status_kb() { awk -v field="$1:" '$1 == field { print $2 }' "/proc/$PROGRAM_PID/status"; }

# Starts the program and loads the fixture.
start_with_road()
{
    start_program
    main=$(wait_window "$APP_TITLE")
    wait_geometry "$main" "440 337 400 350"
    find_client_origin "$main"
    load_file "$fixture"
}

# Loads the crafted file and expects a message box over the kept list; prints the box's width,
# which tells the two messages apart. Screenshots are named $1.
load_refused()
{
    local box width
    load_file "$bomb" >&2
    box=$(wait_message "$main")
    shot "$1"
    read -r _ _ width _ <<<"$(outer_geometry "$box")"
    answer_message "$box" >&2
    kill -0 "$PROGRAM_PID" || fail "the program ended on the crafted file"
    expect_road_list "$1-list-kept" >&2
    echo "$width"
}

close_program()
{
    click_close_box "$main"
    expect_exit 0
}

start_desktop
start_with_road
hwm_before=$(status_kb VmHWM)
too_many_lines=$(load_refused "cr-bomb")
grown=$(($(status_kb VmHWM) - hwm_before))
echo "cr-bomb: the peak memory grew by $grown kB for a file of $bomb_kb kB"
[ "$grown" -le $((bomb_kb * 5 / 4)) ] ||
    fail "refusing the file took $grown kB at its peak, for a file of $bomb_kb kB"
close_program

# Room for one copy of the file, not for two: the lines are refused.
start_with_road
prlimit --pid "$PROGRAM_PID" --as=$((($(status_kb VmSize) + 400 * 1024) * 1024)):
[ "$(load_refused "cr-bomb-one-copy")" = "$too_many_lines" ] ||
    fail "with room for one copy the file was not refused for its lines"
close_program

# No room for the file: it cannot be read.
start_with_road
prlimit --pid "$PROGRAM_PID" --as=$((($(status_kb VmSize) + 96 * 1024) * 1024)):
[ "$(load_refused "cr-bomb-no-memory")" != "$too_many_lines" ] ||
    fail "without room for the file it was refused for its lines"
close_program
finish
