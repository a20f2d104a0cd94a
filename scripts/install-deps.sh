#!/usr/bin/env bash
# Installs the Debian packages Scorvane needs to build, run and test.
# Only packages that are missing are installed; safe to run again.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache lld
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-qpa-plugins qt6-translations-l10n libqt6printsupport6 libqt6network6
    mdbtools mdbtools-dev libzint-dev
    fonts-dejavu-core fonts-liberation2 fonts-ipafont-gothic fonts-ipafont-mincho
    xvfb xauth imagemagick poppler-utils zbar-tools
    clang libclang-rt-14-dev llvm-14
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
