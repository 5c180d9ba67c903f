#!/usr/bin/env bash
# The program at rest beside a plain Qt window that does the same visible work (bench_baseline_label):
# time to the first shown window, resident memory, CPU time and wake-ups over an idle period. Both run
# on a private X server at the same time, so they see the same machine load.
#
#   bench/idle.sh [BUILD_DIR]        BUILD_DIR defaults to ../build beside this script
#   IDLE_SECONDS=5 bench/idle.sh     a quick run (default 60)
#   FOCUS=baseline bench/idle.sh     the baseline's window active during the idle period, so the
#                                    program sits in the background (default: the program's)
#   STARTS=3                         timed starts of each program; the median is shown

set -u

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "idle.sh: $tool is not installed, skipping (apt-get install --no-install-recommends xvfb xdotool openbox)"
        exit 0
    fi
done

here=$(cd "$(dirname "$0")" && pwd)
build_arg=${1:-$here/../build}
IDLE_SECONDS=${IDLE_SECONDS:-60}
SETTLE_SECONDS=${SETTLE_SECONDS:-5}
STARTS=${STARTS:-3}
FOCUS=${FOCUS:-program}
WINDOW_TIMEOUT_SECONDS=30

build=$(cd "$build_arg" 2>/dev/null && pwd) || { echo "idle.sh: no build folder at $build_arg" >&2; exit 1; }
for exe in "$build/dovrane" "$build/bench/bench_baseline_label"; do
    [[ -x $exe ]] || { echo "idle.sh: $exe is missing; build first" >&2; exit 1; }
done

work=$(mktemp -d /tmp/dovrane-idle.XXXXXX)
started=() # every process this script started, killed on the way out

forget() {
    local kept=() other
    for other in "${started[@]}"; do
        [[ $other == "$1" ]] || kept+=("$other")
    done
    started=("${kept[@]}")
}

cleanup() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A long sleep in the background, so that a signal ends the script (and cleans up) at once.
wait_for() {
    sleep "$1" &
    local sleeper=$!
    started+=("$sleeper")
    wait "$sleeper"
    forget "$sleeper"
}

# ---- A private display ------------------------------------------------------------------------------

display=
for n in $(seq 91 140); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    started+=("$xvfb")
    for _ in $(seq 100); do
        DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && { display=":$n"; break; }
        kill -0 "$xvfb" 2>/dev/null || break # lost the race for this number to someone else
        sleep 0.05
    done
    [[ -n $display ]] && break
done
[[ -n $display ]] || { echo "idle.sh: could not start Xvfb" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=$display

# A window manager, so frames, stacking and focus behave as on a desktop.
window_manager="none"
if command -v openbox >/dev/null; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    started+=("$!")
    window_manager="openbox"
    sleep 1
fi

# ---- The two programs -------------------------------------------------------------------------------

# Each runs from a copy in its own folder, with a home of its own, so the program's settings file lands
# there and nothing of the user's desktop configuration reaches either.
mkdir -p "$work/home/.config" "$work/runtime" "$work/program" "$work/baseline"
chmod 700 "$work/runtime"
cp "$build/dovrane" "$work/program/dovrane"
cp "$build/bench/bench_baseline_label" "$work/baseline/bench_baseline_label"
run_env=(env -i PATH="$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
    XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LANG=C.UTF-8)

# launch NAME FOLDER EXE: starts the program, waits for its first visible window; sets pid and
# startup_ms.
launch() {
    local name=$1 folder=$2 exe=$3 t0 t1 deadline
    t0=$EPOCHREALTIME
    (cd "$folder" && exec "${run_env[@]}" "./$exe") >>"$work/$name.log" 2>&1 &
    pid=$!
    started+=("$pid")
    deadline=$((SECONDS + WINDOW_TIMEOUT_SECONDS))
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null || ((SECONDS > deadline)); then
            echo "idle.sh: $name showed no window" >&2
            cat "$work/$name.log" >&2
            exit 1
        fi
        sleep 0.01
    done
    t1=$EPOCHREALTIME
    startup_ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f", (b - a) * 1000 }')
}

stop() {
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    forget "$1"
}

# A first start of each, not counted: it loads Qt, the fonts and the plugins from disk once, so that
# the order of the two does not decide which of them pays for it. Then STARTS timed starts of each, in
# turn; the median counts, as one start on a busy machine can be far off.
launch program "$work/program" dovrane && stop "$pid"
launch baseline "$work/baseline" bench_baseline_label && stop "$pid"
program_starts=() baseline_starts=()
for _ in $(seq "$STARTS"); do
    launch program "$work/program" dovrane && stop "$pid"
    program_starts+=("$startup_ms")
    launch baseline "$work/baseline" bench_baseline_label && stop "$pid"
    baseline_starts+=("$startup_ms")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
program_startup=$(median "${program_starts[@]}")
baseline_startup=$(median "${baseline_starts[@]}")
# Each program start beside the baseline start right after it: the median of these ratios follows the
# machine's load less than the ratio of the two medians does.
pair_ratios=()
for i in "${!program_starts[@]}"; do
    pair_ratios+=("$(awk -v a="${program_starts[$i]}" -v b="${baseline_starts[$i]}" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }')")
done
pair_ratio=$(median "${pair_ratios[@]}")

# The two that are measured at rest.
launch program "$work/program" dovrane
program_pid=$pid
program_window=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)
launch baseline "$work/baseline" bench_baseline_label
baseline_pid=$pid
baseline_window=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)

# Which window is active matters: the program's active window has a focused time field. By default
# the program's window is made active, as it is while its user looks at it; FOCUS=baseline measures it
# waiting in the background, as it does while its user works elsewhere.
case $FOCUS in
program) focus_window=$program_window ;;
baseline) focus_window=$baseline_window ;;
*) echo "idle.sh: FOCUS must be program or baseline" >&2; exit 1 ;;
esac
xdotool windowactivate --sync "$focus_window" >/dev/null 2>&1 || xdotool windowfocus --sync "$focus_window"

wait_for "$SETTLE_SECONDS"

focused_pid=$(xdotool getwindowpid "$(xdotool getwindowfocus)" 2>/dev/null)
case $focused_pid in
"$program_pid") focused="program" ;;
"$baseline_pid") focused="baseline" ;;
*) focused="neither" ;;
esac

# ---- Samples ----------------------------------------------------------------------------------------

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# Time on the CPU of all threads, in nanoseconds, from the scheduler's own account (the clock-tick
# counts of /proc/PID/stat are 10 ms coarse, as much as the baseline spends in a minute).
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f", n }'
}

# utime + stime of the whole process in clock ticks, the coarse figure the kernel also keeps.
cpu_ticks() {
    local line rest
    read -r line <"/proc/$1/stat"
    rest=${line##*) } # the name in parentheses may hold spaces
    set -- $rest
    echo $((${12} + ${13}))
}

# Context switches of all threads. A voluntary one is a thread going to sleep, so each counts one
# wake-up; an involuntary one is a thread made to wait for the CPU, which says more about the machine's
# load than about the program, and is shown apart.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk -v kind="^$2_ctxt_switches:" '$0 ~ kind { n += $2 } END { print n + 0 }'
}

program_rss=$(rss_kb "$program_pid")
baseline_rss=$(rss_kb "$baseline_pid")

program_cpu0=$(cpu_ns "$program_pid") baseline_cpu0=$(cpu_ns "$baseline_pid")
program_ticks0=$(cpu_ticks "$program_pid") baseline_ticks0=$(cpu_ticks "$baseline_pid")
program_sw0=$(switches "$program_pid" voluntary) baseline_sw0=$(switches "$baseline_pid" voluntary)
program_pre0=$(switches "$program_pid" nonvoluntary) baseline_pre0=$(switches "$baseline_pid" nonvoluntary)
wait_for "$IDLE_SECONDS"
program_cpu1=$(cpu_ns "$program_pid") baseline_cpu1=$(cpu_ns "$baseline_pid")
program_ticks1=$(cpu_ticks "$program_pid") baseline_ticks1=$(cpu_ticks "$baseline_pid")
program_sw1=$(switches "$program_pid" voluntary) baseline_sw1=$(switches "$baseline_pid" voluntary)
program_pre1=$(switches "$program_pid" nonvoluntary) baseline_pre1=$(switches "$baseline_pid" nonvoluntary)

for pid in "$program_pid" "$baseline_pid"; do
    kill -0 "$pid" 2>/dev/null || { echo "idle.sh: a program ended during the idle period" >&2; exit 1; }
done

# ---- Report -----------------------------------------------------------------------------------------

awk -v hz="$(getconf CLK_TCK)" -v idle="$IDLE_SECONDS" -v wm="$window_manager" -v display="$DISPLAY" -v focused="$focused" -v starts="$STARTS" \
    -v ps="$program_startup" -v bs="$baseline_startup" -v pairs="$pair_ratio" \
    -v pr="$program_rss" -v br="$baseline_rss" \
    -v pc=$((program_cpu1 - program_cpu0)) -v bc=$((baseline_cpu1 - baseline_cpu0)) \
    -v pt=$((program_ticks1 - program_ticks0)) -v bt=$((baseline_ticks1 - baseline_ticks0)) \
    -v pw=$((program_sw1 - program_sw0)) -v bw=$((baseline_sw1 - baseline_sw0)) \
    -v pp=$((program_pre1 - program_pre0)) -v bp=$((baseline_pre1 - baseline_pre0)) '
function ratio(a, b) { return b > 0 ? sprintf("%.2fx", a / b) : "n/a" }
function verdict(ok) { return ok ? "ok" : "MISSED" }
BEGIN {
    printf "Idle figures: program (dovrane) beside baseline (one QLabel, 1 s QTimer); Xvfb %s, window manager %s\n", display, wm
    printf "idle period %d s with the %s window active; first window: median of %d starts\n\n", idle, focused, starts
    printf "%-28s %10s %10s %8s  %s\n", "", "program", "baseline", "ratio", "target"
    printf "%-28s %10d %10d %8s  %s\n", "first window (ms)", ps, bs, ratio(ps, bs), \
        "within 1.1x: " verdict(bs > 0 && ps / bs <= 1.1)
    printf "%-28s %10s %10s %7.2fx  %s\n", "  start by start", "", "", pairs, \
        "(for information: median over the starts of program / the baseline start after it)"
    printf "%-28s %10.1f %10.1f %8s  %s\n", "resident memory (MiB)", pr / 1024, br / 1024, ratio(pr, br), \
        "within 1.2x: " verdict(br > 0 && pr / br <= 1.2)
    pcm = pc / 1e6 * 60 / idle; bcm = bc / 1e6 * 60 / idle
    printf "%-28s %10.1f %10.1f %8s  %s\n", "CPU time per minute (ms)", pcm, bcm, ratio(pc, bc), \
        "within 0.7x: " verdict(bc > 0 && pc / bc <= 0.7)
    printf "%-28s %10.0f %10.0f %8s  %s\n", "  in clock ticks (ms)", pt * 1000 / hz * 60 / idle, \
        bt * 1000 / hz * 60 / idle, ratio(pt, bt), sprintf("(for information: %.0f ms steps)", 1000 / hz)
    pws = pw / idle; bws = bw / idle
    printf "%-28s %10.2f %10.2f %8s  %s\n", "wake-ups per second", pws, bws, ratio(pw, bw), \
        "at most the baseline'"'"'s: " verdict(pw <= bw)
    printf "%-28s %10.2f %10.2f %8s  %s\n", "preemptions per second", pp / idle, bp / idle, ratio(pp, bp), \
        "(for information: the machine'"'"'s load)"
}'
