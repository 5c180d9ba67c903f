#!/usr/bin/env bash
# Instruction counts of a fader's value change under callgrind, which repeat exactly from run to run:
# the new value and its paint from the kept base layer and head, beside a paint that rebuilds the base
# layer, the head and the composed picture, and the baseline every paint takes, one copy of a picture
# the fader's size; at pixel ratio 1 and 2.
# Usage: bench/fader_callgrind.sh [BUILD_DIR] [RUNS]   (defaults: ../build-bench, 100)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/callgrind_counts.sh"
build=${1:-$HERE/../build-bench}
runs=${2:-100}
declare -A per
callgrind_counts "$build/bench/bench_fader" "$runs" copy@1x fader-value@1x fader-rebuild@1x \
    copy@2x fader-value@2x fader-rebuild@2x

printf "Instructions per run (callgrind, %d runs each):\n" "$runs"
for at in @1x @2x; do
    printf "At %s:\n" "${at#@}"
    printf "  %-16s %10d  one copy of the fader's picture (baseline)\n" "copy$at" "${per[copy$at]}"
    printf "  %-16s %10d  a new Value and its paint from the kept images\n" "fader-value$at" "${per[fader-value$at]}"
    printf "  %-16s %10d  a paint rebuilding base layer, head and picture\n" "fader-rebuild$at" "${per[fader-rebuild$at]}"
    awk -v v="${per[fader-value$at]}" -v r="${per[fader-rebuild$at]}" -v b="${per[copy$at]}" 'BEGIN {
        printf "value / rebuild = %.3f (target: at most 0.25), value / copy = %.1f, rebuild / copy = %.1f\n", v / r, v / b, r / b
    }'
done
