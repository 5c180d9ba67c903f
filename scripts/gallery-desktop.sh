#!/usr/bin/env bash
# Tries the control gallery on a real X desktop, as a user does: on a virtual display with a window
# manager (openbox) it places a control from the palette, sets one of its properties in the property grid
# and sees the control change, moves the control by dragging it and resizes it by a handle, saves the
# form file, copies and pastes the control (Ctrl+C, Ctrl+V) and takes the paste back (Ctrl+Z), changes
# the form again and answers the question New asks about the unsaved change (Cancel, then Save), opens
# the file again and sees the same picture as before the question.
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

# The window's client area on the screen, and points in it. The places follow the gallery's layout,
# below its menu bar.
read -r wx wy < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {print x, $4}')
menu=${GALLERY_MENU_HEIGHT:-21}
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; sleep 0.3; }
drag() { # from x y to x y with the left button, in steps as a hand moves
    xdotool mousemove $((wx + $1)) $((wy + $2)) mousedown 1
    sleep 0.2
    xdotool mousemove $((wx + ($1 + $3) / 2)) $((wy + ($2 + $4) / 2))
    sleep 0.1
    xdotool mousemove $((wx + $3)) $((wy + $4))
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
}
type_into() { # a field at x y: everything in it replaced by the text, then Enter
    click "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 20 "$3"
    xdotool key Return
    sleep 0.4
}
keys() { xdotool key "$@"; sleep 0.4; }
file_field() { type_into 280 $((menu + 21)) "$1"; }
save_button() { click 703 $((menu + 21)); }
open_button() { click 627 $((menu + 21)); }
design_x=13 design_y=$((menu + 121)) # the design form's top left corner
find_field() { type_into 867 $((menu + 159)) "$1"; }
# The design form as it shows on the screen.
picture() { import -window root -crop "600x320+$((wx + design_x))+$((wy + design_y))" +repage "$1"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
bare_form() { click $((design_x + 560)) $((design_y + 300)); } # the form itself: the control's frame goes away
title() { xdotool getwindowname "$window"; }
objects() { grep -c '^  object ' "$work/form.dfm" || true; }
saved_again() { # Ctrl+S, then the file as it is after the save
    local before
    before=$(stat -c %Y.%s "$work/form.dfm" 2>/dev/null || echo none)
    sleep 1
    keys ctrl+s
    wait_for test "$(stat -c %Y.%s "$work/form.dfm")" != "$before" || true
}
windows() { xdotool search --all --onlyvisible --pid "$program_pid" --name 'Dovrane control gallery' | wc -l; }

# The page's tab, then the class's button on it.
click $((150 + 100 * page_index)) $((menu + 54))
click $((139 + 100 * class_index)) $((menu + 83))
click $((design_x + 60)) $((design_y + 40))
picture "$work/placed.png"
ok "placed the control chosen on the palette"

find_field "$property"
xdotool key ctrl+a
xdotool type --delay 20 "$value"
xdotool key Return
sleep 0.4
bare_form
picture "$work/set.png"
changed=$(differing "$work/placed.png" "$work/set.png")
[ "$changed" != 0 ] || fail "setting $property in the property grid changed nothing on the form"
ok "set $property to \"$value\": $changed pixels of the form changed"

if [ -n "$pictures" ]; then
    click $((design_x + 64)) $((design_y + 44)) # selected: its handles show
    import -window root -crop "1000x$((724 + menu))+$((wx - 2))+$((wy - 22))" +repage "$pictures/gallery-placed.png"
    ok "picture: $pictures/gallery-placed.png"
fi

file_field "$work/form.dfm"
save_button
wait_for test -s "$work/form.dfm" || fail "Save wrote no file"
grep -qF "$expect" "$work/form.dfm" || fail "the saved file has no line \"$expect\": $(cat "$work/form.dfm")"
ok "saved: the file holds \"$expect\""
[ "$(title)" = "form.dfm - Dovrane control gallery" ] || fail "the title after the save: $(title)"
place() { awk -v key="$1" '$1 == key && /^    / {print $3; exit}' "$work/form.dfm"; }
left=$(place Left) top=$(place Top)

# Dragged by (40, 30), then its top left handle by (-10, -10).
drag $((design_x + 64)) $((design_y + 44)) $((design_x + 104)) $((design_y + 74))
drag $((design_x + left + 40)) $((design_y + top + 30)) $((design_x + left + 30)) $((design_y + top + 20))
saved_again
[ "$(place Left)" = $((left + 30)) ] && [ "$(place Top)" = $((top + 20)) ] ||
    fail "moved and resized, the control is not at ($((left + 30)), $((top + 20))): $(cat "$work/form.dfm")"
ok "moved by a drag and resized by a handle: the file has it at ($((left + 30)), $((top + 20)))"
left=$((left + 30)) top=$((top + 20))

click $((design_x + left + 5)) $((design_y + top + 5)) # selects it
keys ctrl+c
keys ctrl+v
saved_again
[ "$(objects)" = 2 ] || fail "copied and pasted, the file holds $(objects) components: $(cat "$work/form.dfm")"
ok "copied and pasted: a second component with a name of its own"
keys ctrl+z
saved_again
[ "$(objects)" = 1 ] || fail "after Undo the file holds $(objects) components"
ok "undone: the paste went"

click $((design_x + left + 5)) $((design_y + top + 5))
keys Right
bare_form
picture "$work/changed.png"
case "$(title)" in "*form.dfm - "*) ;; *) fail "a changed form's title has no mark: $(title)" ;; esac
keys ctrl+n
wait_for test "$(windows)" -gt 1 || fail "New asked nothing about the unsaved change"
keys Escape
[ "$(windows)" = 1 ] || fail "Cancel left the question open"
case "$(title)" in "*form.dfm - "*) ;; *) fail "Cancel did not keep the form: $(title)" ;; esac
keys ctrl+n
wait_for test "$(windows)" -gt 1 || fail "New asked nothing the second time"
keys Return # Save, the question's default
wait_for test "$(title)" = "Untitled - Dovrane control gallery" || fail "after Save, New gave: $(title)"
[ "$(place Left)" = $((left + 1)) ] || fail "the change answered with Save is not in the file"
ok "New asked about the unsaved change: Cancel kept the form, Save saved it and started a new one"

picture "$work/new.png"
[ "$(differing "$work/changed.png" "$work/new.png")" != 0 ] || fail "New left the control on the form"
file_field "$work/form.dfm"
open_button
sleep 0.5
picture "$work/opened.png"
same=$(differing "$work/changed.png" "$work/opened.png")
[ "$same" = 0 ] || fail "the form opened again differs from the one saved in $same pixels"
ok "opened the file again: the same picture"
echo "gallery-desktop: passed"
