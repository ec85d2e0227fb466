#!/usr/bin/env bash
# Saves that cannot be written, through the real save dialog: into a folder without write
# permission and onto a full disk. The program says so, the old file stays as it was, no half
# file is left and the list still answers. A read-only file in a writable folder is replaced.
# Permissions mean nothing to root, so as root the program runs as the user nobody, and the full
# disk is a small tmpfs mounted here (skipped when not root).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"

as_user=()
user=$(id -u)
if [ "$user" -eq 0 ]; then
    user=65534
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    disk="$WORK/disk"
    mkdir "$disk"
    if mount -t tmpfs -o size=64k,mode=1777 tmpfs "$disk"; then
        # The program goes first, then the disk, then the rest; nothing is removed through it.
        unmount_then_clean()
        {
            kill "${PROGRAM_PID:-}" 2>/dev/null || true
            wait "${PROGRAM_PID:-}" 2>/dev/null || true
            umount "$disk" || true
            cleanup
        }
        trap unmount_then_clean EXIT
    else
        disk=""
    fi
fi
chmod 755 "$WORK"
cp "$(dirname "$0")/../data/e2e_road.txt" "$WORK/road.txt"
chmod 644 "$WORK/road.txt"
home="$WORK/home"
runtime="$WORK/runtime-$user"
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
chown "$user" "$home" "$runtime"

old_file()
{
    printf 'old titles\r\n' >"$1"
    cp "$1" "$WORK/old-copy"
}

# The titles of the 3:00, 2:55 and 2:50 rows, as a search at 3:00 selects them.
road_titles=("序曲「祝典」「凱旋」" "ワルツニ長調" "ガヴォット・ロンド")

# Saves to path $2 as save_to does; then the program's message box must come: a failed save,
# photographed as $1.
save_fails()
{
    local name=$1 path=$2 box
    save_to "$path"
    wait_gone "$SAVE_DIALOG"
    box=$(wait_message "$main")
    shot "$name"
    answer_message "$box"
}

# No file beside the target that a failed save left behind.
expect_only()
{
    local folder=$1
    shift
    [ "$(ls -A "$folder" | tr '\n' ' ')" = "$* " ] || fail "$folder holds: $(ls -A "$folder")"
}

start_desktop
(cd "$WORK" && exec env HOME="$home" XDG_RUNTIME_DIR="$runtime" "${as_user[@]}" "$KORVANE") \
    >"$WORK/program.out" 2>&1 &
PROGRAM_PID=$!
PIDS+=("$PROGRAM_PID")
main=$(wait_window "$APP_TITLE")
wait_geometry "$main" "440 337 400 350"
find_client_origin "$main"
load_file "$WORK/road.txt"
click_control BUTTON1
click_control BUTTON2
shot "searched"

# A folder the user may not write into: neither over its file nor as a new file.
locked="$WORK/locked"
mkdir "$locked"
old_file "$locked/old.txt"
chmod 444 "$locked/old.txt"
chmod 555 "$locked"
save_fails "locked-folder-over-file" "$locked/old.txt"
cmp -s "$WORK/old-copy" "$locked/old.txt" || fail "the file in the locked folder changed"
save_fails "locked-folder-new-file" "$locked/new.txt"
expect_only "$locked" old.txt

if [ -n "${disk:-}" ]; then
    old_file "$disk/old.txt"
    cat /dev/zero >"$disk/filler" 2>/dev/null || true
    save_fails "full-disk" "$disk/old.txt"
    cmp -s "$WORK/old-copy" "$disk/old.txt" || fail "the file on the full disk changed"
    expect_only "$disk" filler old.txt
else
    echo "SKIP (save_failures): the full disk needs root to mount a tmpfs"
fi

# A read-only file of the user's in the user's own folder is replaced by the titles.
own="$WORK/own"
mkdir "$own"
old_file "$own/titles.txt"
chmod 444 "$own/titles.txt"
chown -R "$user" "$own"
save_to "$own/titles.txt"
wait_gone "$SAVE_DIALOG"
no_new_window "$APP_TITLE" "$main" || fail "saving over a read-only file gave a message"
shot "read-only-file-replaced"
sjis_lines "$WORK/expected-file" "${road_titles[@]}"
printf '\x1a' >>"$WORK/expected-file"
cmp "$WORK/expected-file" "$own/titles.txt" || fail "saved: $(od -c "$own/titles.txt" | head)"
[[ $(stat -c %A "$own/titles.txt") == -rw* ]] || fail "the saved file is not writable"
expect_only "$own" titles.txt

# Nothing the failed saves did changed the list or its selection.
copy_to "$WORK/copy.txt"
expect_clipboard "$WORK/copy.txt" "${road_titles[@]}" "序曲(祝典)｢凱旋｣" "ﾜﾙﾂﾆ長調" "ｶﾞヴｫｯﾄ.ﾛﾝﾄﾞ"

click_close_box "$main"
expect_exit 0
finish
