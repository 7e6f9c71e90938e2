#!/usr/bin/env bash
# Writes a screenshot of each story level, as a player first sees it, into a folder:
#   tools/screenshots.sh [OUT_DIR] [GAME]
# OUT_DIR defaults to screenshots/, GAME to build/release/groundbreak. Each level starts on a
# fresh data folder whose story is finished, so the site shows everything the levels built
# (what a level builds itself is left to it), without the prologue, and is shot after six
# seconds, once the banner and the countdown have passed and the vehicle's camera has taken
# over. Needs no display: SDL's offscreen driver and the software renderer draw at 1280x720
# (WIDTH and HEIGHT change it).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-screenshots}
game=${2:-build/release/groundbreak}
seconds=${SECONDS_PER_LEVEL:-6}
if [[ ! -x $game ]]; then
    echo "screenshots: no game at $game; build it first (cmake --build build/release --target groundbreak)" >&2
    exit 1
fi
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for level in 1 2 3 4 5 6 7 8 9 10; do
    rm -rf "${data:?}"/* && mkdir -p "$data/level$level"
    printf '{"levelno": 10, "storyComplete": 1, "Cutscene": "CutsceneDone"}\n' > "$data/level$level/prefs.json"
    SDL_VIDEODRIVER=offscreen "$game" --level "$level" --seconds "$seconds" --width "${WIDTH:-1280}" --height "${HEIGHT:-720}" \
        --data-dir "$data/level$level" --screenshot "$out/level$level.png" > "$data/log.txt" 2>&1 ||
        { cat "$data/log.txt" >&2; echo "screenshots: level $level failed" >&2; exit 1; }
    echo "$out/level$level.png"
done
