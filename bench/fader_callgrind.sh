#!/usr/bin/env bash
# Instruction counts of a fader's value change under callgrind, which repeat exactly from run to run:
# the new value and its paint from the kept base layer and head, beside a paint that rebuilds the base
# layer, the head and the composed picture, and the baseline every paint takes, one copy of a picture
# the fader's size.
# Usage: bench/fader_callgrind.sh [BUILD_DIR] [RUNS]   (defaults: ../build-bench, 100)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/callgrind_counts.sh"
build=${1:-$HERE/../build-bench}
runs=${2:-100}
declare -A per
callgrind_counts "$build/bench/bench_fader" "$runs" copy fader-value fader-rebuild

printf "Instructions per run (callgrind, %d runs each):\n" "$runs"
printf "  %-14s %10d  one copy of the fader's picture (baseline)\n" copy "${per[copy]}"
printf "  %-14s %10d  a new Value and its paint from the kept images\n" fader-value "${per[fader-value]}"
printf "  %-14s %10d  a paint rebuilding base layer, head and picture\n" fader-rebuild "${per[fader-rebuild]}"
awk -v v="${per[fader-value]}" -v r="${per[fader-rebuild]}" -v b="${per[copy]}" 'BEGIN {
    printf "value / rebuild = %.3f (target: at most 0.25), value / copy = %.1f, rebuild / copy = %.1f\n", v / r, v / b, r / b
}'
