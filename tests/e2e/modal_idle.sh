#!/usr/bin/env bash
# An open search-settings form idles as the main window does: the program takes less than 1 % of
# a core while the form waits for the user. Prints the reading.
source "$(dirname "$0")/lib.sh"
seconds=5
start_desktop
start_program
main=$(wait_window "演奏時間 表示")
sleep 1  # the focus comes back to the window itself, where the shortcuts act
keys_to "$main" F8
settings=$(wait_window "検索時間")
sleep 1

# User and system clock ticks of the process so far (after its name, which has no blanks here).
ticks() { awk '{ print $14 + $15 }' "/proc/$PROGRAM_PID/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
percent=$(awk "BEGIN { printf \"%.2f\", 100 * ($after - $before) / ($(getconf CLK_TCK) * $seconds) }")
echo "CPU with the search-settings form open, over $seconds s: $percent % of a core"
awk "BEGIN { exit !($percent < 1) }" || fail "the open form takes $percent % of a core"

keys_to "$settings" Escape
wait_gone "$settings"
click_close_box "$main"
expect_exit 0
finish
