#!/usr/bin/env bash
# Whole levels one after another in one process, as a player plays them: the game binary's
# autoplay starts each level from the home screen (the order panel opens by itself from the
# second level on), plays every step and the end screen, and goes on through the scene reload.
# Each level must be completed exactly once: the stored level is the number played plus one,
# and one more once the third level was played (it is played, and stored, as the fourth).
# The run also writes its frame report, checked by frame_report_check.py.
#   whole_levels_test.sh GAME LEVELS
set -euo pipefail
game=$1
levels=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No time service answers here: the daily calendar must simply stay closed.
FACETTA_TIME_SERVICE=http://127.0.0.1:9/MobileGames/time.php \
  "$game" --headless --size 540x1170 --seed 5 --fixed-dt 0.016667 --autoplay "$levels" \
  --data-dir "$work/data" --cache-dir "$work/cache" --frame-report "$work/frames.csv" >"$work/out.txt" 2>"$work/err.txt" || {
  echo "the game failed"; cat "$work/out.txt" "$work/err.txt"; exit 1; }
cat "$work/out.txt"
if grep -q "gave up\|not built yet" "$work/out.txt"; then echo "the autoplay stopped early"; exit 1; fi
grep -q "autoplay: played $levels levels" "$work/out.txt" || { echo "not every level was played"; exit 1; }
completed=$(grep -c "autoplay: level [0-9]* completed" "$work/out.txt" || true)
[ "$completed" -eq "$levels" ] || { echo "completed $completed levels, not $levels"; exit 1; }
stored=$(grep -o '"levelSaveId": *[0-9]*' "$work/data/settings.json" | grep -o '[0-9]*$')
expected=$((levels + 1)); [ "$levels" -ge 3 ] && expected=$((expected + 1))
[ "$stored" -eq "$expected" ] || { echo "stored level $stored after $levels levels"; exit 1; }
echo "played $levels levels; stored level $stored"
frames=$(cat "$work/out.txt" "$work/err.txt" | grep -o "Ran [0-9]* frames" | grep -o '[0-9]*')
python3 "$(dirname "$0")/frame_report_check.py" "$work/frames.csv" "$frames" "$levels"
