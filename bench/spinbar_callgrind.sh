#!/usr/bin/env bash
# Instruction counts of a spin bar's value change under callgrind, which repeat exactly from run to run:
# the new value and its paint from the kept face, beside a paint that composes everything, for the lit
# bar and the needle, and the baseline every paint takes, one copy of a 200x20 picture.
# Usage: bench/spinbar_callgrind.sh [BUILD_DIR] [RUNS]   (defaults: ../build-bench, 100)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/callgrind_counts.sh"
build=${1:-$HERE/../build-bench}
runs=${2:-100}
declare -A per
callgrind_counts "$build/bench/bench_spinbar" "$runs" copy bar-value bar-composing needle-value needle-composing

printf "Instructions per run (callgrind, %d runs each):\n" "$runs"
printf "  %-18s %10d  one copy of a 200x20 picture (baseline)\n" copy "${per[copy]}"
for style in bar needle; do
    printf "  %-18s %10d  a value change and its paint from the kept face\n" "$style-value" "${per[$style-value]}"
    printf "  %-18s %10d  a paint composing everything\n" "$style-composing" "${per[$style-composing]}"
    awk -v s="$style" -v v="${per[$style-value]}" -v n="${per[$style-composing]}" -v b="${per[copy]}" 'BEGIN {
        printf "%s: value / composing = %.3f (target: at most 0.25), value / copy = %.1f\n", s, v / n, v / b
    }'
done
