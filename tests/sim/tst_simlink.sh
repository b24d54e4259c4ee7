#!/usr/bin/env bash
# The simulator's --link PATH: it never removes what it did not make. Anything already at PATH is refused,
# named, and left whole, save a link to a pseudo-terminal that is gone (an earlier simulator's, ended by
# kill -9), which it takes over, saying so. Its own link goes when it ends, by "quit" or by a signal, but not
# a file that has taken the link's place meanwhile; a hang-up it was started to ignore (nohup) does not end
# it. A link to a terminal made after it (the simulator that made it was ended by kill -9, and the number has
# been given to another program since) is refused with what to do. Its arguments: --help, and what it does
# not take (a second --link among it), refused before anything is made.
#   tst_simlink.sh <QuellanSim>
set -euo pipefail
sim=$(realpath "$1")

scratch=$(mktemp -d)
sim_pid=""
trap '[[ -z "$sim_pid" ]] || kill -KILL "$sim_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# The failures go to standard error as it is here; the shell's own note on a simulator ended by a signal
# ("Hangup") is kept out.
exec {errors}>&2
source "$(dirname "$0")/../common/script_checks.sh"

# refused <case> <how to make what is at the path> <how to check it is still there, as it was>
refused() {
    local name=$1 make=$2 check=$3
    local path="$scratch/port" out="$scratch/out" status=0
    rm -rf "$path" "$scratch/target"
    $make "$path"
    # Refused at once; a simulator that starts instead is stopped by the time-out (status 124), which leaves
    # a slow start on a busy machine room to be refused.
    timeout 30 "$sim" --link "$path" --quiet </dev/null >"$out" 2>&1 || status=$?
    [[ $status == 1 ]] || fail "$name: QuellanSim ended with $status, not 1"
    grep -qF "$path exists already; it is left as it is" "$out" || fail "$name: the message does not name $path"
    ! grep -q "^PTY " "$out" || fail "$name: a pseudo-terminal was made"
    $check "$path" || fail "$name: $path was not left as it was"
    if ((failures)); then cat "$out" >&2; fi
}

make_file() { printf 'a file of the user\n' >"$1"; }
file_whole() { [[ -f "$1" && ! -L "$1" && $(cat "$1") == "a file of the user" ]]; }
make_folder() { mkdir "$1"; touch "$1/inside"; }
folder_whole() { [[ -d "$1" && -f "$1/inside" ]]; }
make_link_to_file() { make_file "$scratch/target"; ln -s "$scratch/target" "$1"; }
link_to_file_whole() { [[ $(readlink "$1") == "$scratch/target" ]] && file_whole "$scratch/target"; }
make_dangling_link() { ln -s "$scratch/nothing" "$1"; }
dangling_link_whole() { [[ $(readlink "$1") == "$scratch/nothing" ]]; }
make_fifo() { mkfifo "$1"; }
fifo_whole() { [[ -p "$1" ]]; }

# What it takes and what it refuses, each before anything is made: status, then a line the output holds.
arguments=(
    "0|--link PATH       make PATH a symbolic link to the terminal|--help"
    "0|Usage: QuellanSim [--link PATH] [--quiet]|-h"
    "2|QuellanSim: unknown option: --frobnicate|--quiet --frobnicate"
    "2|QuellanSim: unexpected argument: extra|--quiet extra"
    "2|QuellanSim: --link needs a path, such as /tmp/quellan-sim|--quiet --link"
    "2|QuellanSim: --link needs a path, not an empty text|--link \"\" --quiet"
    "2|QuellanSim: --link needs a path, not the option --quiet|--link --quiet"
    "2|QuellanSim: --image-out needs a path, not the option --link|--image-out --link port"
    "2|QuellanSim: --link given twice; give it once|--link p --link q"
    "2|QuellanSim: --image-out given twice; give it once|--image-out a --quiet --image-out b"
)
for entry in "${arguments[@]}"; do
    IFS='|' read -r expected line given <<<"$entry"
    eval "given=($given)"
    status=0
    mkdir "$scratch/cwd"
    # One that starts instead is stopped by the time-out (status 124), with room for a slow start.
    (cd "$scratch/cwd" && timeout 30 "$sim" "${given[@]}" </dev/null >"$scratch/out" 2>&1) || status=$?
    [[ $status == "$expected" ]] || fail "${given[*]}: QuellanSim ended with $status, not $expected"
    grep -qF -- "$line" "$scratch/out" || fail "${given[*]}: no line \"$line\""
    ! grep -q "^PTY " "$scratch/out" || fail "${given[*]}: a pseudo-terminal was made"
    [[ -z $(ls -A "$scratch/cwd") ]] || fail "${given[*]}: made $(ls -A "$scratch/cwd")"
    if [[ $expected == 2 ]]; then
        grep -qxF "Usage: QuellanSim [--link PATH] [--quiet] [--bootloader] [--paced] [--image-out PATH] (--help says more)" \
            "$scratch/out" || fail "${given[*]}: no usage line"
    fi
    if ((failures)); then cat "$scratch/out" >&2; fi
    rm -rf "$scratch/cwd"
done

refused "a regular file" make_file file_whole
refused "a folder" make_folder folder_whole
refused "a link to a file" make_link_to_file link_to_file_whole
refused "a link to nothing" make_dangling_link dangling_link_whole
refused "a FIFO" make_fifo fifo_whole

# start_sim <path> [input] [signals]: starts the simulator with its link at <path>, standard input from
# [input] (/dev/null) and [signals] ignored from the start, and waits for its pseudo-terminal; sets sim_pid
# and pty. As a script's background job, it starts with SIGINT ignored too.
pty=""
start_sim() {
    local path=$1 input=${2:-/dev/null} ignored=${3:-}
    : >"$scratch/out"
    (
        [[ -z $ignored ]] || trap '' $ignored
        exec "$sim" --link "$path" --quiet <"$input" >"$scratch/out" 2>&1
    ) &
    sim_pid=$!
    until_true "pseudo-terminal" 20 grep -q "^PTY " "$scratch/out" || { cat "$scratch/out" >&2; return 1; }
    pty=$(sed -n 's/^PTY //p' "$scratch/out")
    [[ -L "$path" && $(readlink "$path") == "$pty" ]] || fail "$path is no link to $pty"
}

# end_sim <case> <expected status>: waits for the simulator's end, for at most 20 s, and checks its status.
end_sim() {
    local name=$1 expected=$2 status=0
    {
        until_true "end of the simulator ($name)" 20 eval '! kill -0 "$sim_pid"' || kill -KILL "$sim_pid"
        wait "$sim_pid" || status=$?
    } 2>/dev/null
    sim_pid=""
    [[ $status == "$expected" ]] || fail "$name: QuellanSim ended with $status, not $expected"
}

# A link an earlier simulator left: to a pseudo-terminal that no longer exists. Taken over.
gone=/dev/pts/999999
[[ ! -e $gone ]] || { echo "FAIL: $gone exists" >&2; exit 1; }
rm -rf "$scratch/port"
ln -s "$gone" "$scratch/port"
if start_sim "$scratch/port"; then
    kill -TERM "$sim_pid"
    end_sim "taken over" 143
    grep -qxF "QuellanSim: $scratch/port linked to $gone, a pseudo-terminal that is gone: a simulator ended without removing its link (by kill -9, say) left it. It is taken over." \
        "$scratch/out" || { fail "taken over: not said so"; cat "$scratch/out" >&2; }
fi

# Its own link goes however it ends. SIGINT ends it although it started with SIGINT ignored, as a script's
# background job does: Ctrl+C on the script's terminal ends it too. Started with hang-ups ignored, as by nohup,
# a hang-up leaves it running, and "quit" after it ends it as "quit" does.
mkfifo "$scratch/in"
for how in TERM INT HUP quit nohup; do
    path="$scratch/port-$how"
    input=/dev/null
    ignored=""
    if [[ $how == quit || $how == nohup ]]; then
        input="$scratch/in"
        exec 3<>"$scratch/in"
    fi
    [[ $how != nohup ]] || ignored=HUP
    start_sim "$path" "$input" "$ignored" || continue
    if [[ $how == quit || $how == nohup ]]; then
        # A hang-up taken would end it with 129, whenever "quit" is read.
        [[ $how != nohup ]] || kill -HUP "$sim_pid"
        echo quit >&3
        end_sim "$how" 0
        exec 3>&-
    else
        kill "-$how" "$sim_pid"
        end_sim "SIG$how" $((128 + $(kill -l "$how")))
    fi
    [[ ! -e "$path" && ! -L "$path" ]] || fail "$how: the link $path is left"
done

# A link to a terminal that exists: a simulator's that runs, or, after a simulator ended by kill -9, the
# terminal of another program that has been given the same number since. Each is named and left as it is.
path="$scratch/port-taken"
if start_sim "$path"; then
    status=0
    timeout 30 "$sim" --link "$path" --quiet </dev/null >"$scratch/second" 2>&1 || status=$?
    [[ $status == 1 ]] || fail "a running simulator's link: QuellanSim ended with $status, not 1"
    grep -qF "$path links to $pty, the terminal of a program that runs now" "$scratch/second" \
        || fail "a running simulator's link: no line that says its terminal is in use"
    [[ $(readlink "$path") == "$pty" ]] || fail "a running simulator's link was changed"

    kill -KILL "$sim_pid"
    end_sim "kill -9" 137
    [[ $(readlink "$path") == "$pty" ]] || fail "kill -9: the simulator's link did not stay"
    # The kernel may give that terminal's number to another program since: the link then leads to a
    # terminal made after it. The test makes that case with a terminal of its own, whatever its number
    # (another program on the machine may hold the simulator's, or take it and give it up meanwhile): the
    # link is made anew to it and dated back to before it.
    exec 4< <(python3 -c '
import os, sys
master, slave = os.openpty()
print(os.ttyname(slave), flush=True)
sys.stdin.read()
' <"$scratch/in")
    exec 3>"$scratch/in"
    read -r own <&4
    ln -sfn "$own" "$path"
    touch -h -d "@$(($(date +%s) - 60))" "$path"
    status=0
    timeout 30 "$sim" --link "$path" --quiet </dev/null >"$scratch/second" 2>&1 || status=$?
    [[ $status == 1 ]] || fail "a link to another program's terminal: QuellanSim ended with $status, not 1"
    grep -qF "$path links to $own, which is now another program's terminal" "$scratch/second" \
        || fail "a link to another program's terminal: not said so"
    grep -qF "remove it (rm $path) and start again" "$scratch/second" \
        || fail "a link to another program's terminal: not said what to do"
    [[ $(readlink "$path") == "$own" ]] || fail "the link to another program's terminal was changed"
    ! grep -q "^PTY " "$scratch/second" || fail "a link to another program's terminal: a pseudo-terminal was made"
    exec 3>&- 4<&-
    if ((failures)); then cat "$scratch/second" >&2; fi
fi

# What has taken the link's place is not the simulator's.
path="$scratch/port-replaced"
if start_sim "$path"; then
    rm "$path"
    make_file "$path"
    kill -TERM "$sim_pid"
    end_sim "replaced" 143
    file_whole "$path" || fail "the file that took the link's place was removed"
fi

((failures == 0)) && echo "PASS: the simulator removes its own link alone"
exit $((failures > 0))
