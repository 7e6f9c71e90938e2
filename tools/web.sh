#!/usr/bin/env bash
# Builds the game for the browser into build/web (index.html, the .wasm, the packed assets);
# --serve then serves it on localhost. Installs what is missing (Debian packages only) and
# builds the libraries for the browser once, into a cache outside the clone keyed by versions.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=0
[ "${1:-}" = "--serve" ] && serve=1
port="${GB_WEB_PORT:-8061}"
jobs="${GB_WEB_JOBS:-6}"

# --- packages ------------------------------------------------------------------------
./tools/deps.sh
packages=(emscripten chromium python3 xz-utils dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten reads Debian's node modules (acorn), which a node from elsewhere does not see.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# --- the libraries, built once per set of versions ----------------------------------------
version() { dpkg-query -W -f='${Version}' "$1"; }
sources=(libsdl2 bullet recastnavigation imgui)
key="emsdk-$(version emscripten)"
for p in libsdl2-dev libbullet-dev librecast-dev libimgui-dev; do key+="_$p-$(version "$p")"; done
key=$(printf '%s' "$key" | sha1sum | cut -c1-12)
cache="${GB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/groundbreak-web}"
prefix="$cache/$key"
if [ ! -f "$prefix/done" ]; then
  echo "web: building the libraries for the browser into $prefix (once)"
  rm -rf "$prefix"
  mkdir -p "$prefix/src" "$cache/apt/lists/partial" "$cache/downloads"
  # A list of its own for Debian's source packages: the machine's apt setup stays as it is.
  printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main\n' \
    > "$cache/apt/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
            -o "Dir::State::Lists=$cache/apt/lists" -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" update -qq
  for s in "${sources[@]}"; do
    dev=$s-dev
    [ "$s" = bullet ] && dev=libbullet-dev
    [ "$s" = recastnavigation ] && dev=librecast-dev
    [ "$s" = imgui ] && dev=libimgui-dev
    # The source of the very version the desktop build links (its binary revision dropped).
    v=$(version "$dev" | sed 's/+b[0-9]*$//')
    (cd "$cache/downloads" && ls "${s}_${v%-*}".orig.tar.* > /dev/null 2>&1 ||
       apt-get "${apt_opts[@]}" source --download-only "$s=$v" > /dev/null)
    mkdir -p "$prefix/src/$s"
    tar xf "$(ls "$cache/downloads/${s}_${v%-*}".orig.tar.*)" -C "$prefix/src/$s" --strip-components=1
  done
  ./tools/web-deps.sh "$prefix" "$jobs"
  touch "$prefix/done"
fi

# --- the page ----------------------------------------------------------------------------
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DGB_WEB_PREFIX="$prefix" \
  -DGB_TESTS=OFF -DGB_BENCH=OFF > /dev/null
cmake --build build/web -j"$jobs"
echo "web: the page is in $root/build/web (tools/web.sh --serve serves it on http://127.0.0.1:$port/)"
if [ $serve -eq 1 ]; then
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
