#!/usr/bin/env bash
# The run command leaves nothing behind, however it ends: when the assistant dies, on Ctrl+C and when the
# script is killed, the folder with the simulator's port and log is gone and no program it started runs on,
# nor the feedback program the assistant opened. What the assistant opened for the user (the manual's
# viewer through Help) stays.
# Given a folder without the programs, or while an assistant of that folder runs, it says so before it
# starts anything.
#   tst_runscript.sh <scripts/run.sh> <folder of the built programs>
set -euo pipefail
run_script=$1
bin=$(realpath "$2")

# The script's temporary folder, and the assistant's: this run of the assistant meets no other.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

source "$(dirname "$0")/../common/script_checks.sh"

# The assistant that the process $1 started.
assistant_of() {
    local p stat ppid
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/exe" 2>/dev/null) == "$bin/QuellanAssistant" ]] || continue
        stat=$(cat "$p/stat" 2>/dev/null) || continue
        read -r _ ppid _ <<<"${stat##*) }"
        if [[ $ppid == "$1" ]]; then
            echo "${p#/proc/}"
            return 0
        fi
    done
    return 1
}

# Whether process $1 still runs (a zombie has ended).
running() {
    local state
    state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]
}

# started_by <assistant> <program...>: starts a program as the assistant $1 does, the feedback program on a
# click of its feedback button or the manual's viewer through Help: with the assistant's environment, in the
# assistant's folder, in a session of its own that the assistant's end does not reach; prints its process id.
started_by() {
    local app=$1 env=()
    shift
    mapfile -d '' env <"/proc/$app/environ"
    (
        cd "$bin"
        setsid env -i "${env[@]}" "$@" >/dev/null 2>&1 </dev/null &
        echo $!
    )
}

# Any process whose command line names $1 (given to grep in a file, so that grep's own does not).
running_in() {
    grep -aqsF -f <(printf '%s\n' "$1") /proc/[0-9]*/cmdline
}

# run_and_end <case> <expected status> <how the run ends: a command given the script's and the assistant's
# process ids> [what happens while the run is on: a command given the case's name]
run_and_end() {
    local name=$1 expected=$2 end=$3 during=${4:-}
    local out="$scratch/$name.out"
    # As a terminal starts a command: in a session of its own, so that Ctrl+C reaches its whole process group,
    # and with Ctrl+C's signal not ignored, as it is for a command this script starts in the background.
    TMPDIR="$scratch" env --default-signal=INT setsid bash "$run_script" --bin "$bin" >"$out" 2>&1 &
    local script=$!

    local run_dir="" app=""
    until_true "simulator ($name)" 60 grep -q "^Simulated controller on " "$out" || { cat "$out" >&2; exit 1; }
    run_dir=$(sed -n 's/^Simulated controller on \(.*\)\/quellan-sim, .*/\1/p' "$out")
    until_true "assistant ($name)" 60 assistant_of "$script" >/dev/null || { cat "$out" >&2; exit 1; }
    app=$(assistant_of "$script")
    [[ -L "$run_dir/quellan-sim" && -f "$run_dir/quellan-sim.log" ]] || fail "$name: no port or log in $run_dir"
    running_in "$run_dir" || fail "$name: no simulator running"
    local feedback viewer
    feedback=$(started_by "$app" ./QuellanOpinara)
    # The manual's viewer stands in for any program that is not the run's.
    viewer=$(started_by "$app" sleep 600)
    until_true "feedback program ($name)" 60 running "$feedback" || { cat "$out" >&2; exit 1; }
    [[ -z "$during" ]] || $during "$name"

    $end "$script" "$app"
    local status=0
    wait "$script" || status=$?

    [[ $status == "$expected" ]] || fail "$name: the script ended with $status, not $expected"
    [[ ! -e "$run_dir" ]] || fail "$name: $run_dir is left"
    ! running_in "$run_dir" || fail "$name: a program on $run_dir still runs"
    ! kill -0 "$app" 2>/dev/null || fail "$name: the assistant still runs"
    if running "$feedback"; then
        fail "$name: the feedback program the assistant started still runs"
        kill -KILL "$feedback"
    fi
    if running "$viewer"; then
        kill -KILL "$viewer"
    else
        fail "$name: the program the assistant opened for the user was ended"
    fi
    if ((failures)); then cat "$out" >&2; fi
}

# While an assistant runs, a second run looks first: it starts and makes nothing, and says why.
second_run() {
    local name=$1 out="$scratch/second.out" status=0 before after
    before=$(find "$scratch" -mindepth 1 -maxdepth 1 -name 'quellan-run.*' | wc -l)
    # One that starts an assistant all the same would wait on its notice: stopped by the time-out.
    TMPDIR="$scratch" timeout 10 bash "$run_script" --bin "$bin" >"$out" 2>&1 </dev/null || status=$?
    after=$(find "$scratch" -mindepth 1 -maxdepth 1 -name 'quellan-run.*' | wc -l)
    [[ $status == 1 ]] || fail "$name, a second run: the script ended with $status, not 1"
    grep -q "^run.sh: the assistant of $bin runs already (process [0-9]*)" "$out" \
        || fail "$name, a second run: no line that says an assistant runs"
    ! grep -q "^Simulated controller on " "$out" || fail "$name, a second run: the simulator was started"
    [[ $before == "$after" ]] || fail "$name, a second run: it made a run folder"
    if ((failures)); then cat "$out" >&2; fi
}

# wrong_bin <case> <folder given to --bin> <the line that says what is wrong>: the script looks for its
# programs before it starts or makes anything, says what is missing, and ends with status 1; so it does when
# the simulator does not start, before the assistant.
wrong_bin() {
    local name=$1 dir=$2 expected=$3
    local out="$scratch/$name.out" status=0
    TMPDIR="$scratch" bash "$run_script" --bin "$dir" >"$out" 2>&1 || status=$?
    [[ $status == 1 ]] || fail "$name: the script ended with $status, not 1"
    grep -qxF -- "$expected" "$out" || fail "$name: no line \"$expected\""
    ! grep -q "^Simulated controller on " "$out" || fail "$name: the simulator was started"
    if ((failures)); then cat "$out" >&2; fi
}

assistant_dies() { kill -KILL "$2"; }
ctrl_c() { kill -INT -- "-$1"; }
killed() { kill -TERM "$1"; }

mkdir "$scratch/empty"
wrong_bin "an empty folder" "$scratch/empty" \
    "run.sh: $(realpath "$scratch/empty") holds no QuellanSim and no QuellanAssistant."
wrong_bin "no folder" "$scratch/none" "run.sh: $(realpath -m "$scratch/none") is no folder."
# A simulator that ends at once (it refuses its port, say): the script says so and starts no assistant.
mkdir "$scratch/broken"
ln -s "$bin/QuellanAssistant" "$scratch/broken/QuellanAssistant"
printf '#!/bin/sh\necho "QuellanSim: it cannot start" >&2\nexit 1\n' >"$scratch/broken/QuellanSim"
chmod +x "$scratch/broken/QuellanSim"
wrong_bin "a simulator that does not start" "$scratch/broken" \
    "run.sh: the simulated controller did not start; what it said:"
run_and_end "the assistant dies" 137 assistant_dies
run_and_end "Ctrl+C" 130 ctrl_c
run_and_end "the script is killed" 143 killed second_run
# Nothing of any run is left in the temporary folder (a run stopped before it began makes none) but the
# assistant's own lock, which a killed assistant cannot remove (the next start finds its holder gone).
leftover=$(find "$scratch" -mindepth 1 -maxdepth 1 -name 'quellan-run.*')
[[ -z "$leftover" ]] || fail "left: $leftover"
((failures == 0)) && echo "PASS: nothing left, however the run ended"
exit $((failures > 0))
