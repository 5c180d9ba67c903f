#!/usr/bin/env bash
# Takes the control library's demo as a user sees it on a virtual X desktop with a window manager
# (openbox): at 100 %, on a screen scaled to 200 % (QT_SCALE_FACTOR=2) and to 150 %, and at 100 % after
# the desktop turned dark (the demo's --dark). Checks that the scaled windows are the 100 % window
# scaled, and writes the pictures.
#
# Usage: scripts/demo-pictures.sh [--pictures DIR] [DEMO]
#   --pictures  writes DIR/controls-demo.png, controls-demo-200.png, controls-demo-150.png and
#               controls-demo-dark.png
# Skips itself (exit 0) where Xvfb or one of the other tools is missing.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
NAME=demo-pictures
source "$ROOT/scripts/desktop.sh"
demo=$ROOT/build/demo/demo_controls
if [ "${1:-}" = --pictures ]; then
    read_arguments "$1" "${2:-}" "${3:-$demo}"
else
    read_arguments "${1:-$demo}"
fi
require_tools "xvfb openbox xdotool x11-utils imagemagick" Xvfb openbox xdotool xwininfo import
begin_work
start_x_desktop 1700x1000
sleep 1 # openbox names itself before it takes windows over: a window mapped earlier may stay unmanaged

# NAME SCALE [ARGUMENTS]: runs the demo, takes its window with the frame, and ends it. Sets width.
take() {
    local name=$1 scale=$2 window x y w h
    shift 2
    (cd "$work" && exec env XDG_RUNTIME_DIR="$work" QT_SCALE_FACTOR="$scale" "$program" "$@" \
        >"$work/output.txt" 2>&1) &
    program_pid=$!
    wait_for xdotool search --all --onlyvisible --pid "$program_pid" --name 'Dovrane controls' ||
        fail "the demo's window did not appear at $scale"
    window=$(xdotool search --all --onlyvisible --pid "$program_pid" --name 'Dovrane controls' | head -1)
    sleep 1.5 # let the window manager settle it and the demo paint
    read -r x y w h < <(xwininfo -id "$window" -frame | awk '/Absolute upper-left X/ {x=$4}
        /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    # The frame: a pixel each side, the title bar above.
    import -window root -crop "$((w + 2))x$((h + 22))+$((x - 1))+$((y - 21))" +repage "$work/$name.png"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    width=$w
    [ -z "$pictures" ] || cp "$work/$name.png" "$pictures/$name.png"
}

take controls-demo 1
one=$width
take controls-demo-200 2
[ "$width" -eq $((2 * one)) ] || fail "at 200 % the window is $width wide, not $((2 * one))"
take controls-demo-150 1.5
[ "$width" -eq $(((3 * one + 1) / 2)) ] || fail "at 150 % the window is $width wide, not $((3 * one / 2))"
take controls-demo-dark 1 --dark
ok "the demo at 100 %, 200 %, 150 % and dark${pictures:+ (pictures in $pictures)}"
