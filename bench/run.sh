#!/usr/bin/env bash
# Builds the project as users get it and runs every benchmark; each prints its own figures and targets.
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
cd build/bin
status=0
for b in "$root"/build/bench/bench_*; do
    [[ -x "$b" ]] || continue
    name=$(basename "$b")
    [[ -z "$filter" || "$name" == *"$filter"* ]] || continue
    echo "=== $name ==="
    "$b" || status=1
done
exit $status
