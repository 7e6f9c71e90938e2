#!/usr/bin/env bash
# A first run worked by keys alone: consent, main menu, controls, level selection, level 1,
# pause and resume, read back from the analytics file in the order the screens came.
#   menu_walk.sh GAME SCRIPT
set -euo pipefail
game=$1 script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --seconds 68 --input-script "$script" --data-dir "$data" > /dev/null
expected=("Main Menu Screen" "Level Selection Screen" "Gameplay Level 1 Screen" "Pause Button Pressed"
          "Resume Button Pressed")
line=0
for want in "${expected[@]}"; do
    found=$(grep -n -F "$want" "$data/analytics.jsonl" | cut -d: -f1 | awk -v after="$line" '$1 > after' | head -n1)
    if [[ -z $found ]]; then
        echo "menu walk: \"$want\" never came after line $line of the analytics" >&2
        cat "$data/analytics.jsonl" >&2
        exit 1
    fi
    line=$found
done
