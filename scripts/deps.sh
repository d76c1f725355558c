#!/usr/bin/env bash
# Installs, from Debian, everything Brindlex needs to build, run and test.
# Safe to run again: apt-get only installs what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  qtbase5-dev qtmultimedia5-dev qttools5-dev qttools5-dev-tools
  famfamfam-flag-png
  zlib1g-dev libtag1-dev libminiupnpc-dev libnatpmp-dev libabsl-dev
  qtkeychain-qt5-dev
  xvfb xauth x11-utils x11-apps netpbm trayer xdotool
  gnome-keyring dbus dbus-x11 at-spi2-core python3-pyatspi
  miniupnpd iproute2
  flac wavpack lame
  clang libclang-rt-14-dev clang-format lld
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
