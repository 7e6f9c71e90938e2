#!/usr/bin/env bash
# Plays a story level or a site task from a keyboard script through the game itself and checks
# that the win was recorded: a story level's win in the analytics file, a site task's in the
# task record ("LevelNo" advanced past it).
#   keyboard_proof.sh GAME LEVEL SCRIPT SECONDS       story level LEVEL
#   keyboard_proof.sh GAME taskN SCRIPT SECONDS       site task N
set -euo pipefail
game=$1 level=$2 script=$3 seconds=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if [[ $level == task* ]]; then
    task=${level#task}
    "$game" --task "$task" --headless --seconds "$seconds" --input-script "$script" --data-dir "$data" > /dev/null
    grep -Eq "\"LevelNo\": *$((task + 1))([^0-9]|$)" "$data/prefs.json"
else
    "$game" --level "$level" --headless --seconds "$seconds" --input-script "$script" --data-dir "$data" > /dev/null
    grep -q "Level Progression:Level $level Successful:0" "$data/analytics.jsonl"
fi
