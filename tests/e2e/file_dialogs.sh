#!/usr/bin/env bash
# The open and save dialogs as a user meets them, started in the list's folder: a full path typed
# is taken at every showing, a file in a folder that is not there is refused with the dialog left
# open, and nothing of the dialogs is stored: an empty home and configuration folder stay empty.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
folder="$WORK/D"
mkdir -p "$folder" "$WORK/home" "$WORK/config"
cp "$(dirname "$0")/../data/e2e_road.txt" "$folder/road.txt"
start_desktop
start_program_on_bus()
{
    dbus-run-session -- "$KORVANE" >"$WORK/program.out" 2>&1 &
    PROGRAM_PID=$!
    PIDS+=($PROGRAM_PID)
}
cd "$folder"
# A session bus of its own, as a desktop has: without one the bus's autolaunch writes in the home.
HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" start_program_on_bus
main=$(wait_window "$APP_TITLE")
find_client_origin "$main"

for showing in 1 2 3; do load_file "$folder/road.txt"; done
expect_road_list "loaded"

# Saving over a file named by its full path: the dialog takes it and asks before replacing.
for showing in 1 2; do
    save_to "$folder/road.txt"
    wait_gone "$SAVE_DIALOG"
done
sleep 0.5
iconv -f CP932 -t UTF-8 "$folder/road.txt" | grep -q "ワルツニ長調" || fail "the titles were not saved"

focus_form
xdotool key F5
dialog=$(wait_window "$SAVE_TITLE")
type_path "$dialog" "nofolder/x.txt"
xdotool key Return
warning=$(wait_new_window "$SAVE_TITLE" "$dialog")
shot "no-folder"
keys_to "$warning" Return
wait_gone "$warning"
xwininfo -id "$dialog" | grep -q IsViewable || fail "the save dialog closed on a missing folder"
[ ! -e "$folder/nofolder" ] || fail "a folder was made"
keys_to "$dialog" Escape
wait_gone "$dialog"

click_close_box "$main"
expect_exit 0
left=$(find "$WORK/home" "$WORK/config" -mindepth 1)
[ -z "$left" ] || fail "stored between runs: $left"
grep -v -e '^$' -e '^dbus-daemon\[' "$WORK/program.out" && fail "the program said something on stderr"
finish
