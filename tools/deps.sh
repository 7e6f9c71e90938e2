#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(
  cmake g++ pkg-config
  libsdl2-dev libglew-dev libgl-dev libegl-dev libimgui-dev libbullet-dev libopenal-dev librecast-dev
  nlohmann-json3-dev libglm-dev libstb-dev libspdlog-dev libcli11-dev libtweeny-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  xvfb xauth
)
[ "${1:-}" = "--test" ] && packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
