# Sourced by the *_callgrind.sh scripts: runs a paint benchmark's --callgrind mode under valgrind and
# fills the associative array `per` with each case's instructions per run.
# Usage: callgrind_counts PROGRAM RUNS CASE...   (every named case must have a count)
callgrind_counts() {
    local program=$1 runs=$2
    shift 2
    command -v valgrind >/dev/null || { echo "callgrind: valgrind is missing (apt-get install valgrind)"; exit 0; }
    [ -x "$program" ] || { echo "callgrind: $program is not built"; exit 1; }
    local work
    work=$(mktemp -d)
    # Each case dumps its own counts (a client request names it); what runs before and after is dropped.
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$program" --callgrind="$runs" \
        >"$work/log" 2>&1 || { cat "$work/log"; rm -rf "$work"; exit 1; }
    local dump name total
    for dump in "$work"/cg.out.*; do
        name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
        total=$(sed -n 's/^summary: //p' "$dump" | awk '{print $1}')
        [ -n "$name" ] && [ -n "$total" ] && per[$name]=$((total / runs))
    done
    for name in "$@"; do
        [ -n "${per[$name]:-}" ] || { echo "callgrind: no count for $name"; cat "$work/log"; rm -rf "$work"; exit 1; }
    done
    rm -rf "$work"
}
