#!/usr/bin/env bash
# Installs what is missing, builds, starts the simulated controller and then the assistant.
#   scripts/run.sh            assistant + simulated controller (its port is listed as /tmp/quellan-sim)
#   scripts/run.sh --no-sim   assistant only, for a real controller on a serial adapter
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

with_sim=1
for arg in "$@"; do
    case "$arg" in
        --no-sim) with_sim=0 ;;
        *) echo "usage: $0 [--no-sim]" >&2; exit 2 ;;
    esac
done

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)"

bin="$root/build/bin"
sim_pid=""
cleanup() { [[ -n "$sim_pid" ]] && kill "$sim_pid" 2>/dev/null || true; }
trap cleanup EXIT

if ((with_sim)); then
    sim_port=/tmp/quellan-sim
    "$bin/QuellanSim" --link "$sim_port" --quiet >/tmp/quellan-sim.log 2>&1 &
    sim_pid=$!
    for _ in $(seq 50); do [[ -e "$sim_port" ]] && break; sleep 0.1; done
    export QUELLAN_EXTRA_PORTS="$sim_port${QUELLAN_EXTRA_PORTS:+:$QUELLAN_EXTRA_PORTS}"
    echo "Simulated controller on $sim_port (log: /tmp/quellan-sim.log); choose it in the port list and press Connect."
fi

# The programs find their help pages, manuals and translations relative to the directory they run in.
cd "$bin"
if [[ -x ./QuellanAssistant ]]; then
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
        echo "No display found: starting the assistant on a virtual X display (xvfb-run)."
        xvfb-run -a ./QuellanAssistant
    else
        ./QuellanAssistant
    fi
else
    echo "The assistant is not built yet. The simulated controller runs until you press Ctrl+C."
    wait "$sim_pid"
fi
