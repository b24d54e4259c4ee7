#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, but only those that are missing.
set -euo pipefail

help() {
    cat <<'TEXT'
Usage: bash scripts/deps.sh

Installs the Debian packages that the build, the programs and the tests need, those that are missing only,
with apt-get (as root, or through sudo). The run, test, screenshot and benchmark scripts run it first.

Options:
  -h, --help  show this text and end

Output: none but the installed packages.
TEXT
}
script=scripts/deps.sh
source "$(dirname "$0")/arguments.sh"
read_arguments "" "$@"

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    libqt6svg6 libqt6serialport6 qt6-qpa-plugins
    libcurl4-openssl-dev libgif-dev libjpeg-dev libseccomp-dev libfuse3-dev ca-certificates
    xvfb xauth
    python3 python3-pyftpdlib python3-h2 strace
    fonts-liberation fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "Installing missing packages: ${missing[*]}"
    sudo=""
    if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
