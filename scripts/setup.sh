# SPDX-License-Identifier: MIT
# Shared by scripts/run and scripts/test: the Debian packages the build needs,
# installed when missing (as root, through sudo, or by telling how). What only
# the tests need is listed in scripts/test-packages.
# shellcheck shell=bash

CLAVITOR_PACKAGES=(g++ cmake make pkg-config libncurses-dev libsdl2-dev libcups2-dev
                   libsodium-dev lld)

clavitor_missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done
}

# Install the named packages that are missing.
clavitor_install() {
    local missing
    missing=$(clavitor_missing_packages "$@" | tr '\n' ' ')
    [ -z "${missing// /}" ] && return 0
    echo "Installing Debian packages: $missing"
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
    elif command -v sudo >/dev/null 2>&1; then
        sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
    else
        echo "Cannot install packages (not root, no sudo). Run as root:" >&2
        echo "  apt-get update && apt-get install -y $missing" >&2
        return 1
    fi
}

# Configure and build one build directory: clavitor_build DIR [cmake options...]
clavitor_build() {
    local dir=$1
    shift
    cmake -S "$CLAVITOR_ROOT" -B "$CLAVITOR_ROOT/$dir" "$@" >/dev/null &&
        cmake --build "$CLAVITOR_ROOT/$dir" -j "$(nproc)"
}
