# The common part of the scripts that run the program on a virtual X desktop; they source it with
# their arguments ([--pictures] [PROGRAM]), which set $pictures (1 or 0) and $program, and ROOT set.
#
#   desktop_need NAME TOOL...   skips the script (exit 0) where a tool is missing; NAME heads its messages
#   desktop_start FIRST LAST    a virtual display (800x450) on the first free number of FIRST..LAST, with
#                               openbox as window manager, once it runs; DISPLAY is set
#   desktop_program PROGRAM [ENV...]  runs a copy of PROGRAM in a folder of its own ($work), so the
#                               settings file it writes lands there; waits for its main window, whose id
#                               goes to $window and process id to $program_pid
#   desktop_end                 waits for the program to end by itself; fails unless with exit code 0
#   click_in WINDOW X Y         clicks at a point of a window's client area, where the window is now
#   wait_for COMMAND...         runs the command until it succeeds, for at most about ten seconds
#   fail MESSAGE / ok MESSAGE   reports a step
# Everything started here is ended when the script exits.

pictures=0
if [ "${1:-}" = --pictures ]; then
    pictures=1
    shift
fi
program=${1:-$ROOT/build/dovrane}

desktop_need() {
    desktop_name=$1
    shift
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "$desktop_name: skipped, $tool is missing (apt-get install xvfb openbox trayer xdotool x11-utils imagemagick)"
            exit 0
        fi
    done
}

fail() {
    echo "$desktop_name: FAILED: $*"
    exit 1
}
ok() { echo "$desktop_name: ok: $*"; }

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

work=$(mktemp -d)
chmod 700 "$work"
helpers=()
program_pid=
desktop_cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    for p in "${helpers[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap desktop_cleanup EXIT

desktop_start() {
    local n display=
    for n in $(seq "$1" "$2"); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            display=:$n
            break
        fi
    done
    [ -n "$display" ] || { echo "$desktop_name: no free display number"; exit 1; }
    Xvfb "$display" -screen 0 800x450x24 -nolisten tcp >/dev/null 2>&1 &
    helpers+=($!)
    export DISPLAY=$display
    wait_for xwininfo -root || fail "the virtual display did not start"
    openbox >/dev/null 2>&1 &
    helpers+=($!)
    # A window shown before the window manager runs would stay where it is, unmanaged.
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
    wait_for wm_running || fail "the window manager did not start"
}

desktop_program() {
    local program=$1
    shift
    cp "$program" "$work/dovrane"
    (cd "$work" && exec env XDG_RUNTIME_DIR="$work" "$@" ./dovrane >"$work/output.txt" 2>&1) &
    program_pid=$!
    # --all: the process and the title both, not either.
    wait_for xdotool search --all --onlyvisible --pid "$program_pid" --name 'How much time' ||
        fail "the main window did not appear"
    window=$(xdotool search --all --onlyvisible --pid "$program_pid" --name 'How much time' | head -1)
    sleep 1 # let the window manager settle it
}

desktop_end() {
    local code
    for _ in $(seq 1 50); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$program_pid" 2>/dev/null && return 1
    set +e
    wait "$program_pid"
    code=$?
    set -e
    program_pid=
    [ "$code" = 0 ] || fail "the program ended with exit code $code"
}

click_in() {
    local x y
    x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
    xdotool mousemove $((x + $2)) $((y + $3)) click 1
}
