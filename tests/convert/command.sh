#!/usr/bin/env bash
# korvane-convert as a user runs it: exit status 0, 1 or 2 with its messages, the target left
# untouched whenever nothing is written, "-" for stdin and stdout, --help and --version.
set -uo pipefail
CONVERT=${KORVANE_CONVERT:?path of korvane-convert}
DATA=${KORVANE_TEST_DATA:?}/convert
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL (convert_command): $*"; exit 1; }

# Runs korvane-convert with the arguments; STATUS, OUT (stdout) and ERR (stderr) hold what it did.
run()
{
    "$CONVERT" "$@" >"$WORK/stdout" 2>"$WORK/stderr"
    STATUS=$?
    OUT=$(cat "$WORK/stdout")
    ERR=$(cat "$WORK/stderr")
}

run "$DATA/order_utf8_lf.txt" "$WORK/order.txt"
[ "$STATUS" -eq 0 ] || fail "plain list: status $STATUS: $ERR"
[ "$ERR" = "korvane-convert: $WORK/order.txt に 8 行を書きました (UTF-8 として読みました、時刻のある行 5)" ] ||
    fail "summary: $ERR"
[ "$(iconv -f CP932 -t UTF-8 "$WORK/order.txt" | sed -n 2p)" = $'09:00:00 序曲「春」\r' ] ||
    fail "first timed row"

# An emoji: the lines and columns, status 1, the old target untouched and nothing beside it.
echo "old list" >"$WORK/target.txt"
run "$DATA/emoji.txt" "$WORK/target.txt"
[ "$STATUS" -eq 1 ] || fail "emoji: status $STATUS"
[ "$(sed -n 1p <<<"$ERR")" = "$DATA/emoji.txt:1:12: 「🎻」(U+1F3BB) は Shift-JIS にない文字です" ] ||
    fail "emoji message: $ERR"
grep -q "^$DATA/emoji.txt:2:9: 「ü」" <<<"$ERR" || fail "ü not named: $ERR"
[ "$(wc -l <<<"$ERR")" -eq 3 ] || fail "not two characters and a summary: $ERR"
[ "$(cat "$WORK/target.txt")" = "old list" ] || fail "the target changed"
[ "$(ls -A "$WORK" | wc -l)" -eq 4 ] || fail "files left: $(ls -A "$WORK")"

run --replace "$DATA/emoji.txt" "$WORK/target.txt"
[ "$STATUS" -eq 0 ] || fail "--replace: status $STATUS"
[ "$(iconv -f CP932 -t UTF-8 "$WORK/target.txt")" = $'09:00:00 開演 〓\r\n09:05:00 ?\r' ] ||
    fail "--replace wrote $(iconv -f CP932 -t UTF-8 "$WORK/target.txt" | od -c)"

# stdin and stdout; a title file back to UTF-8.
run --csv - - <"$DATA/export.csv"
[ "$STATUS" -eq 0 ] || fail "stdin to stdout: status $STATUS"
[ "$(iconv -f CP932 -t UTF-8 <<<"$OUT" | sed -n 2p)" = $'09:00:00  序曲「春」    宮城\r' ] ||
    fail "CSV through stdout: $OUT"
run --to-utf8 "$DATA/titles_sjis.txt" -
[ "$STATUS" -eq 0 ] && [ "$OUT" = $'序曲「春」\nワルツ\n\n休憩' ] || fail "--to-utf8: $OUT"

# Bad usage, unreadable input, unwritable output, a broken CSV: status 2 and one line.
for args in "" "only-one" "--csv --tsv a b" "--bogus a b" "$WORK/missing.txt $WORK/x.txt" \
    "$DATA/order_utf8_lf.txt $WORK/no/such/folder.txt" "$WORK $WORK/x.txt"; do
    # shellcheck disable=SC2086  # the arguments are split on purpose
    run $args
    [ "$STATUS" -eq 2 ] || fail "'$args': status $STATUS"
    [ "$(wc -l <<<"$ERR")" -eq 1 ] && [[ "$ERR" == korvane-convert:* ]] || fail "'$args': $ERR"
done
run --replace "$DATA/emoji.txt" "$WORK/no/such/folder.txt"
[ "$STATUS" -eq 2 ] || fail "unwritable output: status $STATUS"
run --csv "$DATA/unclosed_quote.csv" "$WORK/x.txt"
[ "$STATUS" -eq 2 ] && [ ! -e "$WORK/x.txt" ] || fail "unclosed quote: status $STATUS"
[ "$ERR" = "korvane-convert: $DATA/unclosed_quote.csv:1:9: 閉じていない引用符 \" があるので、$WORK/x.txt には何も書きませんでした" ] ||
    fail "unclosed quote: $ERR"
run "$WORK/missing.txt" "$WORK/x.txt"
[ "$ERR" = "korvane-convert: $WORK/missing.txt を読めません: ファイルもフォルダーもありません" ] ||
    fail "errno text: $ERR"

# Not a list: one line each, status 1, nothing written.
run "$DATA/binary.bin" "$WORK/x.txt"
[ "$STATUS" -eq 1 ] && [ "$(wc -l <<<"$ERR")" -eq 1 ] && [[ "$ERR" == *"テキストではありません"* ]] ||
    fail "binary: $STATUS $ERR"
printf '第一部\n3:05 曲\n' >"$WORK/untimed.txt"
run "$WORK/untimed.txt" "$WORK/x.txt"
[ "$STATUS" -eq 1 ] && [[ "$ERR" == *"時刻のある行がない"* ]] && [ ! -e "$WORK/x.txt" ] ||
    fail "no timed rows: $STATUS $ERR"

# A bad byte is named with its value; at most 20 messages of a kind, then the count of the rest.
run "$DATA/latin1_among_utf8.txt" "$WORK/x.txt"
[ "$STATUS" -eq 1 ] && [[ "$ERR" == "$DATA/latin1_among_utf8.txt:2:12: バイト 0xE9 は UTF-8 として読めません"* ]] ||
    fail "bad byte: $ERR"
for i in $(seq 30); do echo "9:00:00 曲🎻"; done >"$WORK/many.txt"
run "$WORK/many.txt" "$WORK/x.txt"
[ "$(grep -c "U+1F3BB" <<<"$ERR")" -eq 20 ] && grep -q "^$WORK/many.txt: 同じ種類のほか 10 件は省きました$" <<<"$ERR" ||
    fail "message cap: $ERR"

# A list longer than the program takes is written, with a warning; one at the limit without.
for lines in 32767 32768; do
    seq "$lines" | sed 's/.*/09:00:00 曲/' >"$WORK/long.txt"
    run "$WORK/long.txt" "$WORK/long-sjis.txt"
    [ "$STATUS" -eq 0 ] && [ "$(wc -l <"$WORK/long-sjis.txt")" -eq "$lines" ] || fail "$lines lines"
    warned=$(grep -c "32767 行までです" <<<"$ERR" || true)
    [ "$warned" -eq $((lines - 32767)) ] || fail "$lines lines: $ERR"
done

for help in --help -h; do
    run $help
    [ "$STATUS" -eq 0 ] && [[ "$OUT" == "使い方: korvane-convert "* ]] || fail "$help: $OUT"
done
for version in --version -V; do
    run $version
    [ "$STATUS" -eq 0 ] && [[ "$OUT" =~ ^korvane-convert\ [0-9]+\.[0-9]+$ ]] || fail "$version: $OUT"
done
"$CONVERT" --help >/dev/full 2>"$WORK/stderr"
[ $? -eq 2 ] && [ "$(cat "$WORK/stderr")" = "korvane-convert: 標準出力に書けません: ディスクに空きがありません" ] ||
    fail "--help to a full disk: $(cat "$WORK/stderr")"
run -o "$WORK/o.txt" "$DATA/order_utf8_lf.txt"
[ "$STATUS" -eq 0 ] && cmp -s "$WORK/o.txt" "$WORK/order.txt" || fail "-o: $STATUS $ERR"

# Short of memory at any point of a 16 MB list (an address-space limit stepped from where the
# program barely starts to where it has room): the list is written, or nothing is and the reason
# is said; the program never ends on the failed allocation. A sanitizer's build cannot start
# under such a limit and skips this.
yes '19:00:00 序曲「春」の海' | head -n 540000 >"$WORK/big.txt"
least=$(for megabytes in $(seq 4 2 64); do
    prlimit --as=$((megabytes * 1024 * 1024)) "$CONVERT" --version >/dev/null 2>&1 &&
        echo "$megabytes" && break
done)
if [ -n "$least" ]; then
    starved=0
    for megabytes in $(seq "$least" 2 $((least + 96))); do
        echo "old list" >"$WORK/target.txt"
        prlimit --as=$((megabytes * 1024 * 1024)) "$CONVERT" "$WORK/big.txt" "$WORK/target.txt" \
            >/dev/null 2>"$WORK/stderr"
        STATUS=$?
        ERR=$(cat "$WORK/stderr")
        case "$STATUS:$ERR" in
        0:*) ;;
        2:*"メモリーが足りません"* | 2:*"メモリーが足りないので、$WORK/target.txt には何も書きませんでした")
            starved=$((starved + 1))
            [ "$(cat "$WORK/target.txt")" = "old list" ] || fail "$megabytes MB: the target changed" ;;
        *) fail "$megabytes MB: status $STATUS: $ERR" ;;
        esac
    done
    [ "$starved" -gt 0 ] && [ "$STATUS" -eq 0 ] || fail "the limits missed the list's need"
fi
echo "PASS (convert_command)"
