#!/usr/bin/env bash
# Plays a site task from a keyboard script through the game itself and checks that the win
# advanced the older record ("LevelNo" one past the task).
#   task_keyboard_proof.sh GAME TASK SCRIPT SECONDS
set -euo pipefail
game=$1 task=$2 script=$3 seconds=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --task "$task" --headless --seconds "$seconds" --input-script "$script" --data-dir "$data" > /dev/null
grep -Eq "\"LevelNo\": *$((task + 1))[,}]?$" "$data/prefs.json"
