#!/usr/bin/env bash
# Builds and renders the main window and its pages in English and Chinese against the simulated controller,
# into PNG files; --help says more.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

help() {
    cat <<'TEXT'
Usage: bash scripts/screenshots.sh [OUTPUT-FOLDER]

Renders the assistant's windows to PNG files without a display (Qt's off-screen platform): the main window
and each page, every tab of the basic configuration page and its dialogs, the engineering page's tabs, the
tools page, the update dialog's states and the window's states, in English and in Chinese, against the
simulated controller; and the feedback program's window (its form, a picture too large, the upload's three
displays, the settings' notices), from its screen test. It installs the Debian packages that are missing (scripts/deps.sh) and builds the
programs that render them into build/ first.

Options:
  -h, --help  show this text and end

Output: OUTPUT-FOLDER (from the current folder; build/screenshots in the repository unless given), made if
need be: the pictures, the feedback program's in its folder feedback/, and screenshots.log with what the programs said (the off-screen platform's notes, the
warnings of failures staged on purpose).
TEXT
}
script=scripts/screenshots.sh
source "$root/scripts/arguments.sh"
read_arguments "output folder" "$@"
# A folder given is taken from where the script was started.
out=$(realpath -m -- "${argument:-$root/build/screenshots}")
cd "$root"

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)" --target assistant_screenshots shot_engineeringpage shot_basicpage shot_toolspage shot_updatejob
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)" --target shot_windowstates tst_feedbackscreens
mkdir -p "$out/feedback"
# Where the session gives no runtime folder, the one the build has made for its own Qt programs.
[[ -n "${XDG_RUNTIME_DIR:-}" ]] || export XDG_RUNTIME_DIR="$root/build/runtime"
# What the programs say on the terminal is expected: the off-screen platform's notes on what it cannot do
# (window masks, size hints) and the warnings of the failures the windows are shown in (a port that does not
# open, a failed update check). It goes to a log; the terminal keeps the pictures' names.
log="$out/screenshots.log"
: >"$log"
echo "The programs' warnings, expected here (off-screen platform, failures staged on purpose), go to $log."
shot() {
    echo "=== $(basename "$1") ${2:-}" >>"$log"
    QT_QPA_PLATFORM=offscreen "$@" 2>>"$log" && return 0
    echo "$(basename "$1")${2:+ $2} failed; the end of $log:" >&2
    tail -n 20 "$log" >&2
    return 1
}
# Help pages, manuals and the icon are found relative to the current directory, as when run from build/bin.
cd build/bin
for lang in en zh; do
    shot "$root/build/tests/assistant_screenshots.d/assistant_screenshots" "$lang" "$out"
    shot "$root/build/tests/shot_engineeringpage" "$lang" "$out"
    shot "$root/build/tests/shot_basicpage" "$lang" "$out"
    shot "$root/build/tests/shot_toolspage" "$lang" "$out"
    shot "$root/build/tests/shot_updatejob" "$lang" "$out"
    shot "$root/build/tests/assistant_screenshots.d/shot_windowstates" "$lang" "$out"
done
# The feedback program's window, as its screen test renders it (into build/screens/feedback).
shot "$root/build/tests/tst_feedbackscreens/tst_feedbackscreens" >>"$log"
cp "$root"/build/screens/feedback/*.png "$out/feedback/"
echo "The pictures are in $out, the feedback program's in $out/feedback."
