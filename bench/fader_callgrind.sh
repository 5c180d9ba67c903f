#!/usr/bin/env bash
# Instruction counts of the fader's paints under callgrind, which repeat exactly from run to run: a
# change of Value and its paint beside a paint that rebuilds the base layer, the head and the composed
# picture, and the baseline every paint ends with, one copy of a picture the fader's size.
# Usage: bench/fader_callgrind.sh [BUILD_DIR] [PAINTS]   (defaults: ../build-bench, 100)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
build=${1:-$HERE/../build-bench}
paints=${2:-100}
program=$build/bench/bench_fader
command -v valgrind >/dev/null || { echo "fader_callgrind: valgrind is missing (apt-get install valgrind)"; exit 0; }
[ -x "$program" ] || { echo "fader_callgrind: $program is not built"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each case dumps its own counts (a client request names it); what runs before and after is dropped.
valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$program" --callgrind="$paints" \
    >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }

declare -A per
for dump in "$work"/cg.out.*; do
    name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
    total=$(sed -n 's/^summary: //p' "$dump" | awk '{print $1}')
    [ -n "$name" ] && [ -n "$total" ] && per[$name]=$((total / paints))
done
for name in copy fader-value fader-rebuild; do
    [ -n "${per[$name]:-}" ] || { echo "fader_callgrind: no count for $name"; cat "$work/log"; exit 1; }
done

printf "Instructions per paint (callgrind, %d paints each):\n" "$paints"
printf "  %-16s %10d  one copy of the fader's picture (baseline)\n" copy "${per[copy]}"
printf "  %-16s %10d  TGFader, a new Value and its paint\n" fader-value "${per[fader-value]}"
printf "  %-16s %10d  TGFader, a paint rebuilding base, head and picture\n" fader-rebuild "${per[fader-rebuild]}"
awk -v v="${per[fader-value]}" -v r="${per[fader-rebuild]}" -v b="${per[copy]}" 'BEGIN {
    printf "value / rebuild = %.3f (target: at most 0.25)\n", v / r
    printf "value / copy = %.1f, rebuild / copy = %.1f\n", v / b, r / b
}'
