#!/usr/bin/env bash
# Writes the keyboard scripts of tests/input anew: each level's pilot playing from the keyboard
# alone (--autopilot --keys-only), its presses recorded as --record-input records a player's.
# Run it after a course, a machine or a pilot changes, then check the scripts with ctest -R keyboard.
#   tools/record-keyboard.sh [GAME] [NAME...]
# GAME defaults to build/release/groundbreak; NAME is one of the scripts below (all by default).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/groundbreak}
shift || true
if [[ ! -x $game ]]; then
    echo "record-keyboard: no game at $game (build it first: ./play.sh builds build/release)" >&2
    exit 1
fi
# name: arguments, header
declare -A args=(
    [level1]="--level 1" [level2]="--level 2" [level5]="--level 5" [level6]="--level 6" [level8]="--level 8" [level10]="--level 10"
    [level4]="--level 4" [level7]="--level 7" [level9]="--level 9"
    [task1]="--task 1" [task3]="--task 3" [task4]="--task 4" [combat]="--scene Combat"
    [level3]="--level 3" [task2]="--task 2" [task5]="--task 5"
)
declare -A header=(
    [level1]="# level 1 from the keyboard: arrows steer, W accelerates, Space brakes, Down reverses, T opens the bar, R tips the bed, Enter submits"
    [level2]="# level 2 from the keyboard: arrows steer, W accelerates, Space brakes"
    [level3]="# level 3 from the keyboard: arrows steer, W accelerates, Space brakes, R / F swing, T / G dipper, U / J raise and lower the boom, I / K tip and curl the bucket"
    [level4]="# level 4 from the keyboard: arrows steer, W accelerates, Space brakes; R / F swing, T / G boom, U / J telescope"
    [level7]="# level 7 from the keyboard: Enter closes the objective; R / F swing, T / G jib, U / J trolley"
    [level9]="# level 9 from the keyboard: Enter closes the objective; R / F swing, T / G jib, U / J trolley"
    [level5]="# level 5 from the keyboard: arrows steer, W accelerates, Space brakes, T opens the bar, R tips the bed"
    [level6]="# level 6 from the keyboard: arrows steer, W accelerates, Space brakes, Down reverses"
    [level8]="# level 8 from the keyboard: arrows steer, W accelerates, Space brakes"
    [level10]="# level 10 from the keyboard: arrows steer, W accelerates, Space brakes, Down reverses"
    [task1]="# task 1 from the keyboard: arrows steer, W accelerates, Space brakes, U / J raise and lower the boom, R / F swing, I / K work the bucket, E holds the drill and the saw"
    [task2]="# task 2 from the keyboard: arrows steer, W accelerates, Space brakes, R swings the blade; R / F swing, T / G dipper, U / J raise and lower the boom, I / K tip and curl the bucket"
    [task3]="# site task 3 from the keyboard: arrows steer, W accelerates, Space brakes; R / F swing, T / G boom, U / J telescope"
    [task4]="# task 4 from the keyboard: arrows steer, W accelerates, Space brakes, R swings the blade"
    [task5]="# task 5 from the keyboard: arrows steer, W accelerates, Space brakes, U / J raise and lower the boom, R / F swing, I / K work the bucket, E holds the drill and the saw"
    [combat]="# the combat level from the keyboard: arrows steer, W accelerates, Space brakes, F fires"
)
names=("$@")
[[ ${#names[@]} -gt 0 ]] || names=(level1 level2 level3 level4 level5 level6 level7 level8 level9 level10 task1 task2 task3 task4 task5 combat)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for name in "${names[@]}"; do
    if [[ -z ${args[$name]:-} ]]; then
        echo "record-keyboard: no keyboard script is called '$name'" >&2
        exit 1
    fi
    out=tests/input/$name-keyboard.txt
    rm -rf "$data"/*
    # shellcheck disable=SC2086  # the arguments are words of our own table
    "$game" ${args[$name]} --autopilot --keys-only --headless --data-dir "$data" --record-input "$data/keys.txt"
    # The key events alone: a script plays by its times, at any frame rate (--input-script).
    { echo "${header[$name]}"; grep -Ev '^(#|frame |seed |pause )' "$data/keys.txt"; } > "$out"
    echo "record-keyboard: wrote $out"
done
