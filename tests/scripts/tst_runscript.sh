#!/usr/bin/env bash
# The run command leaves nothing behind, however it ends: when the assistant dies, on Ctrl+C and when the
# script is killed, the folder with the simulator's port and log is gone and no program it started runs on,
# nor the feedback program the assistant opened. What the assistant opened for the user (the manual's
# viewer through Help) stays. On a virtual display the programs end before the display, so that none of them
# dies of it. After kill -9 of the script, what stays is what scripts/README.md says, found and ended as it says.
# Given a folder without the programs, or while an assistant of that folder runs, it says so before it
# starts anything.
#   tst_runscript.sh <scripts/run.sh> <folder of the built programs>
set -euo pipefail
run_script=$1
bin=$(realpath "$2")

# The script's temporary folder, and the assistant's: this run of the assistant meets no other.
scratch=$(mktemp -d)
# Whatever a failure left running: every program of the test's runs has the scratch folder as its TMPDIR. Left,
# they would hold the test's output open until its time-out.
mop_up() {
    local file pid pids=()
    for file in $(grep -lsxzF "TMPDIR=$scratch" /proc/[0-9]*/environ); do
        pid=${file#/proc/}
        pids+=("${pid%/environ}")
    done
    ((${#pids[@]} == 0)) || kill -KILL "${pids[@]}" 2>/dev/null || true
}
trap 'mop_up; rm -rf "$scratch"' EXIT

source "$(dirname "$0")/../common/script_checks.sh"

readme=$(dirname "$run_script")/README.md
programs=$(dirname "$run_script")/run-programs.sh

# Prints the process ids of the process group $1, or fails when none runs (a zombie has ended).
group_members() {
    local p stat state pgrp found=1
    for p in /proc/[0-9]*; do
        read -r stat 2>/dev/null <"$p/stat" || continue
        read -r state _ pgrp _ <<<"${stat##*) }"
        [[ $pgrp == "$1" && $state != Z ]] || continue
        echo "${p#/proc/}"
        found=0
    done
    return $found
}

# The assistant in the process group $1.
assistant_of() {
    local p
    for p in $(group_members "$1"); do
        [[ $(readlink "/proc/$p/exe" 2>/dev/null) == "$bin/QuellanAssistant" ]] && { echo "$p"; return 0; }
    done
    return 1
}

# Whether process $1 still runs (a zombie has ended).
running() {
    local state
    state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]
}

# Whether process $1 runs the program file $2.
runs_program() {
    [[ $(readlink "/proc/$1/exe" 2>/dev/null) == "$2" ]]
}

# started_by <assistant> <output> <program...>: starts a program as the assistant $1 does, the feedback program
# on a click of its feedback button or the manual's viewer through Help: with the assistant's environment (its
# display among it), in the assistant's folder, in a session of its own that the assistant's end does not
# reach, its output to the file <output>; prints its process id.
started_by() {
    local app=$1 output=$2 env=()
    shift 2
    mapfile -d '' env <"/proc/$app/environ"
    (
        cd "$bin"
        setsid env -i "${env[@]}" "$@" >"$output" 2>&1 </dev/null &
        echo $!
    )
}

# Any process whose command line names $1 (given to grep in a file, so that grep's own does not).
running_in() {
    grep -aqsF -f <(printf '%s\n' "$1") /proc/[0-9]*/cmdline
}

# start_run <case>: starts the script as a terminal starts a command, on the virtual display when `virtual`
# is 1, then the feedback program and a viewer from its assistant. Sets script, out, run_dir, sim, group, app,
# feedback and viewer, from what the script printed.
start_run() {
    local name=$1
    out="$scratch/$name.out"
    # In a session of its own, so that Ctrl+C reaches its whole process group, and with Ctrl+C's signal not
    # ignored, as it is for a command this script starts in the background. Without a display it starts the
    # assistant on a virtual one.
    local display=()
    if [[ ${virtual:-0} == 1 ]]; then
        display=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
        # In the sanitizer build: Qt's X11 platform loads its keymap through libxkbcommon-x11, whose strndup
        # of an atom name at the end of a reply is refused under strict string checks; the programs start
        # with the default checks there.
        [[ -z ${ASAN_OPTIONS:-} ]] || display+=("ASAN_OPTIONS=${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}")
    fi
    TMPDIR="$scratch" env --default-signal=INT "${display[@]}" setsid bash "$run_script" --bin "$bin" >"$out" 2>&1 &
    script=$!

    until_true "assistant ($name)" 60 grep -q "^The assistant: process group " "$out" || { cat "$out" >&2; exit 1; }
    run_dir=$(sed -n "s/^This run's folder: \(.*\) (the script: process $script)\.$/\1/p" "$out")
    sim=$(sed -n 's/^The simulator: process \([0-9]*\); its log: .*/\1/p' "$out")
    group=$(sed -n 's/^The assistant: process group \([0-9]*\)[,.].*/\1/p' "$out")
    [[ -n $run_dir && -n $sim && -n $group ]] || { fail "$name: the folder or a process id not printed"; cat "$out" >&2; exit 1; }
    grep -qxF "Simulated controller on $run_dir/quellan-sim, listed first and chosen in the assistant's port list: press Connect." \
        "$out" || fail "$name: the simulator's port not named"
    until_true "assistant ($name)" 60 assistant_of "$group" >/dev/null || { cat "$out" >&2; exit 1; }
    app=$(assistant_of "$group")
    [[ -L "$run_dir/quellan-sim" && -f "$run_dir/quellan-sim.log" ]] || fail "$name: no port or log in $run_dir"
    [[ $(readlink "/proc/$sim/exe") == "$bin/QuellanSim" ]] || fail "$name: process $sim is no simulator"
    feedback=$(started_by "$app" "$scratch/$name.feedback" ./QuellanOpinara)
    # The manual's viewer stands in for any program that is not the run's.
    viewer=$(started_by "$app" /dev/null sleep 600)
    # Until it has replaced the launcher (setsid, then env) with itself, nothing tells it from any other
    # program the assistant starts: the run's end would rightly leave it.
    until_true "feedback program ($name)" 60 runs_program "$feedback" "$bin/QuellanOpinara" \
        || { cat "$out" >&2; exit 1; }
    # On the virtual display, it is connected to it (its first socket) before the run ends.
    if [[ ${virtual:-0} == 1 ]]; then
        until_true "feedback program on the display ($name)" 60 eval 'ls -l "/proc/$feedback/fd" 2>/dev/null | grep -q "socket:"' \
            || { cat "$out" >&2; exit 1; }
    fi
}

# no_display_error <case>: neither the script nor the feedback program said that its display went first.
no_display_error() {
    ! grep -h "X11 connection broke\|could not connect to display" "$out" "$scratch/$1.feedback" \
        || fail "$1: a program lost its display before it ended"
}

# run_and_end <case> <expected status> <how the run ends: a command given the script's and the assistant's
# process ids> [what happens while the run is on: a command given the case's name]
run_and_end() {
    local name=$1 expected=$2 end=$3 during=${4:-}
    start_run "$name"
    [[ -z "$during" ]] || $during "$name"

    $end "$script" "$app"
    local status=0
    wait "$script" || status=$?

    [[ $status == "$expected" ]] || fail "$name: the script ended with $status, not $expected"
    [[ ! -e "$run_dir" ]] || fail "$name: $run_dir is left"
    ! running_in "$run_dir" || fail "$name: a program on $run_dir still runs"
    ! group_members "$group" >/dev/null || fail "$name: the assistant or its display still runs"
    if running "$feedback"; then
        fail "$name: the feedback program the assistant started still runs"
        kill -KILL "$feedback"
    fi
    no_display_error "$name"
    if running "$viewer"; then
        kill -KILL "$viewer"
    else
        fail "$name: the program the assistant opened for the user was ended"
    fi
    if ((failures)); then cat "$out" >&2; fi
}

# Ctrl+C while the assistant has the simulator's port open: the simulator ends after the assistant, so the
# assistant never finds its port gone under it ("serial port failed"). A stand-in for the connected assistant
# holds the port open, as the assistant does after Connect, and says so when the port fails under it.
ctrl_c_while_connected() {
    local name="Ctrl+C while connected" dir="$scratch/connected" status=0
    out="$scratch/connected.out"
    mkdir "$dir"
    ln -s "$bin/QuellanSim" "$dir/QuellanSim"
    cat >"$dir/QuellanAssistant" <<'STAND_IN'
#!/usr/bin/env python3
import os, signal, sys
signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
port = os.open(os.environ["QUELLAN_EXTRA_PORTS"].split(":")[0], os.O_RDWR | os.O_NOCTTY)
print("stand-in: port open", flush=True)
try:
    while os.read(port, 4096):
        pass
except OSError:
    pass
print("quellan.link: serial port failed", file=sys.stderr, flush=True)
STAND_IN
    chmod +x "$dir/QuellanAssistant"
    TMPDIR="$scratch" env --default-signal=INT setsid bash "$run_script" --bin "$dir" >"$out" 2>&1 &
    script=$!
    until_true "port opened ($name)" 60 grep -q "^stand-in: port open" "$out" || { cat "$out" >&2; return 0; }
    run_dir=$(sed -n "s/^This run's folder: \(.*\) (the script: process $script)\.$/\1/p" "$out")
    kill -INT -- "-$script"
    wait "$script" || status=$?
    [[ $status == 130 ]] || fail "$name: the script ended with $status, not 130"
    ! grep -q "serial port failed" "$out" || fail "$name: the assistant found its port gone before it ended"
    [[ -n $run_dir && ! -e $run_dir ]] || fail "$name: the run's folder is left, or was not named"
    ! running_in "$run_dir" || fail "$name: a program on $run_dir still runs"
    if ((failures)); then cat "$out" >&2; fi
}

# After kill -9 of the script, the README's way: what it says stays does, the commands it gives find and end
# them, and nothing is left then.
after_kill_9() {
    local name="kill -9"
    local flat
    flat=$(tr -s ' \n' '  ' <"$readme")
    local said
    for said in "the feedback program \`QuellanOpinara\` if it was open, and the run's folder stay" \
        "\`This run's folder: /tmp/quellan-run.XXXXXX\`" "\`The simulator: process <pid>\`" \
        "\`The assistant: process group <group>\`" "bash scripts/run-programs.sh /tmp/quellan-run.XXXXXX" \
        "End the feedback program with \`kill <pid>\` first, then the assistant with its display with \`kill -- -<group>\` and the simulator with \`kill <pid>\`"; do
        [[ $flat == *"$said"* ]] || fail "$name: the README no longer says: $said"
    done

    virtual=1 start_run "$name"
    kill -KILL "$script"
    wait "$script" 2>/dev/null || true
    [[ -L "$run_dir/quellan-sim" ]] || fail "$name: the folder or the simulator's port did not stay"
    running "$sim" || fail "$name: the simulator did not stay"
    running "$app" || fail "$name: the assistant did not stay"
    running "$feedback" || fail "$name: the feedback program did not stay"

    # The README's listing: each program by its process id, name and group, and nothing on standard error.
    local listed status=0 program
    listed=$(bash "$programs" "$run_dir/" 2>"$scratch/programs.err") || status=$?
    [[ $status == 0 ]] || fail "$name: run-programs.sh ended with $status, not 0"
    for program in "$sim QuellanSim group $sim" "$app QuellanAssistant group $group" \
        "$feedback QuellanOpinara group $feedback" "$viewer sleep group $viewer"; do
        grep -qxF "$program" <<<"$listed" || fail "$name: run-programs.sh does not list \"$program\""
    done
    grep -qE "^[0-9]+ Xvfb group $group\$" <<<"$listed" || fail "$name: run-programs.sh does not list the display"
    kill "$feedback"
    until_true "end of the feedback program ($name)" 30 eval '! running "$feedback"'
    kill -- "-$group"
    until_true "end of the assistant and its display ($name)" 30 eval '! group_members "$group" >/dev/null'
    kill "$sim"
    until_true "end of the simulator ($name)" 30 eval '! running "$sim"'
    [[ ! -L "$run_dir/quellan-sim" ]] || fail "$name: the simulator did not remove its port's link"
    rm -r "$run_dir"
    ! running_in "$run_dir" || fail "$name: a program on $run_dir still runs"
    # Only the viewer is left; once it has gone, the listing is empty and says so by its status.
    listed=$(bash "$programs" "$run_dir" 2>>"$scratch/programs.err") || true
    [[ $listed == "$viewer sleep group $viewer" ]] || fail "$name: run-programs.sh lists \"$listed\", not the viewer alone"
    kill -KILL "$viewer"
    until_true "end of the viewer ($name)" 30 eval '! running "$viewer"'
    status=0
    listed=$(bash "$programs" "$run_dir" 2>>"$scratch/programs.err") || status=$?
    [[ $status == 1 && -z $listed ]] || fail "$name: run-programs.sh ended with $status and \"$listed\" where none runs"
    [[ ! -s "$scratch/programs.err" ]] || fail "$name: run-programs.sh said $(cat "$scratch/programs.err")"
    no_display_error "$name"
    # What a failure above left.
    kill -KILL "$viewer" "$feedback" "$sim" 2>/dev/null || true
    kill -KILL -- "-$group" 2>/dev/null || true
    if ((failures)); then cat "$out" >&2; fi
}

# While an assistant runs, a second run looks first: it starts and makes nothing, and says why.
second_run() {
    local name=$1 out="$scratch/second.out" status=0 before after
    before=$(find "$scratch" -mindepth 1 -maxdepth 1 -name 'quellan-run.*' | wc -l)
    # One that starts an assistant all the same would wait on its notice: stopped by the time-out.
    TMPDIR="$scratch" timeout 60 bash "$run_script" --bin "$bin" >"$out" 2>&1 </dev/null || status=$?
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

assistant_dies() { kill -KILL "$2" || fail "the assistant had ended before"; }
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
ctrl_c_while_connected
run_and_end "the script is killed" 143 killed second_run
virtual=1 run_and_end "the assistant dies, on a virtual display" 137 assistant_dies
virtual=1 run_and_end "Ctrl+C, on a virtual display" 130 ctrl_c
after_kill_9
# Nothing of any run is left in the temporary folder (a run stopped before it began makes none) but the
# assistant's own lock, which a killed assistant cannot remove (the next start finds its holder gone).
leftover=$(find "$scratch" -mindepth 1 -maxdepth 1 -name 'quellan-run.*')
[[ -z "$leftover" ]] || fail "left: $leftover"
((failures == 0)) && echo "PASS: nothing left, however the run ended"
exit $((failures > 0))
