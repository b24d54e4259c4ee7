#!/usr/bin/env bash
# Builds the project as users get it and runs every benchmark, or those whose name holds a filter; each
# figure is printed with its target and its verdict, and a summary line per benchmark ends the run.
#   bench/run.sh [name-filter]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)"
filter=${1:-}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Where the session gives no runtime folder, the one the build has made for its own Qt programs and the tests.
[[ -n "${XDG_RUNTIME_DIR:-}" ]] || export XDG_RUNTIME_DIR="$root/build/runtime"

log="$root/build/bench/run.log"
: >"$log"
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
echo "What the benchmarks say besides their figures goes to $log."
cd build/bin
status=0
summary=()
for b in "$root"/build/bench/bench_*; do
    [[ -x "$b" ]] || continue
    name=$(basename "$b")
    [[ -z "$filter" || "$name" == *"$filter"* ]] || continue
    echo "=== $name ==="
    echo "=== $name" >>"$log"
    set +e
    "$b" 2>>"$log" | tee "$figures"
    code=${PIPESTATUS[0]}
    set -e
    met=$(grep -c ' met$' "$figures" || true)
    missed=$(grep -c ' MISSED$' "$figures" || true)
    if ((code == 0 && missed == 0)); then
        line="all $met figures met"
    elif ((missed > 0)); then
        line="$missed of $((met + missed)) figures MISSED"
    else
        line="ended with status $code after $met figures met: see $log"
    fi
    ((code == 0 && missed == 0)) || status=1
    summary+=("$(printf '%-16s %s' "$name" "$line")")
done
if ((${#summary[@]} == 0)); then
    echo "bench/run.sh: no benchmark's name holds \"$filter\"." >&2
    exit 1
fi
echo "=== summary ==="
printf '%s\n' "${summary[@]}"
exit $status
