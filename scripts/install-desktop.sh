#!/usr/bin/env bash
# The program as a user installs and meets it: builds the Debian package, checks it with lintian,
# installs it on this machine with apt-get, and on a virtual X desktop (openbox, a notification area,
# and Debian's notification daemon dunst on a session bus of the script's own) starts it through its
# desktop entry's Exec line. Checks that the settings land in the user's configuration folder, that a
# second start brings the hidden window back and ends with exit code 0 within a second, that a start
# after kill -9 runs, and that the end of the working day (made to fall a few seconds after a start)
# shows a notification. Last it removes the package and checks that none of its files is left.
#
# Usage: scripts/install-desktop.sh [--pictures DIR] [PACKAGE.deb]
#   --pictures DIR  keeps a screenshot of the notification in DIR: notification.png
# Needs root (it installs the package). Skips itself (exit 0) where a tool is missing and cannot be
# installed.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
NAME=install-desktop
source "$ROOT/scripts/common.sh"
source "$ROOT/scripts/desktop.sh"
pictures=
if [ "${1:-}" = --pictures ]; then
    pictures=$(mkdir -p "$2" && cd "$2" && pwd)
    shift 2
fi
[ "$(id -u)" = 0 ] || { echo "$NAME: skipped, installing a package needs root"; exit 0; }
ensure_packages "${INSTALL_CHECK_PACKAGES[@]}" xvfb openbox trayer xdotool x11-utils imagemagick dbus-daemon
require_tools "xvfb openbox trayer xdotool x11-utils dunst lintian dbus-daemon" \
    Xvfb openbox trayer xdotool xwininfo dunst dunstctl lintian dbus-daemon

deb=${1:-}
if [ -z "$deb" ]; then
    deb=$("$ROOT/scripts/package.sh" | tail -1)
fi
[ -f "$deb" ] || { echo "$NAME: no package at $deb"; exit 1; }
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
dpkg-query -W -f='${Status}' dovrane 2>/dev/null | grep -q "install ok installed" &&
    { echo "$NAME: dovrane is installed already; remove it first (apt-get purge dovrane)"; exit 1; }

begin_work
installed=0
remove_package() {
    apt-get purge -y -qq dovrane >/dev/null 2>&1 || true
    installed=0
}
trap '[ "$installed" = 1 ] && remove_package; cleanup' EXIT

# ---- The package ----------------------------------------------------------------------------------
lint=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
grep -q '^E:' <<<"$lint" && fail "lintian reports errors:
$lint"
ok "lintian: no errors ($(grep -c '^W:' <<<"$lint" || true) warnings)"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.txt" 2>&1 ||
    { cat "$work/apt.txt"; fail "apt-get install $deb failed"; }
installed=1
dpkg-query -L dovrane >"$work/files.txt"
ok "apt-get install: $(wc -l <"$work/files.txt") paths, depends on $(dpkg-query -W -f='${Depends}' dovrane | awk -F', ' '{print NF}') packages"
entry=/usr/share/applications/org.dovrane.Dovrane.desktop
[ -f "$entry" ] || fail "no desktop entry at $entry"
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256 scalable; do
    ls /usr/share/icons/hicolor/$size/apps/org.dovrane.Dovrane.* >/dev/null 2>&1 || fail "no $size icon"
done
# The Exec line without its field codes.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -1 | sed 's/ %[fFuUdDnNickvm]//g')
ok "the desktop entry starts \"$exec_line\""

# ---- The desktop ----------------------------------------------------------------------------------
start_x_desktop 800x450 tray
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus.txt" 4>"$work/bus.pid"
helpers+=("$(cat "$work/bus.pid")")
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus.txt")
mkdir -p "$work/home/.config" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
cat >"$work/dunstrc" <<DUNSTRC
[global]
    geometry = "300x5-10+10"
    font = Liberation Sans 10
[log]
    summary = "*"
    script = $work/log-notice.sh
DUNSTRC
printf '#!/bin/sh\nprintf "%%s|%%s|%%s\\n" "$1" "$2" "$3" >>%s/notices.txt\n' "$work" >"$work/log-notice.sh"
chmod +x "$work/log-notice.sh"
dunst -config "$work/dunstrc" >"$work/dunst.txt" 2>&1 &
helpers+=($!)
wait_for dunstctl is-paused || fail "the notification daemon did not start"

# Starts the installed program as the desktop does, from the entry's Exec line, from the home folder.
launch() {
    (cd "$HOME" && exec $exec_line >"$work/output.txt" 2>&1) &
    program_pid=$!
}
main_window() { xdotool search --onlyvisible --pid "$program_pid" --name '^How much time' | head -1; }
viewable() { xwininfo -id "$window" | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable; }
close_program() {
    xdotool windowactivate --sync "$window" key Escape 2>/dev/null || xdotool key --window "$window" Escape
    expect_ended "Esc"
}
expect_ended() {
    local code
    wait_for_end "$program_pid" || fail "$1 did not end the program"
    set +e
    wait "$program_pid"
    code=$?
    set -e
    program_pid=
    [ "$code" = 0 ] || fail "$1: the program ended with exit code $code"
}
wait_for_end() { wait_for eval "! kill -0 $1 2>/dev/null"; }
settings=$XDG_CONFIG_HOME/Varnel/Dovrane.ini

launch
wait_for main_window || fail "the installed program showed no window"
window=$(main_window)
first_pid=$program_pid
ok "started from the desktop entry: window $window"
sleep 1
close_program
[ -f "$settings" ] || fail "no settings at $settings (found: $(find "$HOME" -name Dovrane.ini))"
[ ! -e /usr/bin/Dovrane.ini ] || fail "the settings went beside the program"
ok "settings saved in the user's configuration folder: $settings"

# ---- A second start -------------------------------------------------------------------------------
launch
wait_for main_window || fail "the program showed no window on its second run"
window=$(main_window)
sleep 1
xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}' >"$work/at.txt"
read -r wx wy <"$work/at.txt"
xdotool mousemove $((wx + 478)) $((wy + 47)) click 1 # Hide
wait_for hidden || fail "Hide left the window on the screen"
t0=$EPOCHREALTIME
set +e
(cd "$HOME" && exec $exec_line >"$work/second.txt" 2>&1)
code=$?
set -e
t1=$EPOCHREALTIME
took=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f", (b - a) * 1000 }')
[ "$code" = 0 ] || fail "the second start ended with exit code $code"
[ "$took" -lt 1000 ] || fail "the second start took $took ms"
wait_for viewable || fail "the second start did not bring the hidden window back"
ok "second start: exit code 0 after $took ms, the hidden window is back"

# ---- A start after kill -9 ------------------------------------------------------------------------
kill -9 "$program_pid"
{ wait "$program_pid"; } 2>/dev/null || true
program_pid=
launch
wait_for main_window || fail "a start after kill -9 showed no window"
window=$(main_window)
ok "a start after kill -9 runs"
sleep 1
close_program

# ---- The end of the working day -------------------------------------------------------------------
# Six minutes of work that began six minutes less five seconds ago: the day ends five seconds after the
# start, while the program runs.
start=$(date -d "@$(($(date +%s) - 360 + 5))" +%H:%M:%S)
grep -Eq '^LastStartTime=[0-9]{2}:[0-9]{2}:[0-9]{2}$' "$settings" || fail "unexpected time format in $settings"
sed -i "s/^LastStartTime=.*/LastStartTime=$start/; s/^LastHours=.*/LastHours=00.10/" "$settings"
launch
wait_for main_window || fail "the program showed no window before the end of the day"
window=$(main_window)
wait_for grep -q '|The working day is over|' "$work/notices.txt" ||
    fail "no notification at the end of the day (dunst said: $(cat "$work/dunst.txt"))"
IFS='|' read -r app summary body <"$work/notices.txt"
[ "$app" = Varnel ] || fail "the notification came from \"$app\""
ok "notification: \"$summary\" / \"$body\" from $app"
[ "$(wc -l <"$work/notices.txt")" = 1 ] || fail "more than one notification"
[ -z "$pictures" ] || import -window root "$pictures/notification.png"
dunstctl action 0 || true # its default action: shows the window (shown already by the end of the day)
sleep 2
[ "$(wc -l <"$work/notices.txt")" = 1 ] || fail "the ticks after the end gave another notification"
ok "one notification only"
close_program

# ---- The gallery's entry ----------------------------------------------------------------------------
gallery_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.dovrane.Dovrane.Gallery.desktop | head -1 |
    sed 's/ %[fFuUdDnNickvm]//g')
(cd "$HOME" && exec $gallery_line >"$work/gallery.txt" 2>&1) &
gallery_pid=$!
helpers+=("$gallery_pid")
wait_for xdotool search --onlyvisible --pid "$gallery_pid" || fail "the gallery's entry showed no window"
ok "the gallery starts from its entry (\"$gallery_line\")"
kill "$gallery_pid"
{ wait "$gallery_pid"; } 2>/dev/null || true

# ---- Removing it ----------------------------------------------------------------------------------
remove_package
left=()
while read -r path; do
    [ -e "$path" ] && [ ! -d "$path" ] && left+=("$path")
done <"$work/files.txt"
[ -e /usr/share/doc/dovrane ] && left+=(/usr/share/doc/dovrane)
[ ${#left[@]} -eq 0 ] || fail "the removal left ${left[*]}"
ok "apt-get purge: none of the package's files is left"
echo "$NAME: passed"
