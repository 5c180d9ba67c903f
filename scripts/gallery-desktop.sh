#!/usr/bin/env bash
# Tries the control gallery on a real X desktop, as a user does: on a virtual display with a window
# manager (openbox) it places a control from the palette, sets one of its properties in the property grid
# and sees the control change, saves the form file, starts a new form, opens the file again and sees
# the same picture as before the save.
#
# Usage: scripts/gallery-desktop.sh [--pictures DIR] [PROGRAM]
#   --pictures  also writes DIR/gallery-placed.png: the gallery with the control placed and set
# The control and the property are chosen by the environment (defaults in brackets):
#   GALLERY_PAGE_INDEX   the palette page, counted from 0 [0, "Custom components"]
#   GALLERY_CLASS_INDEX  the class's place on that page, counted from 0 [1, TClassic]
#   GALLERY_PROPERTY     the property to set, one typed into its field: a number, a string, a set,
#                        a colour [Caption]
#   GALLERY_VALUE        what to type into its field [Engraved & red]
#   GALLERY_EXPECT       the line the saved file must hold [Caption = 'Engraved & red']
# For the fader, the third class on its page: GALLERY_CLASS_INDEX=2 GALLERY_PROPERTY=Value
# GALLERY_VALUE=80 GALLERY_EXPECT='Value = 80' (its head moves).
# Skips itself (exit 0) where Xvfb or one of the other tools is missing.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
NAME=gallery-desktop
source "$ROOT/scripts/desktop.sh"
gallery=$ROOT/build/gallery/dovrane-gallery
if [ "${1:-}" = --pictures ]; then
    read_arguments "$1" "${2:-}" "${3:-$gallery}"
else
    read_arguments "${1:-$gallery}"
fi
page_index=${GALLERY_PAGE_INDEX:-0}
class_index=${GALLERY_CLASS_INDEX:-1}
property=${GALLERY_PROPERTY:-Caption}
value=${GALLERY_VALUE:-Engraved & red}
expect=${GALLERY_EXPECT:-$property = \'$value\'}

require_tools "xvfb openbox xdotool x11-utils imagemagick" Xvfb openbox xdotool xwininfo import compare
begin_work
start_x_desktop 1280x800
sleep 1 # openbox names itself before it takes windows over: a window mapped earlier may stay unmanaged
(cd "$work" && exec env XDG_RUNTIME_DIR="$work" "$program" >"$work/output.txt" 2>&1) &
program_pid=$!
# --all, or a search by pid and name takes any window of the program.
wait_for xdotool search --all --onlyvisible --pid "$program_pid" --name 'Dovrane control gallery' ||
    fail "the gallery's window did not appear"
window=$(xdotool search --all --onlyvisible --pid "$program_pid" --name 'Dovrane control gallery' | head -1)
sleep 1 # let the window manager settle it

# The window's client area on the screen, and points in it. The places follow the gallery's layout.
read -r wx wy < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {print x, $4}')
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; sleep 0.3; }
type_into() { # a field at x y: everything in it replaced by the text, then Enter
    click "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 20 "$3"
    xdotool key Return
    sleep 0.4
}
file_field() { type_into 280 21 "$1"; }
save_button() { click 703 21; }
open_button() { click 627 21; }
new_button() { click 779 21; }
design_x=13 design_y=121 # the design form's top left corner
find_field() { type_into 867 159 "$1"; }
# The design form as it shows on the screen.
picture() { import -window root -crop "600x320+$((wx + design_x))+$((wy + design_y))" +repage "$1"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# The page's tab, then the class's button on it.
click $((150 + 100 * page_index)) 54
click $((139 + 100 * class_index)) 83
click $((design_x + 60)) $((design_y + 40))
picture "$work/placed.png"
ok "placed the control chosen on the palette"

find_field "$property"
xdotool key ctrl+a
xdotool type --delay 20 "$value"
xdotool key Return
sleep 0.4
click $((design_x + 560)) $((design_y + 300)) # the form itself: the control's frame goes away
picture "$work/set.png"
changed=$(differing "$work/placed.png" "$work/set.png")
[ "$changed" != 0 ] || fail "setting $property in the property grid changed nothing on the form"
ok "set $property to \"$value\": $changed pixels of the form changed"

if [ -n "$pictures" ]; then
    import -window root -crop "1000x724+$((wx - 2))+$((wy - 22))" +repage "$pictures/gallery-placed.png"
    ok "picture: $pictures/gallery-placed.png"
fi

file_field "$work/form.dfm"
save_button
wait_for test -s "$work/form.dfm" || fail "Save wrote no file"
grep -qF "$expect" "$work/form.dfm" || fail "the saved file has no line \"$expect\": $(cat "$work/form.dfm")"
ok "saved: the file holds \"$expect\""

new_button
picture "$work/new.png"
[ "$(differing "$work/set.png" "$work/new.png")" != 0 ] || fail "New left the control on the form"
open_button
sleep 0.5
picture "$work/opened.png"
same=$(differing "$work/set.png" "$work/opened.png")
[ "$same" = 0 ] || fail "the form opened again differs from the one saved in $same pixels"
ok "opened the file again: the same picture"
echo "gallery-desktop: passed"
