#!/usr/bin/env bash
# Instruction counts of the controls' paints under callgrind, which repeat exactly from run to run:
# a TClassic in its plain state drawn from its cache beside the same picture composed anew, a TLabel3D,
# and the baseline every paint ends with, one copy of a 75x25 picture.
# Usage: bench/controls_callgrind.sh [BUILD_DIR] [PAINTS]   (defaults: ../build-bench, 100)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/callgrind_counts.sh"
build=${1:-$HERE/../build-bench}
paints=${2:-100}
declare -A per
callgrind_counts "$build/bench/bench_controls" "$paints" copy classic-cached classic-composing label3d

printf "Instructions per paint (callgrind, %d paints each):\n" "$paints"
printf "  %-20s %10d  one copy of a 75x25 picture (baseline)\n" copy "${per[copy]}"
printf "  %-20s %10d  TClassic, plain, from the cache\n" classic-cached "${per[classic-cached]}"
printf "  %-20s %10d  TClassic, plain, composed anew\n" classic-composing "${per[classic-composing]}"
printf "  %-20s %10d  TLabel3D, 120x24\n" label3d "${per[label3d]}"
awk -v c="${per[classic-cached]}" -v n="${per[classic-composing]}" -v l="${per[label3d]}" -v b="${per[copy]}" 'BEGIN {
    printf "cached / composing = %.3f (target: at most 0.25)\n", c / n
    printf "cached / copy = %.1f, composing / copy = %.1f, label / copy = %.1f\n", c / b, n / b, l / b
}'
