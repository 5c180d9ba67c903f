#!/usr/bin/env bash
# Meets the program and the controls' demo as a screen reader does, on a virtual X desktop with the
# accessibility bus (AT-SPI) and the system Python's bindings of it (scripts/accessibility.py):
#   - the main window: each field's role, its name from the label before it, its value; the percent
#     gauge; the remaining time counting, its changes heard as text changes; the gauge reading the
#     share of the day the two times give;
#   - the demo: its buttons, spin buttons, spin bars and faders with their names and values; a fader
#     set through the value interface, and the label beside it following; a classic button pressed
#     through its action, and its click shown; the user's focus, keys and clicks heard as events;
#   - Tab from control to control through the whole demo: every focusable control is reached, and the
#     one that takes the focus looks different on the screen.
# The program is told a screen reader is there as a reader tells it (the bus's ScreenReaderEnabled).
#
# Usage: scripts/accessibility-desktop.sh [--pictures DIR] [PROGRAM [DEMO]]
#   --pictures DIR  keeps DIR/tab-N.png, the demo after each Tab
# Installs what it needs from DESKTOP_PACKAGES (scripts/common.sh) when run as root; otherwise skips
# itself (exit 0) where one of the tools is missing.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
NAME=accessibility-desktop
source "$ROOT/scripts/desktop.sh"
source "$ROOT/scripts/common.sh"
if [ "${1:-}" = --pictures ]; then
    read_arguments "$1" "$2" "${3:-}"
    demo=${4:-}
else
    read_arguments "${1:-}"
    demo=${2:-}
fi
demo=${demo:-$(dirname "$program")/demo/demo_controls}
[ -x "$demo" ] || { echo "$NAME: no demo at $demo (build it first)"; exit 1; }

python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
# As root, what is missing is installed; otherwise the line that would is shown, and the check skipped.
ensure_packages "${DESKTOP_PACKAGES[@]}" || { echo "$NAME: skipped"; exit 0; }
require_tools "xvfb openbox xdotool x11-utils imagemagick dbus at-spi2-core python3-gi gir1.2-atspi-2.0" \
    Xvfb openbox xdotool xwininfo import compare dbus-run-session dbus-send "$launcher" "$python"
if ! "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
    echo "$NAME: skipped, the accessibility bindings are missing (apt-get install python3-gi gir1.2-atspi-2.0)"
    exit 0
fi
# A session bus of its own, for the accessibility bus.
if [ -z "${ACCESSIBILITY_DESKTOP_SESSION:-}" ]; then
    ACCESSIBILITY_DESKTOP_SESSION=1 exec dbus-run-session -- "$0" ${pictures:+--pictures "$pictures"} "$program" "$demo"
fi

begin_work
start_x_desktop 1024x768
sleep 1 # openbox names itself before it takes windows over
"$launcher" --launch-immediately >/dev/null 2>&1 &
helpers+=($!)
a11y_bus() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@" >/dev/null
}
wait_for a11y_bus org.a11y.Bus.GetAddress || fail "the accessibility bus did not start"
a11y_bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true ||
    fail "could not say a screen reader is there"

atspi() { "$python" "$ROOT/scripts/accessibility.py" "$@" 2>/dev/null; }
# Runs a check of accessibility.py, its lines under the script's name.
checks() {
    local out code=0
    out=$("$python" "$ROOT/scripts/accessibility.py" "$@" 2>&1) || code=$?
    grep -E "^(ok|FAILED):|Error|Traceback|line [0-9]" <<<"$out" | sed "s/^/$NAME: /"
    [ "$code" = 0 ] || fail "$1"
}
window_of() { xdotool search --all --onlyvisible --pid "$1" --name "$2" | head -1; }

# ---- The main window --------------------------------------------------------------------------------

start_program
wait_for window_of "$program_pid" 'How much time' || fail "the main window did not appear"
wait_for atspi focused Varnel || wait_for atspi focusables Varnel || fail "the window cannot be reached on the accessibility bus"
checks main-tree
# A working day of six minutes, typed into the hours field as a user does: the percent moves every few
# seconds.
xdotool windowactivate --sync "$(window_of "$program_pid" 'How much time')" 2>/dev/null || true
atspi focus Varnel text "Work Hours:" || fail "the hours field takes no focus"
sleep 0.3
xdotool key Home
xdotool type --delay 30 "0010"
sleep 3
checks main-counts
atspi press Varnel Close || fail "no Close button"
expect_closed_and_saved Close

# ---- The demo -----------------------------------------------------------------------------------------

cp "$demo" "$work/demo_controls"
(cd "$work" && exec env XDG_RUNTIME_DIR="$work" ./demo_controls >"$work/output.txt" 2>&1) &
program_pid=$!
wait_for window_of "$program_pid" 'Dovrane controls' || fail "the demo did not appear"
demo_window=$(window_of "$program_pid" 'Dovrane controls')
wait_for atspi focusables "Dovrane controls" || fail "the demo cannot be reached on the accessibility bus"
checks demo-tree
checks demo-fader
checks demo-press

xdotool windowactivate --sync "$demo_window" 2>/dev/null || true
sleep 0.5
checks demo-events

# Tab through the demo: each control the focus reaches must look different from the moment before.
mapfile -t wanted < <(atspi focusables "Dovrane controls")
[ "${#wanted[@]}" -gt 0 ] || fail "the demo has no focusable controls"
import -window root "$work/shot-0.png"
declare -A reached=()
previous=
for i in $(seq 1 $((${#wanted[@]} + 1))); do
    xdotool key Tab
    sleep 0.3
    import -window root "$work/shot-$i.png"
    [ -z "$pictures" ] || cp "$work/shot-$i.png" "$pictures/tab-$i.png"
    read -r x y w h focus < <(atspi focused "Dovrane controls") || fail "Tab $i left no control focused"
    [ "$focus" != "$previous" ] || fail "Tab $i did not move the focus from $focus"
    previous=$focus
    reached[$focus]=1
    crop="${w}x${h}+${x}+${y}"
    difference=$(compare -metric AE "$work/shot-$((i - 1)).png[$crop]" "$work/shot-$i.png[$crop]" null: 2>&1 || true)
    [ "$difference" != 0 ] || fail "$focus took the focus but looks the same"
done
for control in "${wanted[@]}"; do
    [ -n "${reached[$control]:-}" ] || fail "Tab never reaches $control"
done
ok "Tab reaches all ${#wanted[@]} focusable controls of the demo, and each shows its focus"
echo "$NAME: passed"
