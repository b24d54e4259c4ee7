#!/usr/bin/env bash
# Installs what is missing, builds, starts the simulated controller and then the assistant; --help says more.
# The simulator's port and log lie in a folder of this run's own, which goes when the script ends, however it
# ends (the assistant closed or crashed, Ctrl+C, a kill), together with the programs it started and the
# feedback program the assistant opened.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

help() {
    cat <<TEXT
Usage: bash scripts/run.sh [--no-sim] [--bin DIR]

Starts the Quellan-M Assistant against a simulated flight controller. Without --bin it first installs the
Debian packages that are missing (scripts/deps.sh, as root or through sudo) and builds every target into
build/: the first time some 570 steps, up to 20 minutes on a busy machine, before any window appears. Then it
starts the simulated controller on a pseudo-terminal and the assistant in build/bin, with the simulator's
port listed first and chosen in the port list: press Connect. Without a display the assistant runs on a
virtual one (xvfb-run), where its window cannot be seen. The run ends when the assistant is closed, on
Ctrl+C, or when the script is killed.

Options:
  --no-sim    start no simulated controller: for a real controller on a serial adapter
  --bin DIR   start the programs already built in DIR (such as build/bin): nothing is installed or built
  -h, --help  show this text and end

Output: the build in build/ (without --bin). The simulator's port quellan-sim and its log quellan-sim.log lie
in a folder of the run's own, ${TMPDIR:-/tmp}/quellan-run.XXXXXX, which goes when the run ends, with the
simulator, the assistant and a feedback program opened from it. Programs the assistant opened for you (the
manual's viewer, the updater) stay. At the start it prints the folder, the simulator's process id and the
assistant's process group: should the script be ended by kill -9, scripts/README.md says how to end what stays.
Environment: QUELLAN_EXTRA_PORTS, colon-separated paths, adds ports to the assistant's list.
TEXT
}
script=scripts/run.sh
source "$root/scripts/arguments.sh"
with_sim=1
bin=""
while (($#)); do
    case "$1" in
        -h|--help) help; exit 0 ;;
        --no-sim) with_sim=0 ;;
        --bin) (($# > 1)) || usage_error "--bin needs a folder, such as build/bin"; bin=$(realpath -m -- "$2"); shift ;;
        -*) usage_error "unknown option: $1" ;;
        *) usage_error "unexpected argument: $1" ;;
    esac
    shift
done

# Whether process $1 still runs (a zombie has ended; its parent may not be this script).
running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat%% *} != Z ]]
}
# Prints the process id of an assistant of the folder $1 that runs already. The assistant tells it itself: the
# running one holds a lock file in the temporary folder named after the program's path and the user
# (app/SingleInstance.cpp), the holder's process id on its first line, and a second start only shows a notice.
assistant_running() {
    local program key lock pid exe
    program=$(realpath -e -- "$1/QuellanAssistant" 2>/dev/null) || return 1
    key=$(printf '%s' "$program" | sha1sum)
    lock="${TMPDIR:-/tmp}/QuellanAssistant-${key:0:16}-$(id -u).lock"
    read -r pid 2>/dev/null <"$lock" || return 1
    [[ $pid =~ ^[0-9]+$ ]] && running "$pid" || return 1
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || return 1
    [[ ${exe% (deleted)} == "$program" ]] || return 1
    echo "$pid"
}
# Looks before anything is started (and, when it builds, before the build too): a second run would start a
# simulator and an assistant that only shows its notice.
refuse_second_run() {
    local pid
    pid=$(assistant_running "$1") || return 0
    echo "run.sh: the assistant of $1 runs already (process $pid), and only one runs at a time: nothing was started." >&2
    echo "Use that window, or close it (or end it: kill $pid) and start the run again." >&2
    exit 1
}

if [[ -z "$bin" ]]; then
    refuse_second_run "$root/build/bin"
    bash scripts/deps.sh
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)"
    bin="$root/build/bin"
fi

# The programs this run starts, looked for before anything is started.
needed=(QuellanAssistant)
if ((with_sim)); then needed=(QuellanSim "${needed[@]}"); fi
missing=()
for program in "${needed[@]}"; do [[ -x "$bin/$program" ]] || missing+=("$program"); done
if ((${#missing[@]})); then
    if [[ -d "$bin" ]]; then
        what=$(printf ' and no %s' "${missing[@]}")
        echo "run.sh: $bin holds no ${what# and no }." >&2
    else
        echo "run.sh: $bin is no folder." >&2
    fi
    echo "Give --bin the folder the build puts the programs in (build/bin), or leave --bin out to build them." >&2
    exit 1
fi
refuse_second_run "$bin"

run_dir=""
sim_pid=""
# The assistant's process group: setsid makes the program it starts (the assistant, or xvfb-run with its
# display and the assistant) the leader of a session and a group of its own.
app_group=""
# The program files of the feedback program and the assistant, as the kernel names a running program's
# (links resolved).
feedback_program=$(realpath -m -- "$bin/QuellanOpinara")
assistant_program=$(realpath -m -- "$bin/QuellanAssistant")
# end_programs <pid...>: TERM, and KILL what still runs 5 s later.
end_programs() {
    local pid
    (($#)) || return 0
    kill -TERM "$@" 2>/dev/null || true
    for _ in $(seq 50); do
        for pid in "$@"; do running "$pid" && break; pid=""; done
        [[ -n "$pid" ]] || return 0
        sleep 0.1
    done
    kill -KILL "$@" 2>/dev/null || true
}
# end_feedback <run folder> <feedback program file>: ends the feedback program that the assistant opened.
# It leaves the assistant's session and outlives it. It carries the run's mark in its environment, inherited
# from the assistant, and is told by its program file from the other programs the assistant starts for the
# user, which carry the mark as well: the manual's viewer or browser that Help opens and the updater that
# "Update Online" starts are the user's, not the run's, and stay.
end_feedback() {
    local mark="QUELLAN_RUN=$1" program=$2 pids=() pid file exe
    unset QUELLAN_RUN  # so that grep, below, does not carry the mark
    for file in $(grep -lxzF -- "$mark" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${file#/proc/}
        pid=${pid%/environ}
        exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
        # A program file replaced by a new build since it was started is named "... (deleted)".
        [[ ${exe% (deleted)} == "$program" ]] && pids+=("$pid")
    done
    end_programs "${pids[@]}"
}
# group_members <group> [program file]: prints the process ids in the process group <group>, of those that
# run the program only when one is given.
group_members() {
    local stat pid exe fields pgrp
    for stat in /proc/[0-9]*/stat; do
        read -r fields 2>/dev/null <"$stat" || continue
        read -r _ _ pgrp _ <<<"${fields##*) }"
        [[ $pgrp == "$1" ]] || continue
        pid=${stat#/proc/}
        pid=${pid%/stat}
        if [[ -n ${2:-} ]]; then
            exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
            [[ ${exe% (deleted)} == "$2" ]] || continue
        fi
        echo "$pid"
    done
}
cleanup() {
    trap '' HUP INT TERM
    # The programs go before the virtual display they are shown on, which would otherwise take them down with
    # it ("The X11 connection broke"): the feedback program, the assistant, and then the rest of the
    # assistant's session (xvfb-run and its display), which may outlive xvfb-run by a moment. The simulator goes
    # last, when nothing has its port open any more.
    if [[ -n "$run_dir" ]]; then end_feedback "$run_dir" "$feedback_program"; fi
    if [[ -n "$app_group" ]]; then
        # shellcheck disable=SC2046
        end_programs $(group_members "$app_group" "$assistant_program")
        # shellcheck disable=SC2046
        end_programs $(group_members "$app_group")
    fi
    if [[ -n "$sim_pid" ]]; then kill -TERM "$sim_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    if [[ -n "$run_dir" ]]; then rm -rf "$run_dir"; fi
}
trap cleanup EXIT
# A hang-up, Ctrl+C or a kill ends the script with the usual status (128 + the signal's number), through the
# clean-up.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Private to this run (mode 0700), so that two users, or two runs, never meet.
run_dir=$(mktemp -d "${TMPDIR:-/tmp}/quellan-run.XXXXXX")
# What the run's programs are found by, should the script be ended without its clean-up (scripts/README.md).
echo "This run's folder: $run_dir (the script: process $$)."
# The mark of this run's programs, by which the clean-up finds the feedback program the assistant opened.
export QUELLAN_RUN="$run_dir"
# Where the session gives no runtime folder (as under sudo), the programs use this one rather than make one up.
[[ -n "${XDG_RUNTIME_DIR:-}" ]] || export XDG_RUNTIME_DIR="$run_dir"

if ((with_sim)); then
    sim_port="$run_dir/quellan-sim"
    sim_log="$run_dir/quellan-sim.log"
    # In a session of its own, out of reach of the terminal's Ctrl+C: the clean-up ends it after the assistant,
    # which would otherwise find its port gone first and say the port failed.
    setsid "$bin/QuellanSim" --link "$sim_port" --quiet >"$sim_log" 2>&1 &
    sim_pid=$!
    # Its link appears within moments; a simulator that ends instead says why in its log.
    for _ in $(seq 100); do [[ -L "$sim_port" ]] || ! running "$sim_pid" && break; sleep 0.1; done
    if [[ ! -L "$sim_port" ]]; then
        echo "run.sh: the simulated controller did not start; what it said:" >&2
        cat "$sim_log" >&2
        exit 1
    fi
    export QUELLAN_EXTRA_PORTS="$sim_port${QUELLAN_EXTRA_PORTS:+:$QUELLAN_EXTRA_PORTS}"
    echo "Simulated controller on $sim_port, listed first and chosen in the assistant's port list: press Connect."
    echo "The simulator: process $sim_pid; its log: $sim_log (removed, with its folder, when this script ends)."
fi

# The programs find their help pages, manuals and translations relative to the directory they run in.
cd "$bin"
launcher=()
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]]; then
    echo "No display found: starting the assistant on a virtual X display (xvfb-run), where its window cannot be seen."
    echo "The run goes on until the assistant ends: press Ctrl+C to end it."
    # The display ends as soon as xvfb-run's command does: that command ends the run's feedback program, shown on
    # the same display, once the assistant has ended. The assistant's messages reach the terminal; the shell's
    # own note on an assistant ended by a signal ("Killed") does not.
    launcher=(xvfb-run -a -f "$run_dir/Xauthority" bash -c "$(declare -f running end_programs end_feedback)"'
        feedback=$1
        shift
        exec 3>&2 2>/dev/null
        "$@" 2>&3 3>&-
        status=$?
        end_feedback "$QUELLAN_RUN" "$feedback"
        exit $status' end-feedback-after "$feedback_program")
fi
setsid "${launcher[@]}" ./QuellanAssistant &
app_group=$!
echo "The assistant: process group $app_group${launcher[0]:+, with its virtual display}."
status=0
wait "$app_group" || status=$?
exit "$status"
