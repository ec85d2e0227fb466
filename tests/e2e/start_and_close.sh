#!/usr/bin/env bash
# The real program starts centred at 400 x 350 with its caption, keeps a size the user gives it,
# springs back to its minimum of 400 x 132, sizes its lists by the rule also when maximised, and its
# close box ends it at once with status 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
start_desktop
start_program
id=$(wait_window "演奏時間 表示")
wait_geometry "$id" "440 337 400 350"
sleep 0.3
shot "main-window"

xdotool windowsize "$id" 600 450
sleep 0.5
read -r _ _ width height <<<"$(outer_geometry "$id")"
[ "$width" -gt 600 ] && [ "$height" -gt 450 ] || fail "a user's size was not kept: $width x $height"
shot "enlarged"
xdotool windowsize "$id" 200 50
for _ in $(seq 50); do
    read -r _ _ width height <<<"$(outer_geometry "$id")"
    [ "$width $height" = "400 132" ] && break
    sleep 0.1
done
[ "$width $height" = "400 132" ] || fail "minimum size not kept: $width x $height"
shot "minimum"

# LIST2 of window $1 ends where the rule puts it: outer width - 128 wide, outer height - 110 high.
# Its frame is the first pixel that is not the form's white, looking in from beyond that edge.
expect_list2_by_rule()
{
    local id=$1 width height right bottom first
    read -r _ _ width height <<<"$(outer_geometry "$id")"
    find_client_origin "$id"
    right=$((CLIENT_X + 104 + width - 128 - 1))
    bottom=$((CLIENT_Y + 48 + height - 110 - 1))
    import -window root "$WORK/rule.png"
    first=$(convert "$WORK/rule.png" -crop "8x1+$((right - 2))+$((CLIENT_Y + 100))" +repage txt:- |
        awk 'NR > 1 && $3 != "#FFFFFF" { split($1, p, "[,:]"); x = p[1] } END { print x }')
    [ "$first" = 2 ] || fail "$2: LIST2's right edge is not at outer width - 128 ($first)"
    first=$(convert "$WORK/rule.png" -crop "1x8+$((CLIENT_X + 200))+$((bottom - 2))" +repage txt:- |
        awk 'NR > 1 && $3 != "#FFFFFF" { split($1, p, "[,:]"); y = p[2] } END { print y }')
    [ "$first" = 2 ] || fail "$2: LIST2's bottom edge is not at outer height - 110 ($first)"
}
xdotool windowsize "$id" 600 450
sleep 0.5
expect_list2_by_rule "$id" "enlarged"
read -r left top width _ <<<"$(outer_geometry "$id")"
xdotool mousemove $((left + width / 2)) $((top + 8)) click --repeat 2 --delay 80 1  # maximise
for _ in $(seq 50); do
    read -r _ _ width _ <<<"$(outer_geometry "$id")"
    [ "$width" = 1280 ] && break
    sleep 0.1
done
[ "$width" = 1280 ] || fail "the window was not maximised"
sleep 0.5
shot "maximised"
expect_list2_by_rule "$id" "maximised"
click_close_box "$id"
expect_exit 0
finish
