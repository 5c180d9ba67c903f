#!/usr/bin/env bash
# Sees the program run natively on Wayland: weston's headless compositor with no X server and no
# notification area. The window shows and counts; Hide, with nowhere to put an icon, leaves it
# reachable (still among the compositor's windows, still counting); Close ends the program with exit
# code 0 and its settings saved. The buttons are pressed through the accessibility bus (AT-SPI), as
# the headless compositor has no pointer or keyboard.
#
# Usage: scripts/wayland-desktop.sh [--pictures DIR] [PROGRAM]
#   --pictures DIR  keeps the compositor's screenshots in DIR (started.png, hidden.png and each one a
#                   second before)
# Installs what it needs (scripts/common.sh) when run as root; otherwise skips itself (exit 0) where
# weston or one of the other tools is missing.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
NAME=wayland-desktop
source "$ROOT/scripts/desktop.sh"
source "$ROOT/scripts/common.sh"
read_arguments "$@"
ensure_packages "${WAYLAND_CHECK_PACKAGES[@]}" qt6-wayland dbus at-spi2-core python3-gi gir1.2-atspi-2.0 \
    imagemagick || { echo "$NAME: skipped"; exit 0; }

# The system's Python, which has the GObject bindings of the accessibility library.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
require_tools "weston dbus at-spi2-core python3-gi gir1.2-atspi-2.0 imagemagick" \
    weston weston-screenshooter weston-debug dbus-run-session compare "$launcher" "$python"
if ! "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
    echo "$NAME: skipped, the accessibility bindings are missing (apt-get install python3-gi gir1.2-atspi-2.0)"
    exit 0
fi
# A session bus of its own, for the accessibility bus and nothing else: no notification area on it.
if [ -z "${WAYLAND_DESKTOP_SESSION:-}" ]; then
    WAYLAND_DESKTOP_SESSION=1 exec dbus-run-session -- "$0" ${pictures:+--pictures "$pictures"} "$program"
fi

begin_work
unset DISPLAY
export XDG_RUNTIME_DIR=$work
export WAYLAND_DISPLAY=wayland-dovrane
weston --backend=headless-backend.so --use-pixman --width=1024 --height=640 --socket="$WAYLAND_DISPLAY" \
    --idle-time=0 --debug --log="$work/weston.log" >/dev/null 2>&1 &
helpers+=($!)
wait_for test -S "$work/$WAYLAND_DISPLAY" || fail "weston did not start"
"$launcher" --launch-immediately >/dev/null 2>&1 &
helpers+=($!)

# The program's windows as the accessibility bus shows them (scripts/accessibility.py): "press NAME"
# presses a button, "seconds" prints the field of the seconds left and in all.
atspi() { "$python" "$ROOT/scripts/accessibility.py" "$1" Varnel "${@:2}" 2>/dev/null; }
# Weston's scene: its layers and the windows in them. A window the desktop shell minimises leaves
# them, and weston has no task bar to bring it back. The window names its desktop entry as its
# application (org.dovrane.Dovrane), which gives it the menu entry's icon and name.
in_scene() {
    local scene
    scene=$(timeout 2 weston-debug scene-graph 2>/dev/null || true)
    grep -q "top-level window 'How much time you have left to work today?' of org.dovrane.Dovrane" <<<"$scene"
}
# The compositor's picture of the screen, kept with --pictures.
screenshot() {
    (cd "$work" && rm -f wayland-screenshot-*.png && weston-screenshooter >/dev/null 2>&1 &&
        mv wayland-screenshot-*.png "$1.png") || fail "weston took no screenshot"
    [ -z "$pictures" ] || cp "$work/$1.png" "$pictures/"
}
# The seconds field moves on within three seconds, and so does the picture on the screen.
counts() {
    local before after
    before=$(atspi seconds) || return 1
    screenshot "$1-before"
    for _ in $(seq 1 15); do
        sleep 0.2
        after=$(atspi seconds) || return 1
        [ "$after" != "$before" ] && break
    done
    [ "$after" != "$before" ] || return 1
    sleep 0.3
    screenshot "$1"
    [ "$(compare -metric AE "$work/$1-before.png" "$work/$1.png" null: 2>&1 || true)" != 0 ]
}

start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
wait_for in_scene || fail "the main window did not appear in the compositor"
wait_for atspi seconds || fail "the window cannot be reached on the accessibility bus"
counts started || fail "the window does not count"
ok "the window shows on Wayland and counts ($(atspi seconds) seconds)"

atspi press Hide || fail "no Hide button"
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "Hide ended the program"
in_scene || fail "Hide left no window of the program in the compositor: nothing brings it back"
counts hidden || fail "the window stopped counting on the screen after Hide"
ok "Hide without a notification area: the window is still reachable and counts"

rm -f "$work/Dovrane.ini"
atspi press Close || fail "no Close button"
expect_closed_and_saved Close
echo "wayland-desktop: passed"
