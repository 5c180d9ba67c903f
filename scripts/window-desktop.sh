#!/usr/bin/env bash
# Sees the main window behave on a real X desktop: a virtual display with a window manager (openbox)
# and a notification area (trayer).
# - A stored position of 0,0 puts the window's frame in the screen's corner.
# - Compact cuts the window below the day counts and leaves it in place; a second click gives back
#   exactly the window it started from.
# - An error box stands above the stay-on-top main window, as a window of its own, even while the
#   working time is over and the program raises its window every second.
#
# Usage: scripts/window-desktop.sh [--pictures DIR] [PROGRAM]
#   --pictures DIR  keeps screenshots in DIR: compact.png, box.png
# Skips itself (exit 0) where Xvfb or one of the other tools is missing.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
NAME=window-desktop
source "$ROOT/scripts/desktop.sh"
read_arguments "$@"
require_tools "xvfb openbox trayer xdotool x11-utils imagemagick" Xvfb openbox trayer xdotool xwininfo xprop import
begin_work
start_x_desktop 1024x640 tray

picture() { [ -z "$pictures" ] || import -window root "$pictures/$1.png"; }
# The program's main window: --all, or a search by pid and name takes any window of the program.
main_window() { xdotool search --all --onlyvisible --pid "$program_pid" --name '^How much time' | head -1; }
# The client area: "x y width height" on the screen.
client() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
# The frame around the client area: "left right top bottom".
frame() { xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }
click_window() {
    local x y w h
    read -r x y w h < <(client)
    xdotool mousemove $((x + $1)) $((y + $2)) click 1
}
run() {
    start_program
    wait_for main_window || fail "the main window did not appear"
    window=$(main_window)
    wait_for xprop -id "$window" _NET_FRAME_EXTENTS || fail "the window manager gave the window no frame"
    sleep 1 # let the window manager settle it
}
stop() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

# ---- A stored position of 0,0, and compact -------------------------------------------------------
printf '[Config]\nTop=0\nLeft=0\n' >"$work/Dovrane.ini"
run
read -r x y w h < <(client)
read -r fl fr ft fb < <(frame)
[ "$((x - fl)),$((y - ft))" = "0,0" ] || fail "the stored position 0,0 put the frame at $((x - fl)),$((y - ft))"
ok "a stored position of 0,0 puts the frame in the corner (frame $fl,$fr,$ft,$fb)"

# Away from the corner, so that a move up or left would show.
xdotool windowmove "$window" 200 150
sleep 0.5
before=$(client)
click_window 420 70 # the Compact button
wait_for test "$(client | awk '{print $4}')" = 118 || fail "compact made the client area $(client) instead of 118 high"
read -r x y w h < <(client)
read -r x0 y0 _ _ <<<"$before"
[ "$x,$y" = "$x0,$y0" ] || fail "compact moved the window from $x0,$y0 to $x,$y"
picture compact
ok "compact: 118 pixels of client area, below the day counts, in place at $x,$y"
click_window 420 70
wait_for test "$(client)" = "$before" || fail "compact twice gave $(client) instead of $before"
ok "compact twice: the window is back as it was ($before)"
stop

# ---- The error box over the stay-on-top window ---------------------------------------------------
# A folder where the settings file should be: Hide cannot save and says so in a box.
rm -f "$work/Dovrane.ini"
mkdir "$work/Dovrane.ini"
run
# No hours to work: the working time is over, and every tick beeps and raises the window.
click_window 140 212
xdotool key Home type 0000
sleep 1.5
click_window 478 47 # Hide
# The program's window titled "Varnel" (a search by name also finds windows by their icon's name).
box_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$program_pid"); do
        if xprop -id "$id" WM_NAME | grep -q '= "Varnel"$'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
wait_for box_window || fail "Hide that cannot save showed no box"
box=$(box_window)
sleep 3 # three ticks, each raising the main window
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | awk '/window id/ {print $NF}')
[ -n "$owner" ] && [ "$((owner))" = "$((window))" ] || fail "the box belongs to '$owner', not to the main window $window"
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
above=0
for id in $stacking; do
    [ "$((id))" = "$((window))" ] && above=1
    [ "$((id))" = "$((box))" ] && [ "$above" = 1 ] && above=2
done
[ "$above" = 2 ] || fail "the box is below the main window (stacking, bottom first: $stacking)"
picture box
ok "the error box belongs to the main window and stays above it while the window is raised every second"
# The box has the keyboard.
xdotool key Return
wait_for test -z "$(box_window)" || fail "Enter did not close the box"
[ -n "$(main_window)" ] || fail "the main window went with the box"
ok "Enter closes the box; the main window stays"
stop
echo "window-desktop: passed"
