#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite twice:
# once as built for users, once with AddressSanitizer and UndefinedBehaviorSanitizer; --help says more.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

help() {
    cat <<'TEXT'
Usage: bash scripts/test.sh

Runs every test. It installs the Debian packages that are missing (scripts/deps.sh, as root or through
sudo), builds everything twice, as built for users and with the Address and UndefinedBehavior sanitizers, and
runs CTest in both, one build after the other. It ends with status 0 when every test passed in both. The
continuous integration runs it through .ci/run, which hands on its arguments (it gives none).

Options:
  -h, --help  show this text and end

One build's tests alone, the build made or brought up to date by the first command:
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build build
  ctest --test-dir build --parallel "$(nproc)" --timeout 300 --output-on-failure
and with the sanitizers:
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELLAN_SANITIZE=ON -DQUELLAN_BUILD_BENCH=OFF
  cmake --build build-asan
  ctest --test-dir build-asan --parallel "$(nproc)" --timeout 300 --output-on-failure
One test, or a few, by name: ctest --test-dir build -R <name> --output-on-failure

Output: the builds build/ and build-asan/ (about 3 GB together), each with its build log build.log and
CTest's record in Testing/.
TEXT
}
# No arguments, as .ci/run gives it, runs everything; --help is the only option.
script=scripts/test.sh
source scripts/arguments.sh
read_arguments "" "$@"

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
