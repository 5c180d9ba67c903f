#!/usr/bin/env bash
# Sees the tray icon work on a real X desktop: a virtual display with a window manager (openbox) and a
# notification area (trayer). Hide puts the icon into the area, a double click on it brings the window
# back, and after a second Hide a right click opens the menu whose "Close" ends the program with exit
# code 0 and its settings saved.
#
# Usage: scripts/tray-desktop.sh [--pictures] [PROGRAM]
#   --pictures  also writes docs/tray-menu.png: the icon with its menu open
# Skips itself (exit 0) where Xvfb or one of the other tools is missing.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
pictures=0
if [ "${1:-}" = --pictures ]; then
    pictures=1
    shift
fi
program=${1:-$ROOT/build/dovrane}

NAME=tray-desktop
source "$ROOT/scripts/desktop.sh"
require_tools "xvfb openbox trayer xdotool x11-utils imagemagick" Xvfb openbox trayer xdotool xwininfo import
[ -x "$program" ] || { echo "$NAME: no program at $program (build it first)"; exit 1; }
begin_work
start_x_desktop 800x450 tray
panel=$(xdotool search --name '^panel$' | head -1)
start_program
# The program's main window: --all, or a search by pid and name takes any window of the program.
main_window() { xdotool search --all --onlyvisible --pid "$program_pid" --name '^How much time' | head -1; }
wait_for main_window || fail "the main window did not appear"
window=$(main_window)
sleep 1 # let the window manager settle it

viewable() { xwininfo -id "$window" | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable; }
# The icon's window inside the notification area: "WIDTHxHEIGHT+x+y +absX+absY" on its line.
icon_line() { xwininfo -id "$panel" -tree | grep '("dovrane"' | grep -v ' 1x1+'; }
icon_shown() { icon_line >/dev/null; }
icon_gone() { ! icon_shown; }
# Clicks at a point of the window's client area, found from where the window is now.
click_window() {
    local x y
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
    xdotool mousemove $((x + $1)) $((y + $2)) click 1
}
# A point on the icon: its middle, or with "corner" just inside its top left, so that a menu opened
# there leaves the icon in view.
icon_point() {
    local line size at
    line=$(icon_line | head -1)
    size=$(awk '{print $(NF-1)}' <<<"$line")
    at=$(awk '{print $NF}' <<<"$line")
    local w=${size%%x*} rest=${size#*x} h
    h=${rest%%+*}
    local ax=${at#+}
    local ay=${ax#*+}
    ax=${ax%%+*}
    if [ "${1:-}" = corner ]; then
        echo "$((ax + 2)) $((ay + 2))"
    else
        echo "$((ax + w / 2)) $((ay + h / 2))"
    fi
}
hide() { click_window 478 47; } # the Hide button

hide
wait_for hidden || fail "Hide left the window on the screen"
wait_for icon_shown || fail "Hide put no icon into the notification area"
ok "Hide: the window left the screen and the icon is in the notification area"

read -r ix iy < <(icon_point)
xdotool mousemove "$ix" "$iy" click --repeat 2 --delay 120 1
wait_for viewable || fail "a double click on the icon did not bring the window back"
wait_for icon_gone || fail "the icon stayed after the window came back"
ok "double click: the window is back and the icon gone"
sleep 0.5

hide
wait_for hidden || fail "the second Hide left the window on the screen"
wait_for icon_shown || fail "the second Hide put no icon into the notification area"
read -r ix iy < <(icon_point corner)
xdotool mousemove "$ix" "$iy" click 3
# The menu: a window of the program's own at the top level, neither the main window nor the icon.
menu_line() {
    local line
    while read -r line; do
        if xwininfo -id "${line%% *}" | grep -q 'Map State: IsViewable'; then
            echo "$line"
            return 0
        fi
    done < <(xwininfo -root -tree | grep -E '^     0x' | grep '("dovrane"' | grep -v 'How much time' | grep -v ' 1x1+')
    return 1
}
wait_for menu_line || fail "a right click on the icon opened no menu"
sleep 0.5
read -r mw mh mx my < <(menu_line | head -1 | awk '{print $(NF-1)}' | tr 'x+' '  ')
ok "right click: the menu is open at $mx,$my"
if [ "$pictures" = 1 ]; then
    mkdir -p "$ROOT/docs"
    # The menu and the notification area below it.
    left=$((mx < 700 ? mx - 40 : 660))
    import -window root -crop "$((800 - left))x$((450 - my + 30))+$left+$((my - 30))" +repage \
        "$ROOT/docs/tray-menu.png"
    ok "picture: docs/tray-menu.png"
fi

rm -f "$work/Dovrane.ini"
# "Close" is the second of the two items.
xdotool mousemove $((mx + mw / 3)) $((my + mh * 3 / 4)) click 1
expect_closed_and_saved "Close in the menu"
echo "tray-desktop: passed"
