# Shared by the scripts that run the program on a desktop: their arguments and tools, a private
# folder, helper processes ended on exit, the messages, waiting, an X desktop, the program started and
# its end awaited. Set NAME (the script's name in messages) and ROOT before sourcing.
# shellcheck shell=bash

# [--pictures DIR] [PROGRAM]: sets pictures (the folder for screenshots, or empty) and program.
read_arguments() {
    pictures=
    if [ "${1:-}" = --pictures ]; then
        pictures=$(mkdir -p "$2" && cd "$2" && pwd)
        shift 2
    fi
    program=${1:-$ROOT/build/dovrane}
    [ -x "$program" ] || { echo "$NAME: no program at $program (build it first)"; exit 1; }
    program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
}

# PACKAGES TOOL...: skips the script (exit 0) where one of the tools is missing.
require_tools() {
    local packages=$1 tool
    shift
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "$NAME: skipped, $tool is missing (apt-get install $packages)"
            exit 0
        fi
    done
}

# The private folder; whatever the script started ends with it.
begin_work() {
    work=$(mktemp -d)
    chmod 700 "$work"
    helpers=()
    program_pid=
    trap cleanup EXIT
}
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    for p in "${helpers[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}

fail() {
    echo "$NAME: FAILED: $*"
    [ -s "${work:-}/output.txt" ] && sed 's/^/  program said: /' "$work/output.txt"
    exit 1
}
ok() { echo "$NAME: ok: $*"; }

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

# A virtual X display of the given size with a window manager (openbox), so that staying on top, frames
# and the stacking of windows behave as on a desktop; with "tray", a notification area (trayer) too.
# The display is the first free one from :70, or the one DESKTOP_DISPLAY names (":53").
start_x_desktop() {
    local size=$1 display= n numbers
    numbers=$(seq 70 99)
    [ -z "${DESKTOP_DISPLAY:-}" ] || numbers=${DESKTOP_DISPLAY#:}
    for n in $numbers; do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            display=:$n
            break
        fi
    done
    [ -n "$display" ] || fail "no free display number${DESKTOP_DISPLAY:+ (DESKTOP_DISPLAY $DESKTOP_DISPLAY is taken)}"
    Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    helpers+=($!)
    export DISPLAY=$display
    wait_for xwininfo -root || fail "the virtual display did not start"
    openbox >/dev/null 2>&1 &
    helpers+=($!)
    wait_for xprop -root _NET_SUPPORTING_WM_CHECK || fail "the window manager did not start"
    if [ "${2:-}" = tray ]; then
        trayer --edge bottom --align right --widthtype pixel --width 100 --heighttype pixel --height 24 \
            >/dev/null 2>&1 &
        helpers+=($!)
        wait_for xdotool search --name '^panel$' || fail "the notification area did not start"
    fi
}

# Starts a copy of the program in the private folder, so the settings file it writes lands there;
# arguments are assignments for its environment.
start_program() {
    cp "$program" "$work/dovrane"
    (cd "$work" && exec env XDG_RUNTIME_DIR="$work" "$@" ./dovrane >"$work/output.txt" 2>&1) &
    program_pid=$!
}

# Waits for the program to end after a close: it must end with exit code 0, its settings saved.
expect_closed_and_saved() {
    local code
    for _ in $(seq 1 50); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$program_pid" 2>/dev/null && fail "$1 did not end the program"
    set +e
    wait "$program_pid"
    code=$?
    set -e
    program_pid=
    [ "$code" = 0 ] || fail "the program ended with exit code $code"
    grep -q '^LastDate=' "$work/Dovrane.ini" 2>/dev/null || fail "$1 did not save the settings"
    ok "$1: the program ended with exit code 0 and saved $(grep -c '=' "$work/Dovrane.ini") settings"
}
