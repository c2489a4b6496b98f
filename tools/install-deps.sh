#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; runs apt-get only when one is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
    juce-modules-source juce-tools liboscpack-dev
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev
    libfreetype-dev libfontconfig1-dev libpng-dev libjpeg-dev zlib1g-dev
    fonts-liberation googletest libgtest-dev xvfb xauth iproute2 util-linux
)

# One query for all of them: the package database is read once, not once a package. It names
# only the packages it knows, and fails when one is unknown, which then counts as missing.
statuses=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
declare -A installed=()
while read -r name status; do
    [ "$status" != "install ok installed" ] || installed[$name]=1
done <<< "$statuses"

missing=()
for p in "${packages[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
