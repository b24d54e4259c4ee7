#!/usr/bin/env bash
# Builds the project as users get it and runs every benchmark, or those whose name holds a filter; each
# figure is printed with its target and its verdict, and a summary line per benchmark ends the run.
# --help says more.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

help() {
    cat <<'TEXT'
Usage: bash bench/run.sh [NAME-FILTER]

Runs the benchmarks (build/bench/bench_*), or those whose name holds NAME-FILTER (link, flash, startup,
download, pictures), and prints each figure with its target and one verdict, "met" or "MISSED", then one
summary line per benchmark. It installs the Debian packages that are missing (scripts/deps.sh) and builds build/ as users
get it first. All of them take some 5 minutes; bench_flash alone nearly 3, and shows its progress meanwhile.
It ends with status 0 when every figure met its target; a filter that no benchmark's name holds is refused
(status 2) before anything is installed or built.

Options:
  -h, --help  show this text and end

Output: the figures on the terminal. What the programs say besides (Qt's notes on what the off-screen
platform cannot do, such as "This plugin does not support setting window masks") goes to
build/bench/run.log, made anew by each run.
TEXT
}
script=bench/run.sh
source scripts/arguments.sh
read_arguments "name filter" "$@"
filter=$argument
# The benchmarks there are, as the build names them (quellan_add_bench in bench/*/CMakeLists.txt): a filter
# that names none of them is refused before anything is installed, built or emptied.
# The names are matched as the run below matches them, each whole name against the whole filter (grep would
# take a filter with a line break for two filters, each of which may match).
benchmarks=$(sed -n 's/^[[:space:]]*quellan_add_bench([[:space:]]*\(bench_[A-Za-z0-9_]*\).*/\1/p' bench/*/CMakeLists.txt | sort)
if [[ -n "$filter" ]]; then
    matched=0
    for name in $benchmarks; do [[ $name != *"$filter"* ]] || matched=1; done
    ((matched)) || usage_error "no benchmark's name holds \"$filter\"; the benchmarks are $(echo $benchmarks | sed 's/ /, /g')."
fi

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)"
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
    echo "bench/run.sh: the build made no benchmark whose name holds \"$filter\" in build/bench." >&2
    exit 1
fi
echo "=== summary ==="
printf '%s\n' "${summary[@]}"
exit $status
