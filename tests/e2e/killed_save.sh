#!/usr/bin/env bash
# A save killed in the middle, a few times over: each kill leaves the old file whole, or the new
# one whole, and nothing beside it. The list is large, so that its save takes a while, and each
# kill comes while the program holds the new file open.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"

# 32,767 rows with titles of 4,000 bytes, and the file their save writes.
awk 'BEGIN { title = sprintf("%4000s", ""); gsub(/ /, "x", title)
             for (i = 0; i < 32767; i++)
                 printf "%02d:%02d:%02d %s\r\n", int(i / 3600), int(i / 60) % 60, i % 60, title }' \
    >"$WORK/long-list.txt"
awk '{ sub(/^[^ ]* /, ""); printf "%s\n", $0 }' "$WORK/long-list.txt" >"$WORK/new.txt"
printf '\x1a' >>"$WORK/new.txt"
out="$WORK/out"
mkdir "$out"

# True once process $1 holds a file of folder $2 open: the new file, named or not. One process a
# look, so that even a quick save is seen.
holds_file_in()
{
    [ -n "$(find /proc/"$1"/fd -lname "$2/*" -print -quit 2>/dev/null)" ]
}

start_desktop
# A save that ends before it is seen killed no save: it is checked like the others, and another
# round follows, until three kills have fallen in the middle of a save.
kills=0
for round in 1 2 3 4 5 6; do
    [ "$kills" -lt 3 ] || break
    printf 'old titles %s\r\n\x1a' "$round" >"$out/titles.txt"
    cp "$out/titles.txt" "$WORK/old.txt"
    start_program
    main=$(wait_window "$APP_TITLE")
    wait_geometry "$main" "440 337 400 350"
    find_client_origin "$main"
    load_file "$WORK/long-list.txt"
    save_to "$out/titles.txt"
    seen=""
    deadline=$((SECONDS + 10))
    while [ -z "$seen" ] && [ "$SECONDS" -lt "$deadline" ]; do
        holds_file_in "$PROGRAM_PID" "$out" && seen=yes
    done
    if [ -z "$seen" ]; then
        cmp -s "$WORK/new.txt" "$out/titles.txt" || fail "round $round: no save in progress was seen"
        echo "round $round: the save ended before a kill could fall in it"
    else
        kills=$((kills + 1))
    fi
    kill -9 "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    [ "$(ls -A "$out")" = titles.txt ] || fail "round $round: the kill left $(ls -A "$out")"
    if cmp -s "$WORK/old.txt" "$out/titles.txt"; then
        echo "round $round: the old file stayed"
    else
        cmp -s "$WORK/new.txt" "$out/titles.txt" || fail "round $round: the file is neither old nor new"
        echo "round $round: the new file was complete"
    fi
done
[ "$kills" -eq 3 ] || fail "only $kills of the saves were seen in progress"
shot "after-kills"
finish
