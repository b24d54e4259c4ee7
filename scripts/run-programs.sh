#!/usr/bin/env bash
# Lists the programs of a run of scripts/run.sh that still run, by process id and name; --help says more.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

help() {
    cat <<'TEXT'
Usage: bash scripts/run-programs.sh RUN-FOLDER

Lists the programs of a run of scripts/run.sh that still run, one a line: its process id, its name and its
process group, such as "4242 QuellanOpinara group 4242". RUN-FOLDER is the folder the run printed when it
started ("This run's folder: /tmp/quellan-run.XXXXXX"), which every program of the run carries in its
environment: the simulator (QuellanSim), the assistant (QuellanAssistant) with its virtual display if it had
one (xvfb-run, a shell and Xvfb), the feedback program (QuellanOpinara), and what the assistant opened for
the user (the manual's viewer), which the run's end leaves running. A program that ends while the list is
made is left out without a word. It only reads /proc: nothing is ended or changed.

Options:
  -h, --help  show this text and end

Output: the list on standard output. Status 0 when a program of the run still runs, 1 when none does, 2 for
arguments it does not take.
TEXT
}
script=scripts/run-programs.sh
source "$root/scripts/arguments.sh"
read_arguments "run folder" "$@"
[[ -n "$argument" ]] || usage_error "the run's folder is needed, such as /tmp/quellan-run.XXXXXX"
# As the run wrote it into its programs' environment: a slash at the end is no part of it.
run_dir=$argument
while [[ $run_dir == */ && $run_dir != / ]]; do run_dir=${run_dir%/}; done

mark="QUELLAN_RUN=$run_dir"
# Started from a program of the run, this script carries the mark itself; what it runs does not.
unset QUELLAN_RUN
lines=()
for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [[ $pid != "$$" ]] || continue
    grep -qsxzF -- "$mark" "$environ" 2>/dev/null || continue
    # Whatever ends from here on is passed over: each read that fails means the program has gone.
    comm=$(cat "/proc/$pid/comm" 2>/dev/null) || continue
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
    read -r state _ group _ <<<"${stat##*) }"
    [[ $state != Z ]] || continue
    # The kernel keeps 15 characters of a name (QuellanAssistan); the program file has it whole. A script's
    # program file is its interpreter, so the kernel's name stands where the file's does not begin with it.
    name=$comm
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || exe=""
    exe=$(basename -- "${exe% (deleted)}" 2>/dev/null) || exe=""
    [[ $exe != "$comm"* ]] || name=$exe
    lines+=("$pid $name group $group")
done
((${#lines[@]})) || exit 1
printf '%s\n' "${lines[@]}" | sort -n
