#!/usr/bin/env bash
# The daily rewards end to end: the game binary against the development time service in
# fixed-clock mode. Launch at a fixed time and collect (through the autoplay's real taps), quit;
# launch again 24 hours later and collect again; launch a third time at the same moment, where
# nothing is ready. The stored "Day" and coins must follow.
#   daily_time_service_test.sh GAME TIME_SERVICE
set -euo pipefail
game=$1
service=$2
work=$(mktemp -d)
service_pid=""
cleanup() {
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_service() {  # a fixed clock on a free port; sets $url
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null || true
  "$service" --port 0 --fixed "$1" >"$work/service.log" 2>&1 &
  service_pid=$!
  for _ in $(seq 50); do
    url=$(grep -o 'http://[^ ]*' "$work/service.log" || true)
    [ -n "$url" ] && return 0
    sleep 0.1
  done
  echo "the time service did not start"; cat "$work/service.log"; exit 1
}

play() {  # collects a waiting daily reward on the home screen, then quits
  "$game" --headless --size 540x1170 --fixed-dt 0.016666 --frames 900 --seed 3 \
    --data-dir "$work/data" --cache-dir "$work/cache" \
    --autoplay 0 --autoplay-level 5 --time-service "$url" >"$work/game.log" 2>&1 || {
    echo "the game failed"; cat "$work/game.log"; exit 1; }
}

stored() {  # an integer of the stored settings
  grep -o "\"$1\": *-\?[0-9]*" "$work/data/settings.json" | grep -o -- '-\?[0-9]*$'
}

expect() {  # what, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAILED: $1: expected $2, found $3"; cat "$work/game.log"; exit 1
  fi
  echo "ok: $1 = $3"
}

start_service "2026-12-25 10:00:00"
play
grep -q "autoplay: collected the daily reward" "$work/game.log" || { echo "FAILED: nothing collected"; cat "$work/game.log"; exit 1; }
expect "Day after the first claim" 2 "$(stored Day)"
expect "coins after the first claim" 25 "$(stored coinSaveId)"
grep -q '"LastTime": "2026-12-25 10:00:00"' "$work/data/settings.json" || { echo "FAILED: LastTime"; exit 1; }

start_service "2026-12-26 10:00:00"
play
expect "Day after the second claim" 3 "$(stored Day)"
expect "coins after the second claim" 65 "$(stored coinSaveId)"

play
if grep -q "autoplay: collected" "$work/game.log"; then echo "FAILED: collected twice on one day"; exit 1; fi
expect "Day on the same day" 3 "$(stored Day)"
expect "coins on the same day" 65 "$(stored coinSaveId)"
