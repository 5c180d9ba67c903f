#!/usr/bin/env bash
# The program where no display answers: its one line and exit code 1 in every case, never Qt's own
# messages or an abort.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A socket left behind by a compositor that has ended: the file is there, nobody answers.
perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 1) or die' \
    "$work/wayland-gone" || exit 1
# An X display number nobody serves.
n=200
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done

expected="dovrane: no display to show the window on (DISPLAY and WAYLAND_DISPLAY name no running display); start it from a desktop session"
cases=(
    ""
    "DISPLAY=:$n"
    "WAYLAND_DISPLAY=wayland-gone"
    "WAYLAND_DISPLAY=$work/wayland-gone"
    "WAYLAND_DISPLAY=wayland-missing"
    "DISPLAY=:$n WAYLAND_DISPLAY=wayland-gone"
    "QT_QPA_PLATFORM=xcb DISPLAY=:$n"
    "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-gone"
    "DISPLAY=127.0.0.1:$n" # over the network: Qt itself finds nobody there
)
failed=0
for c in "${cases[@]}"; do
    # shellcheck disable=SC2086 # each case is a list of assignments
    said=$(cd "$work" && env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" $c "$program" 2>&1)
    code=$?
    if [ "$code" != 1 ] || [ "$said" != "$expected" ]; then
        echo "FAILED with '$c': exit code $code, said:"
        echo "$said"
        failed=1
    fi
done
[ -e "$work/Dovrane.ini" ] && { echo "FAILED: a settings file was written"; failed=1; }
exit $failed
