#!/usr/bin/env bash
# Plays a site task from a keyboard script through the game itself and checks the win was
# recorded: the older record's "LevelNo" moved on to the next task.
#   keyboard_task_proof.sh GAME TASK SCRIPT SECONDS
set -euo pipefail
game=$1 task=$2 script=$3 seconds=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --task "$task" --headless --seconds "$seconds" --input-script "$script" --data-dir "$data" > /dev/null
grep -q "\"LevelNo\": $((task + 1))" "$data/prefs.json"
