#!/usr/bin/env bash
# Every script answers --help with what it does, its options and its output, and ends with status 0; an
# unknown option, or a plain word where the script takes none, is named and ends it with status 2. Neither
# starts, installs, builds or makes anything: the scripts run from a copy of the repository's, with
# stand-ins for the programs they would start, which record every start.
#   tst_scripthelp.sh <the repository>
set -euo pipefail
repo=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/repo"
mkdir -p "$copy/scripts" "$copy/bench" "$copy/build/bench" "$copy/.ci" "$scratch/stand-ins"
cp "$repo"/scripts/*.sh "$copy/scripts/"
cp "$repo/.ci/run" "$copy/.ci/"
cp "$repo/bench/run.sh" "$copy/bench/"
# The benchmarks' build files, where bench/run.sh finds their names; and a last run's log, to be kept.
for list in "$repo"/bench/*/CMakeLists.txt; do
    mkdir -p "$copy/bench/$(basename "$(dirname "$list")")"
    cp "$list" "$copy/bench/$(basename "$(dirname "$list")")/"
done
echo "the last run's log" >"$copy/build/bench/run.log"
calls="$scratch/calls"
: >"$calls"
for program in cmake ctest ninja apt-get dpkg-query sudo xvfb-run setsid mktemp QuellanSim QuellanAssistant; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$program" "$calls" >"$scratch/stand-ins/$program"
    chmod +x "$scratch/stand-ins/$program"
done
before=$(cd "$copy" && find . | sort)
scratch_before=$(ls -A "$scratch")

source "$(dirname "$0")/../common/script_checks.sh"

# run_script <script> <arguments...>: runs it from the copy, output in $out, status in $status.
out="$scratch/out"
status=0
run_script() {
    local script=$1; shift
    status=0
    (cd "$scratch" && PATH="$scratch/stand-ins:$PATH" TMPDIR="$scratch" timeout 60 bash "$copy/$script" "$@") \
        >"$out" 2>&1 </dev/null || status=$?
}

# nothing_done <case>: no stand-in was started, nothing was made and the last run's log is as it was.
nothing_done() {
    [[ ! -s "$calls" ]] || fail "$1: started $(head -n 2 "$calls" | tr '\n' ';') ($(wc -l <"$calls") in all)"
    [[ $(cd "$copy" && find . | sort) == "$before" ]] || fail "$1: made $(cd "$copy" && find . | sort | comm -13 <(echo "$before") -)"
    [[ $(ls -A "$scratch" | grep -vx out) == "$scratch_before" ]] || fail "$1: made a temporary file"
    [[ $(cat "$copy/build/bench/run.log") == "the last run's log" ]] || fail "$1: emptied the last run's log"
    : >"$calls"
}

# script, its name in messages, a second argument it refuses: a plain word where it takes none
scripts=(
    "scripts/run.sh run.sh extra1"
    "scripts/test.sh test.sh extra1"
    "scripts/screenshots.sh screenshots.sh --frobnicate"
    "bench/run.sh bench/run.sh --frobnicate"
    "scripts/deps.sh deps.sh extra1"
    "scripts/run-programs.sh run-programs.sh --frobnicate"
)
for entry in "${scripts[@]}"; do
    read -r script name unknown <<<"$entry"
    failed_before=$failures
    for help in --help -h; do
        run_script "$script" "$help"
        [[ $status == 0 ]] || fail "$script $help: status $status, not 0"
        grep -q "^Usage: bash $script" "$out" || fail "$script $help: no usage line"
        grep -q "^Options:" "$out" && grep -q -- "--help" "$out" || fail "$script $help: no options"
        grep -q "^Output: " "$out" || fail "$script $help: does not say what it makes"
        nothing_done "$script $help"
    done
    for bad in --no-such-option "$unknown"; do
        run_script "$script" "$bad"
        [[ $status == 2 ]] || fail "$script $bad: status $status, not 2"
        what="unknown option"
        [[ $bad == -* ]] || what="unexpected argument"
        grep -qxF -- "$name: $what: $bad" "$out" || fail "$script $bad: not named as an $what"
        grep -qxF "See: bash $script --help" "$out" || fail "$script $bad: does not point to --help"
        nothing_done "$script $bad"
    done
    if ((failures > failed_before)); then cat "$out" >&2; fi
done

# The continuous integration's entry hands its arguments on to scripts/test.sh: --help answers there too, and
# runs nothing.
run_script .ci/run --help
[[ $status == 0 ]] || fail ".ci/run --help: status $status, not 0"
grep -q "^Usage: bash scripts/test.sh" "$out" || fail ".ci/run --help: not the test command's help"
nothing_done ".ci/run --help"
run_script .ci/run --no-such-option
[[ $status == 2 ]] || fail ".ci/run --no-such-option: status $status, not 2"
grep -qxF "test.sh: unknown option: --no-such-option" "$out" || fail ".ci/run --no-such-option: not named"
nothing_done ".ci/run --no-such-option"
if ((failures)); then cat "$out" >&2; fi

# Options that take a value, or a second folder or filter, where there is none.
refusals=(
    "scripts/run.sh|run.sh: --bin needs a folder, such as build/bin|--bin"
    "scripts/screenshots.sh|screenshots.sh: one output folder only, not also b|a b"
    "bench/run.sh|bench/run.sh: one name filter only, not also flash|link flash"
    "scripts/run-programs.sh|run-programs.sh: one run folder only, not also b|a b"
    "scripts/run-programs.sh|run-programs.sh: the run's folder is needed, such as /tmp/quellan-run.XXXXXX|"
)
for entry in "${refusals[@]}"; do
    IFS='|' read -r script message arguments <<<"$entry"
    read -ra arguments <<<"$arguments"
    run_script "$script" "${arguments[@]}"
    [[ $status == 2 ]] || fail "$script ${arguments[*]}: status $status, not 2"
    grep -qxF -- "$message" "$out" || fail "$script ${arguments[*]}: no line \"$message\""
    nothing_done "$script ${arguments[*]}"
done

# A filter that names no benchmark is refused before a build would make them (a fresh clone has none built),
# naming those there are; one that names a benchmark gets past the check: the packages are looked at first.
run_script bench/run.sh foo
[[ $status == 2 ]] || fail "bench/run.sh foo: status $status, not 2"
names=$(sed -n 's/^bench\/run.sh: no benchmark.s name holds "foo"; the benchmarks are \(.*\)\.$/\1/p' "$out")
for name in bench_download bench_flash bench_link bench_startup; do
    [[ ", $names," == *", $name,"* ]] || fail "bench/run.sh foo: $name not named ($(cat "$out"))"
done
nothing_done "bench/run.sh foo"
# A filter with a line break is one filter, held by no name, though each of its lines may be.
run_script bench/run.sh $'link\nzzz'
[[ $status == 2 ]] || fail "bench/run.sh with a line break in its filter: status $status, not 2"
nothing_done "bench/run.sh with a line break in its filter"
run_script bench/run.sh flash
grep -q "^dpkg-query " "$calls" || fail "bench/run.sh flash: refused ($(cat "$out"))"
: >"$calls"

((failures == 0)) && echo "PASS: every script answers --help and names what it does not take"
exit $((failures > 0))
