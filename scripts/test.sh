#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite twice:
# once as built for users, once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
export CTEST_OUTPUT_ON_FAILURE=1

run_suite() {
    local dir=$1; shift
    echo "=== build $dir ==="
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs" 2>&1 | tee "$dir/build.log"
    # Every Qt program the build starts has a runtime folder (cmake/QuellanHelpers.cmake); Qt's complaint
    # about a missing one means a build step that starts it some other way.
    if grep -E "QStandardPaths: .*(XDG_RUNTIME_DIR|runtime directory)" "$dir/build.log"; then
        echo "A build step ran a Qt program without a runtime folder (see $dir/build.log)." >&2
        exit 1
    fi
    echo "=== test $dir ==="
    ctest --test-dir "$dir" --parallel "$jobs" --timeout 300 --output-on-failure
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DQUELLAN_SANITIZE=ON -DQUELLAN_BUILD_BENCH=OFF
echo "=== all tests passed in both builds ==="
