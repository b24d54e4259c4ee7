#!/usr/bin/env bash
# Each program started alone where the session gives no runtime folder (a root shell through su, say): Qt
# has nothing to complain of, and the folder the program takes in its place is the user's own and private. A
# folder the session gives is kept.
#   tst_startalone.sh <folder of the built programs>
set -euo pipefail
bin=$(realpath "$1")

scratch=$(mktemp -d)
pid=""
trap '[[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../common/script_checks.sh"

# start_alone <case> <program> <runtime folder or nothing> <sign> <command...>: starts the program from the
# scratch folder, its temporary folder there too, XDG_RUNTIME_DIR as given (unset for nothing), and waits for
# <command>, which succeeds once the program has made its application object; ends it then. Its output is in
# $scratch/<program>.err.
start_alone() {
    local name=$1 program=$2 given=$3 sign=$4
    shift 4
    local runtime=(-u XDG_RUNTIME_DIR)
    [[ -z $given ]] || runtime=("XDG_RUNTIME_DIR=$given")
    err="$scratch/$program.err"
    rm -rf "$scratch/tmp" && mkdir "$scratch/tmp"
    (cd "$scratch" && exec env "${runtime[@]}" TMPDIR="$scratch/tmp" QT_QPA_PLATFORM=offscreen \
        QT_LOGGING_RULES="quellan.feedback.debug=true" "$bin/$program" </dev/null >/dev/null 2>"$err") &
    pid=$!
    until_true "$sign ($name)" 60 "$@" || cat "$err" >&2
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    ! grep -F "QStandardPaths" "$err" >&2 || fail "$name: Qt complained of the runtime folder"
}

# The folder Qt would take in place of a missing one, which the programs take: the user's own, mode 0700.
private_folder() {
    local folder="$scratch/tmp/runtime-$(id -un)"
    [[ -d $folder && $(stat -c '%u %a' "$folder") == "$(id -u) 700" ]] || fail "$1: no private $folder"
}

assistant_lock() { compgen -G "$scratch/tmp/QuellanAssistant-*.lock" >/dev/null; }
feedback_window() { grep -q "settings file:" "$err"; }

start_alone "the assistant" QuellanAssistant "" "single-instance lock" assistant_lock
private_folder "the assistant"
start_alone "the feedback program" QuellanOpinara "" "feedback window" feedback_window
private_folder "the feedback program"
mkdir -m 0700 "$scratch/given"
start_alone "a runtime folder given" QuellanOpinara "$scratch/given" "feedback window" feedback_window
[[ ! -e "$scratch/tmp/runtime-$(id -un)" ]] || fail "a runtime folder given: another one was made"

((failures == 0)) && echo "PASS: started alone, the programs take a runtime folder without a complaint"
exit $((failures > 0))
