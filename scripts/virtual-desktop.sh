# Shared by the checks on a virtual X desktop (tray-desktop.sh, gallery-desktop.sh): the tools, a
# display of their own with a window manager, a private work folder, and messages. The caller sets
# CHECK to its name before sourcing this file, and keeps the process ids of what it starts in helpers
# (program_pid for the program under test); everything is ended and the folder removed at exit.
# shellcheck shell=bash

fail() {
    echo "$CHECK: FAILED: $*"
    exit 1
}
ok() { echo "$CHECK: ok: $*"; }

# Exits 0 with a note when one of the tools is missing.
need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "$CHECK: skipped, $tool is missing (apt-get install xvfb openbox trayer xdotool x11-utils imagemagick)"
            exit 0
        fi
    done
}

# Runs the command until it succeeds, for at most about ten seconds.
wait_for() {
    local i
    for i in $(seq 1 50); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.2
    done
    return 1
}

helpers=()
program_pid=
work=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    for p in "${helpers[@]}"; do kill "$p" 2>/dev/null || true; done
    [ -n "$work" ] && rm -rf "$work"
}
trap cleanup EXIT

# Starts a virtual display of the given size (WIDTHxHEIGHT) on a free number, with openbox on it, and
# makes it this script's DISPLAY; work becomes a private folder.
start_desktop() {
    local display= n
    for n in $(seq 70 99); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            display=:$n
            break
        fi
    done
    [ -n "$display" ] || fail "no free display number"
    work=$(mktemp -d)
    chmod 700 "$work"
    Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    helpers+=($!)
    export DISPLAY=$display
    wait_for xwininfo -root || fail "the virtual display did not start"
    openbox >/dev/null 2>&1 &
    helpers+=($!)
}
