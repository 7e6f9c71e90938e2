#!/usr/bin/env bash
# Plays a level from a keyboard script through the game itself and checks the win was logged.
#   keyboard_proof.sh GAME LEVEL SCRIPT SECONDS
set -euo pipefail
game=$1 level=$2 script=$3 seconds=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --level "$level" --headless --seconds "$seconds" --input-script "$script" --data-dir "$data" > /dev/null
grep -q "Level Progression:Level $level Successful:0" "$data/analytics.jsonl"
