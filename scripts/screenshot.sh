#!/usr/bin/env bash
# Takes a picture of the program as a user sees it: a virtual X display with a window manager and a
# notification area. Usage: scripts/screenshot.sh OUTPUT.png [PROGRAM]
# TZ decides the time of day the countdown shows.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
out=$1
program=${2:-$ROOT/build/dovrane}
for tool in Xvfb openbox trayer import xdotool; do
    command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing (apt-get install xvfb openbox trayer imagemagick xdotool)"; exit 0; }
done

display=:$((90 + RANDOM % 9))
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 800x450x24 >/dev/null 2>&1 & pids+=($!)
sleep 1
export DISPLAY=$display
openbox >/dev/null 2>&1 & pids+=($!)
trayer --edge bottom --align right --widthtype pixel --width 100 --heighttype pixel --height 24 >/dev/null 2>&1 & pids+=($!)
sleep 1
# A copy in a folder of its own, so the settings file it writes lands there.
cp "$program" "$work/dovrane"
XDG_RUNTIME_DIR=$work "$work/dovrane" >/dev/null 2>&1 & pids+=($!)
xdotool search --sync --onlyvisible --pid "${pids[-1]}" >/dev/null
sleep 2
import -window root "$out"
echo "screenshot: $out"
