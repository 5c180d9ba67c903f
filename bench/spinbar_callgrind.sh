#!/usr/bin/env bash
# Instruction counts of a spin bar's value change under callgrind, which repeat exactly from run to run:
# the new value and its paint from the kept face, beside a paint that composes everything, for the lit
# bar and the needle, and the baseline every paint takes, one copy of a 200x20 picture; at pixel ratio 1
# and 2.
# Usage: bench/spinbar_callgrind.sh [BUILD_DIR] [RUNS]   (defaults: ../build-bench, 100)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/callgrind_counts.sh"
build=${1:-$HERE/../build-bench}
runs=${2:-100}
declare -A per
cases=()
for at in @1x @2x; do
    cases+=("copy$at" "bar-value$at" "bar-composing$at" "needle-value$at" "needle-composing$at")
done
callgrind_counts "$build/bench/bench_spinbar" "$runs" "${cases[@]}"

printf "Instructions per run (callgrind, %d runs each):\n" "$runs"
for at in @1x @2x; do
    printf "At %s:\n" "${at#@}"
    printf "  %-20s %10d  one copy of the bar's picture (baseline)\n" "copy$at" "${per[copy$at]}"
    for style in bar needle; do
        printf "  %-20s %10d  a value change and its paint from the kept face\n" "$style-value$at" "${per[$style-value$at]}"
        printf "  %-20s %10d  a paint composing everything\n" "$style-composing$at" "${per[$style-composing$at]}"
        awk -v s="$style" -v v="${per[$style-value$at]}" -v n="${per[$style-composing$at]}" -v b="${per[copy$at]}" 'BEGIN {
            printf "%s: value / composing = %.3f (target: at most 0.25), value / copy = %.1f\n", s, v / n, v / b
        }'
    done
done
