#!/usr/bin/env bash
# Ctrl+F1 opens the README the install put beside the running program, whatever prefix it was
# installed under: a plain `cmake --install --prefix` and a DESTDIR staging alike; run from its
# build folder, the README of the source tree. Where there is none, or no viewer can be started,
# a message box says so.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/mainwindow.bash"
build=$(dirname "$KORVANE")
mkdir -p "$WORK/bin"
# The desktop's opener, standing in: it notes what it was asked to open.
cat >"$WORK/bin/xdg-open" <<EOT
#!/bin/sh
echo "\$1" >>"$WORK/opened"
EOT
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"

# Runs the program at $1, presses Ctrl+F1 and checks that README $2 was opened.
opens_readme()
{
    local program=$1 readme=$2 main
    rm -f "$WORK/opened"
    KORVANE=$program start_program
    main=$(wait_window "演奏時間 表示")
    sleep 1  # the focus comes back to the window itself, where the shortcuts act
    keys_to "$main" ctrl+F1
    for _ in $(seq 50); do [ -s "$WORK/opened" ] && break; sleep 0.1; done
    local opened
    opened=$(sed -n 's|^file://||p' "$WORK/opened" 2>/dev/null)
    [ -n "$opened" ] && [ "$(realpath "$opened")" = "$(realpath "$readme")" ] ||
        fail "$program opened '$(cat "$WORK/opened" 2>/dev/null)', not $readme"
    cmp -s "$readme" "$(dirname "$0")/../../README.md" || fail "$readme is not the README"
    click_close_box "$main"
    expect_exit 0
}

start_desktop
cmake --install "$build" --prefix "$WORK/prefix" >/dev/null
opens_readme "$WORK/prefix/bin/korvane" "$WORK/prefix/share/doc/korvane/README.md"
DESTDIR="$WORK/stage" cmake --install "$build" --prefix /opt/korvane >/dev/null
opens_readme "$WORK/stage/opt/korvane/bin/korvane" "$WORK/stage/opt/korvane/share/doc/korvane/README.md"
opens_readme "$KORVANE" "$(dirname "$0")/../../README.md"

# Runs the program at $1 with PATH $2, presses Ctrl+F1 and expects a message box and nothing opened.
says_no_readme()
{
    local program=$1 main box
    rm -f "$WORK/opened"
    KORVANE=$program PATH=$2 start_program
    main=$(wait_window "$APP_TITLE")
    sleep 1
    keys_to "$main" ctrl+F1
    box=$(wait_message "$main")
    shot "no-readme-$3"
    [ ! -e "$WORK/opened" ] || fail "$3: something was opened"
    answer_message "$box"
    click_close_box "$main"
    expect_exit 0
}
mkdir -p "$WORK/alone"
cp "$KORVANE" "$WORK/alone/korvane"
says_no_readme "$WORK/alone/korvane" "$PATH" "found"
mkdir -p "$WORK/no-viewer"
says_no_readme "$KORVANE" "$WORK/no-viewer" "viewer"
finish
