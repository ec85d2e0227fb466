#!/usr/bin/env bash
# What a screen reader reads and hears over the desktop's accessibility bus: every control named,
# the painted colon and the About form's lines as labels, a message box's picture by its kind, the
# two forms as dialogs, every row with its text as shown and its selected state, a title with its
# playing time, and the events of a load, of 時間, of a click mirrored to the other list, of 検索
# and of the caret.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
fixture=$(realpath "$(dirname "$0")/../data/e2e_road.txt")
XDND_DROP=${XDND_DROP:?path of the xdnd_drop tool}

start_desktop
start_accessibility_bus
start_program
main=$(wait_window "$APP_TITLE")
find_client_origin "$main"

atspi listen korvane >"$WORK/heard" 2>"$WORK/listen.log" &
PIDS+=($!)
for _ in $(seq 100); do grep -q listening "$WORK/heard" && break; sleep 0.1; done
sleep 1  # the program learns of a new listener from the bus

# Prints the lines heard since mark $1 (a line count of the file).
heard_since() { tail -n +"$(($1 + 1))" "$WORK/heard"; }
mark() { wc -l <"$WORK/heard"; }
# Waits up to five seconds for a line heard since mark $1 that matches the pattern $2.
expect_heard()
{
    for _ in $(seq 50); do
        heard_since "$1" | grep -qE "$2" && return 0
        sleep 0.1
    done
    cat "$WORK/heard" >&2
    fail "not heard: $2"
}
# The rows of the list named $2 in tree dump $1: name|description|states, one a line.
rows_of()
{
    awk -F'|' -v list="$2" '
        $2 == "list" { inside = ($3 == list); depth = $1; next }
        inside && $1 <= depth { inside = 0 }
        inside && $2 == "list item" { print $3 "|" $4 "|" $5 }' "$1"
}

# Prints the controls of tree dump $1 that have no name.
unnamed()
{
    awk -F'|' '$2 ~ /^(push button|combo box|list|scroll bar|label|image)$/ && $3 == "" &&
        !($2 == "list" && prev == "combo box") { print } { prev = $2 }' "$1"
}
# Fails unless tree dump $1 holds an object of role $2 named $3.
expect_object() { grep -q "|$2|$3|" "$1" || fail "no $2 named '$3'"; }

atspi tree korvane >"$WORK/tree-empty" || fail "no tree"
[ -z "$(unnamed "$WORK/tree-empty")" ] || fail "unnamed: $(unnamed "$WORK/tree-empty")"
for name in 時間 検索 終了; do expect_object "$WORK/tree-empty" "push button" "$name"; done
expect_object "$WORK/tree-empty" "combo box" 分
expect_object "$WORK/tree-empty" "combo box" 秒
expect_object "$WORK/tree-empty" label ：
expect_object "$WORK/tree-empty" list 演奏時間
expect_object "$WORK/tree-empty" list 読み込んだ行

# Tab goes as the window reads, and the reader hears each control as it takes the focus.
at=$(mark)
focus_form
xdotool key --delay 60 Tab Tab Tab Tab Tab
expect_heard "$at" '^focus:\|push button\|終了\|'
heard_since "$at" | awk -F'|' '$1 == "focus:" { print $3 }' | uniq | tr '\n' ' ' >"$WORK/tabbed"
[ "$(cat "$WORK/tabbed")" = "時間 分 秒 検索 終了 " ] || fail "Tab went: $(cat "$WORK/tabbed")"

# The settings form: a dialog whose bars are named and labelled by their units.
focus_form
xdotool key F8
settings=$(wait_window "検索時間")
sleep 0.5
atspi tree korvane >"$WORK/tree-settings"
expect_object "$WORK/tree-settings" dialog 検索時間
grep -q '|scroll bar|許容誤差範囲 ［秒］以上|.*|［秒］以上$' "$WORK/tree-settings" ||
    fail "the first bar: $(grep 'scroll bar' "$WORK/tree-settings")"
grep -q '|scroll bar|許容誤差範囲 ［秒］以下|.*|［秒］以下$' "$WORK/tree-settings" ||
    fail "the second bar"
[ -z "$(unnamed "$WORK/tree-settings")" ] || fail "unnamed: $(unnamed "$WORK/tree-settings")"
keys_to "$settings" Escape
wait_gone "$settings"

# The About form: a dialog with its picture and five lines.
focus_form
xdotool key ctrl+z
about=$(wait_window "ﾊﾞｰｼﾞｮﾝ情報")
sleep 0.5
atspi tree korvane >"$WORK/tree-about"
expect_object "$WORK/tree-about" dialog ﾊﾞｰｼﾞｮﾝ情報
expect_object "$WORK/tree-about" image ストップウォッチ
[ "$(awk -F'|' '$2 == "label"' "$WORK/tree-about" | grep -vc '|：|')" -eq 5 ] ||
    fail "the About lines: $(grep '|label|' "$WORK/tree-about")"
keys_to "$about" Return
wait_gone "$about"

# A message box: its picture says what kind of message it is.
focus_form
xdotool key ctrl+q
question=$(wait_message "$main")
sleep 0.5
atspi tree korvane >"$WORK/tree-question"
expect_object "$WORK/tree-question" image 質問
[ -z "$(unnamed "$WORK/tree-question")" ] || fail "unnamed: $(unnamed "$WORK/tree-question")"
keys_to "$question" Escape
wait_gone "$question"

# Loaded by a drop, as from a file manager.
at=$(mark)
"$XDND_DROP" "$main" "$((CLIENT_X + 240))" "$((CLIENT_Y + 150))" "file://$fixture" copy >/dev/null ||
    fail "the drop failed"
expect_heard "$at" '^object:children-changed:add\|list\|読み込んだ行\|'
atspi tree korvane >"$WORK/tree-loaded"
rows_of "$WORK/tree-loaded" 読み込んだ行 | cut -d'|' -f1 >"$WORK/names"
iconv -f CP932 -t UTF-8 "$fixture" | tr -d '\r' | sed 's/^[ 　]*//; s/[ 　]*$//' >"$WORK/lines"
diff "$WORK/lines" "$WORK/names" >&2 || fail "the rows do not read as the file's lines"

at=$(mark)
click_control BUTTON1
expect_heard "$at" '^object:children-changed:add\|list\|演奏時間\|'
atspi tree korvane >"$WORK/tree-times"
rows_of "$WORK/tree-times" 演奏時間 | sed -n 2p | grep -q '^03:00|' ||
    fail "the second playing time: $(rows_of "$WORK/tree-times" 演奏時間 | sed -n 2p)"
rows_of "$WORK/tree-times" 読み込んだ行 | sed -n 2p | grep -q '|演奏時間 03:00|' ||
    fail "a title does not say its playing time: $(rows_of "$WORK/tree-times" 読み込んだ行 | sed -n 2p)"
rows_of "$WORK/tree-times" 読み込んだ行 | sed -n 1p | grep -q '^【第一部】　開演||' ||
    fail "an untimed row says a time: $(rows_of "$WORK/tree-times" 読み込んだ行 | sed -n 1p)"

# A click on the fourth title selects it in both lists, and both say so.
at=$(mark)
click_row LIST2 3
expect_heard "$at" '^object:state-changed:selected\|list item\|19:05:55 .*\|1$'
expect_heard "$at" '^object:state-changed:selected\|list item\|03:10\|1$'
atspi tree korvane >"$WORK/tree-clicked"
rows_of "$WORK/tree-clicked" 演奏時間 | sed -n 4p | grep -q 'selected' || fail "row 4 of LIST1 is not selected"
rows_of "$WORK/tree-clicked" 読み込んだ行 | sed -n 3p | grep -q 'selected' && fail "row 3 is selected"

# 検索 at 3:00 selects the 3:00, 2:55 and 2:50 rows; the ones it adds say so.
at=$(mark)
click_control BUTTON2
expect_heard "$at" '^object:state-changed:selected\|list item\|19:00:00  序曲.*\|1$'
atspi tree korvane >"$WORK/tree-searched"
[ "$(rows_of "$WORK/tree-searched" 読み込んだ行 | grep -c '|[^|]*selected')" -eq 3 ] ||
    fail "the search shows $(rows_of "$WORK/tree-searched" 読み込んだ行 | grep -c selected) rows selected"

# The reader's own selection is the user's: mirrored to the other list.
at=$(mark)
atspi select korvane 読み込んだ行 6 || fail "the reader cannot select a row"
expect_heard "$at" '^object:state-changed:selected\|list item\|19:14:44 休憩\|1$'
expect_heard "$at" '^object:state-changed:selected\|list item\|15:16\|1$'

# The caret moves: the row it comes to has the focus.
at=$(mark)
click_row LIST2 8
xdotool key Up
expect_heard "$at" '^focus:\|list item\|19:30:00'
shot "read"
click_close_box "$main"
expect_exit 0
finish
