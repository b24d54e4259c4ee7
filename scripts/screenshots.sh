#!/usr/bin/env bash
# Builds and renders the main window and its pages in English and Chinese against the simulated controller:
#   scripts/screenshots.sh [output dir]      (default build/screenshots)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)" --target assistant_screenshots shot_engineeringpage shot_basicpage shot_toolspage shot_updatejob
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)" --target shot_windowstates
out=$(realpath -m "${1:-build/screenshots}")
mkdir -p "$out"
# Where the session gives no runtime folder, the one the build has made for its own Qt programs.
[[ -n "${XDG_RUNTIME_DIR:-}" ]] || export XDG_RUNTIME_DIR="$root/build/runtime"
# Help pages, manuals and the icon are found relative to the current directory, as when run from build/bin.
cd build/bin
for lang in en zh; do
    QT_QPA_PLATFORM=offscreen "$root/build/tests/assistant_screenshots.d/assistant_screenshots" "$lang" "$out"
    QT_QPA_PLATFORM=offscreen "$root/build/tests/shot_engineeringpage" "$lang" "$out"
    QT_QPA_PLATFORM=offscreen "$root/build/tests/shot_basicpage" "$lang" "$out"
    QT_QPA_PLATFORM=offscreen "$root/build/tests/shot_toolspage" "$lang" "$out"
    QT_QPA_PLATFORM=offscreen "$root/build/tests/shot_updatejob" "$lang" "$out"
    QT_QPA_PLATFORM=offscreen "$root/build/tests/assistant_screenshots.d/shot_windowstates" "$lang" "$out"
done
