#!/usr/bin/env bash
# The fuzz targets (fuzz/*.cpp), built with clang and libFuzzer into build-fuzz/.
#   fuzz/run.sh replay           runs every seed corpus through its target once (a regression check)
#   fuzz/run.sh fuzz SECONDS     fuzzes each target that long; new inputs go to build-fuzz/corpus/,
#                                a crash to build-fuzz/artifacts/ (copy it into fuzz/corpus/ once fixed)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-fuzz"
TARGETS=(profile_read profile_write conversions edit_mask form_files)

usage() {
    echo "usage: fuzz/run.sh replay | fuzz SECONDS" >&2
    exit 2
}

build() {
    cmake -S "$ROOT/fuzz" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build "$BUILD"
}

# Leaks are not findings here: the targets keep a static scratch file for the whole run.
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1

case "${1:-}" in
replay)
    build
    for t in "${TARGETS[@]}"; do
        echo "== replay $t"
        if ! out=$("$BUILD/fuzz_$t" -runs=0 -artifact_prefix="$BUILD/" "$ROOT/fuzz/corpus/$t" 2>&1); then
            echo "$out"
            exit 1
        fi
        echo "$out" | tail -n 1
    done
    echo "Every corpus replays."
    ;;
fuzz)
    seconds=${2:-}
    [[ "$seconds" =~ ^[0-9]+$ ]] || usage
    build
    mkdir -p "$BUILD/artifacts"
    failed=
    for t in "${TARGETS[@]}"; do
        echo "== fuzz $t for $seconds s"
        mkdir -p "$BUILD/corpus/$t"
        rm -f "$BUILD/artifacts/$t-"* # a finding shows again while it is not fixed
        log="$BUILD/fuzz_$t.log"
        status=0
        dict=()
        [ -f "$ROOT/fuzz/$t.dict" ] && dict=(-dict="$ROOT/fuzz/$t.dict")
        "$BUILD/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/$t-" \
            -max_len=4096 "${dict[@]}" "$BUILD/corpus/$t" "$ROOT/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
        grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)' "$log" || true
        if ls "$BUILD/artifacts/$t-"* >/dev/null 2>&1; then
            echo "$t: findings in $BUILD/artifacts/" >&2
            failed=1
        elif [ "$status" -ne 0 ]; then
            # Killed, out of memory before it could write, or never started: no input to replay, but
            # the run did not cover what it was asked to.
            tail -n 20 "$log" >&2
            echo "$t: stopped with status $status and left no input behind; the whole output is in $log" >&2
            failed=1
        fi
    done
    [ -z "$failed" ] || exit 1
    echo "No findings."
    ;;
*)
    usage
    ;;
esac
