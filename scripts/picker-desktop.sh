#!/usr/bin/env bash
# Sees the time and date pickers work on a real X desktop: a virtual display with a window manager
# (openbox). A click into the start time's minutes and two digits set them, Tab leaves for the end
# time, and in the options dialog Alt+Down drops the quit date's calendar, where Right and Enter take
# the next day and F4 opens it again. The settings file shows what the program took.
#
# Usage: scripts/picker-desktop.sh [--pictures DIR] [PROGRAM]
#   --pictures DIR  keeps a screenshot in DIR: quit-date-calendar.png, the options dialog with the
#                   calendar open
# Skips itself (exit 0) where Xvfb or one of the other tools is missing.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
NAME=picker-desktop
source "$ROOT/scripts/desktop.sh"
read_arguments "$@"
require_tools "xvfb openbox xdotool x11-utils imagemagick" Xvfb openbox xdotool xwininfo xprop import
begin_work
start_x_desktop 800x450

# The C locale gives the formats the checks below read: dates as 12/31/24, times as 23:59:59.
started_hour=$(date +%H)
start_program LANG=C.UTF-8 LC_ALL=C.UTF-8
# --all: both the process and the title, not either.
main_window() { xdotool search --all --onlyvisible --pid "$program_pid" --name '^How much time' | head -1; }
wait_for main_window || fail "the main window did not appear"
window=$(main_window)
sleep 1 # let the window manager settle it

# Clicks at a point of a window's client area, found from where the window is now.
click_in() {
    local x y
    x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
    xdotool mousemove $((x + $2)) $((y + $3)) click 1
}
setting() { sed -n "s/^$1=//p" "$work/Dovrane.ini" | tr -d '\r'; }
# Top-level windows of the program that are on the screen.
shown_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }

# The start time lies at 110,5 in the panel at 5,165; its minutes begin about four characters in.
click_in "$window" $((5 + 110 + 26)) $((165 + 5 + 12))
xdotool type --delay 150 45
xdotool key Tab
xdotool type --delay 150 07

# Options saves the main window's settings before it opens.
click_in "$window" $((335 + 55)) $((5 + 12))
wait_for xdotool search --all --onlyvisible --pid "$program_pid" --name '^Options$' || fail "Options did not open"
options=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '^Options$' | head -1)
sleep 1 # let the window manager settle it
start=$(setting LastStartTime)
[[ $start == "$started_hour":45:* ]] ||
    fail "the start time is $start: a click into its minutes and 45 did not set them (started at hour $started_hour)"
ok "a click into the start time's minutes and 45: the start is $start"
[ "$(setting LastHours)" != "08.60" ] ||
    fail "the hours stayed 08.60: after Tab, 07 did not reach the end time"
ok "Tab went on to the end time: 07 there made the hours $(setting LastHours)"

# The quit date lies at 75,50 in the group box at 5,5 of the dialog.
before=$(shown_windows)
click_in "$options" $((5 + 75 + 10)) $((5 + 50 + 12))
xdotool key alt+Down
calendar_open() { [ "$(shown_windows)" -gt "$before" ]; }
wait_for calendar_open || fail "Alt+Down on the quit date opened no calendar"
ok "Alt+Down on the quit date: the calendar is open"
if [ -n "$pictures" ]; then
    sleep 0.5
    x=$(xwininfo -id "$options" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$options" | awk '/Absolute upper-left Y/ {print $4}')
    import -window root -crop "380x290+$((x - 10))+$((y - 30))" +repage "$pictures/quit-date-calendar.png"
    ok "picture: $pictures/quit-date-calendar.png"
fi
xdotool key Right Return
calendar_closed() { [ "$(shown_windows)" -le "$before" ]; }
wait_for calendar_closed || fail "Enter did not close the calendar"
xdotool key F4
wait_for calendar_open || fail "F4 on the quit date opened no calendar"
xdotool key Escape
wait_for calendar_closed || fail "Esc did not close the calendar"
ok "F4 opens the calendar again and Esc closes it"

# Esc in the dialog is its "OK - Esc": it saves the quit date.
xdotool key Escape
options_closed() { ! xwininfo -id "$options" | grep -q 'Map State: IsViewable'; }
wait_for options_closed || fail "Esc did not close the options dialog"
tomorrow=$(date -d tomorrow +%m/%d/%y)
[ "$(setting VarnelDate)" = "$tomorrow" ] ||
    fail "the quit date is $(setting VarnelDate), not tomorrow ($tomorrow): Right and Enter in the calendar were not taken"
ok "Right and Enter in the calendar took tomorrow, $tomorrow, as the quit date"

# Esc closes the main window too, saving.
xdotool key Escape
expect_closed_and_saved Esc
echo "picker-desktop: passed"
