#!/usr/bin/env bash
# Where korvane-convert writes, as a shell user names it: the standard output and >(...) as the
# streams they are, /dev/null and a FIFO, a file replaced whole with its owner kept, a dangling
# link, a long name; a read-only file, a folder the user may not write and another user's link in a
# shared folder refused with the reason, the target as it was and nothing left beside it. Permissions mean nothing to root, so as root
# those run as the user nobody.
set -uo pipefail
CONVERT=${KORVANE_CONVERT:?path of korvane-convert}
LIST=${KORVANE_TEST_DATA:?}/convert/order_utf8_lf.txt
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL (convert_output): $*"; exit 1; }
chmod 755 "$WORK"
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
home="$WORK/home"
mkdir "$home"
[ "$(id -u)" -eq 0 ] && chown 65534:65534 "$home"

"$CONVERT" "$LIST" "$WORK/expected.txt" 2>/dev/null || fail "no plain conversion"
size=$(stat -c %s "$WORK/expected.txt")

# The standard output through a pipe, and after what the shell wrote before into the same file.
[ "$("$CONVERT" "$LIST" /dev/stdout 2>/dev/null | wc -c)" -eq "$size" ] || fail "/dev/stdout pipe"
{ echo header; "$CONVERT" "$LIST" /dev/stdout 2>/dev/null; } >"$WORK/joined.txt"
cmp -s <(echo header; cat "$WORK/expected.txt") "$WORK/joined.txt" ||
    fail "/dev/stdout in a file: $(head -c 80 "$WORK/joined.txt" | od -c | head -3)"
"$CONVERT" "$LIST" >(cat >"$WORK/substituted.txt") 2>/dev/null || fail ">(...): status $?"
for _ in $(seq 50); do cmp -s "$WORK/expected.txt" "$WORK/substituted.txt" && break; sleep 0.1; done
cmp -s "$WORK/expected.txt" "$WORK/substituted.txt" || fail ">(...) got something else"
"$CONVERT" "$LIST" /dev/null 2>/dev/null || fail "/dev/null: status $?"
mkfifo "$WORK/fifo"
cat "$WORK/fifo" >"$WORK/from-fifo.txt" &
"$CONVERT" "$LIST" "$WORK/fifo" 2>/dev/null || fail "FIFO: status $?"
wait
cmp -s "$WORK/expected.txt" "$WORK/from-fifo.txt" || fail "the FIFO's reader got something else"
[ -p "$WORK/fifo" ] || fail "the FIFO was replaced"

# A dangling link creates its target and stays a link; a name too long for a name with more in
# front of it is written all the same.
ln -s made.txt "$home/link.txt"
"${as_user[@]}" "$CONVERT" "$LIST" "$home/link.txt" 2>/dev/null || fail "dangling link: status $?"
[ -L "$home/link.txt" ] || fail "the dangling link was replaced"
cmp -s "$WORK/expected.txt" "$home/made.txt" || fail "the link's target got something else"
long=$(printf 'x%.0s' $(seq 240)).txt
"${as_user[@]}" "$CONVERT" "$LIST" "$home/$long" 2>/dev/null || fail "a 244-character name"
cmp -s "$WORK/expected.txt" "$home/$long" || fail "the long name got something else"

# A file the user may not write, and a folder the user may not write: the reason, nothing changed.
echo "old list" >"$home/read-only.txt"
chmod 444 "$home/read-only.txt"
[ "$(id -u)" -eq 0 ] && chown 65534:65534 "$home/read-only.txt"
mkdir "$WORK/locked"
echo "old list" >"$WORK/locked/list.txt"
chmod 666 "$WORK/locked/list.txt"
chmod 555 "$WORK/locked"
refused()
{
    local target=$1 reason=$2 err status
    err=$("${as_user[@]}" "$CONVERT" "$LIST" "$target" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 2 ] || fail "$target: status $status"
    [ "$err" = "korvane-convert: $target に書けません: $reason" ] || fail "$target: $err"
}
while read -r target reason; do
    refused "$target" "$reason"
    [ "$(cat "$target")" = "old list" ] || fail "$target changed"
done <<EOF
$home/read-only.txt 書き込みが許可されていないファイルです
$WORK/locked/list.txt フォルダー $WORK/locked に書き込む権限がありません
EOF
[ "$(ls -A "$WORK/locked")" = list.txt ] || fail "left in the locked folder: $(ls -A "$WORK/locked")"

# A folder on the way that the user may not enter, or a file where a folder should be: the folder
# is the reason, not a link there is none of.
mkdir "$WORK/private"
echo "old list" >"$WORK/private/list.txt"
chmod 600 "$WORK/private"
refused "$WORK/private/list.txt" "フォルダー $WORK/private に書き込む権限がありません"
refused "$home/read-only.txt/list.txt" \
    "フォルダー $home/read-only.txt に新しいファイルを作れません: 途中がフォルダーではありません"
chmod 700 "$WORK/private"
[ "$(ls -A "$WORK/private")" = list.txt ] || fail "left in the private folder: $(ls -A "$WORK/private")"
[ "$(cat "$WORK/private/list.txt")" = "old list" ] || fail "the list in the private folder changed"

# Root converting over another user's file gives it back to that user and group, and the
# permission bits stay.
if [ "$(id -u)" -eq 0 ]; then
    echo "old list" >"$home/theirs.txt"
    chown 65534:100 "$home/theirs.txt"
    chmod 640 "$home/theirs.txt"
    "$CONVERT" "$LIST" "$home/theirs.txt" 2>/dev/null || fail "over another's file: status $?"
    [ "$(stat -c '%u:%g %a' "$home/theirs.txt")" = "65534:100 640" ] ||
        fail "another's file became $(stat -c '%u:%g %a' "$home/theirs.txt")"
    cmp -s "$WORK/expected.txt" "$home/theirs.txt" || fail "another's file got something else"
    # Root may write a read-only file, as a redirection may; it stays read-only.
    echo "old list" >"$WORK/root-read-only.txt"
    chmod 444 "$WORK/root-read-only.txt"
    "$CONVERT" "$LIST" "$WORK/root-read-only.txt" 2>/dev/null || fail "root over a read-only file"
    [ "$(stat -c %a "$WORK/root-read-only.txt")" = 444 ] || fail "the read-only file became writable"
    # Another user's link in a shared sticky folder is not followed, not even to a device.
    mkdir -m 1777 "$WORK/shared"
    ln -s /dev/null "$WORK/shared/list.txt"
    chown -h 4242 "$WORK/shared/list.txt"
    err=$("${as_user[@]}" "$CONVERT" "$LIST" "$WORK/shared/list.txt" 2>&1 >/dev/null)
    status=$?
    refused="ほかのユーザーが共有のフォルダーに置いたリンクなので、たどりません"
    [ "$status" -eq 2 ] && [ "$err" = "korvane-convert: $WORK/shared/list.txt に書けません: $refused" ] ||
        fail "another's link to a device: status $status: $err"
fi
leftovers=$(find "$WORK" -name '.korvane-save-*')
[ -z "$leftovers" ] || fail "left beside the targets: $leftovers"
echo "PASS (convert_output)"
