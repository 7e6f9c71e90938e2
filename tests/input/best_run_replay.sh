#!/usr/bin/env bash
# A best run kept by the game replays to the same win: level 2 won from its keyboard script
# keeps run.level2.txt in its data folder; --replay of that file on a fresh folder (what
# "Watch best run" starts) wins the level again in the same time.
#   best_run_replay.sh GAME SCRIPT
set -euo pipefail
game=$1 script=$2
first=$(mktemp -d) again=$(mktemp -d)
trap 'rm -rf "$first" "$again"' EXIT
"$game" --level 2 --headless --seconds 60 --input-script "$script" --data-dir "$first" > /dev/null
test -s "$first/run.level2.txt"
test -s "$first/ghost.level2.txt"
"$game" --level 2 --headless --replay "$first/run.level2.txt" --data-dir "$again" > /dev/null
grep -q "Level Progression:Level 2 Successful:0" "$again/analytics.jsonl"
best() { grep -Eo '"bestTime.level2": *[0-9]+' "$1/prefs.json"; }
[[ "$(best "$first")" == "$(best "$again")" ]]
