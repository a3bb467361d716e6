#!/usr/bin/env bash
# The game binary on a data folder that fills up or goes away while it plays, two autoplay levels
# each, from what one good level left (settings, the gallery photo, the reminder and analytics):
# 1. the folder is gone: removed during the first level. The game makes it again and plays on;
#    its next save holds the whole state (level and coins go on from where they were), and the
#    gallery slot whose photo went with the folder is freed, said once.
# 2. the folder is gone and cannot be made again (removed, its parent made read-only; a mount
#    namespace of the test's own, skipped where none can be had; one level): the game plays on,
#    says once that there is no data folder and once per kind of file that it could not save,
#    and never that a save worked again.
# 3. the disk is full (a small tmpfs, filled) for two levels: every old file stays as it was (the
#    analytics log may only grow, by whole lines), each kind of failed save is logged once; when
#    space comes back at the scene's next load, the save works, says so once and stores both
#    levels. (A photo that cannot be written is disk_faults_game_test.sh's file-size limit.)
# In every case the settings that remain are whole and each taken gallery slot has a whole photo.
#   disk_faults_full_removed_test.sh GAME
set -uo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
export game work here

# ---- a good first level: the old files the faults must keep
"$game" --headless --autoplay 1 --seed 3 --time-service http://127.0.0.1:9/ \
  --data-dir "$work/seed/data" --cache-dir "$work/seed/cache" > "$work/seed.out" 2>&1 \
  || { echo "the good first level failed"; tail -n 30 "$work/seed.out"; exit 1; }
[ -f "$work/seed/data/shared0_img.png" ] || { echo "the first level kept no photo"; exit 1; }

# The helpers below run inside the mount namespace too (bash -c with the functions exported).
count() { grep -c -- "$1" "$2"; }
# play NAME DATA LEVELS WORDS ACTION: plays LEVELS autoplay levels on DATA (console to
# $work/NAME.out, status to $work/NAME.status); when the console first shows WORDS, runs ACTION.
play() {
  local name=$1 data=$2 levels=$3 words=$4 action=$5 out="$work/$1.out"
  : > "$out"
  "$game" --headless --autoplay "$levels" --seed 4 --time-service http://127.0.0.1:9/ \
    --data-dir "$data" --cache-dir "$work/$name-cache" > "$out" 2>&1 &
  local pid=$! acted=0
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$acted" -eq 0 ] && grep -q -- "$words" "$out"; then
      eval "$action"
      acted=1
      echo "$name: $action" >> "$work/$name.actions"
    fi
    sleep 0.05
  done
  wait "$pid"
  echo $? > "$work/$name.status"
  [ "$acted" -eq 1 ] || echo "$name: never saw \"$words\"" >> "$work/$name.actions"
}
# The stored files are sound: the settings parse and every taken gallery slot has a whole photo.
sound() {
  python3 - "$1" <<'EOF'
import os, sys
sys.path.insert(0, os.path.join(os.environ["here"], "..", "..", "tools", "crash_test"))
from crash_test import check_folder
problems = check_folder(sys.argv[1], 0)[0]
print("; ".join(problems))
sys.exit(1 if problems else 0)
EOF
}
setting() {  # file key: the stored integer, or empty
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["int"].get(sys.argv[2], ""))' "$1" "$2"
}
# The level stored after a run: one past the last level the autoplay completed (the third level
# is played as the fourth, so this is not simply the number of levels played).
after() { echo $(( $(grep -o "autoplay: level [0-9]* completed" "$1" | tail -n 1 | grep -o "[0-9]*") + 1 )); }
export -f count play sound setting after
seed_coins=$(setting "$work/seed/data/settings.json" coinSaveId)

# ---- 1. the data folder is removed during the first level, and can be made again
mkdir -p "$work/gone"
cp -a "$work/seed/data" "$work/gone/data"
play gone "$work/gone/data" 2 "autoplay: level [0-9]*: chose diamond" 'rm -rf "$work/gone/data"'
out="$work/gone.out"
[ "$(cat "$work/gone.status")" -eq 0 ] || fail "removed folder: the game ended with $(cat "$work/gone.status")"
grep -q "autoplay: played 2 levels" "$out" || fail "removed folder: the game did not play on"
grep -q "never saw" "$work/gone.actions" && fail "removed folder: $(cat "$work/gone.actions")"
settings="$work/gone/data/settings.json"
if [ -f "$settings" ]; then
  [ "$(setting "$settings" levelSaveId)" -eq "$(after "$out")" ] \
    || fail "removed folder: the state saved after it is not the whole state (level $(setting "$settings" levelSaveId))"
  [ "$(setting "$settings" coinSaveId)" -ge "$seed_coins" ] || fail "removed folder: the coins went back"
  why=$(sound "$work/gone/data") || fail "removed folder: $why"
else
  fail "removed folder: nothing was saved once the folder was made again"
fi
[ "$(count "Gallery photo of slot 0 is missing" "$out")" -eq 1 ] || fail "removed folder: the photo that went with the folder is not said once"

# ---- 2 and 3 need small file systems of their own
if unshare -m --propagation private true 2>/dev/null; then
  unshare -m --propagation private bash -c '
    set -u
    # 2. removed, and its parent read-only: the folder cannot be made again
    mkdir -p "$work/ro"
    mount -t tmpfs -o size=4m facetta-test "$work/ro" || exit 77
    cp -a "$work/seed/data" "$work/ro/data"
    play ro "$work/ro/data" 1 "autoplay: level [0-9]*: chose diamond" \
      "rm -rf \"\$work/ro/data\" && mount -o remount,ro \"\$work/ro\""
    [ -e "$work/ro/data" ] && echo "ro: the data folder was made again on a read-only disk" >> "$work/ro.actions"
    umount "$work/ro"

    # 3. a full disk, given space again during the second level
    mkdir -p "$work/full"
    mount -t tmpfs -o size=1m facetta-test "$work/full" || exit 77
    cp -a "$work/seed/data" "$work/full/data"
    # The analytics log may still grow into the last part-filled block of its file: it is checked
    # apart (what it held stays its start, and its lines stay whole).
    (cd "$work/full/data" && sha256sum $(ls | grep -v "^events.jsonl$") > "$work/full.sums")
    cp "$work/full/data/events.jsonl" "$work/full-events.before"
    dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null
    play full "$work/full/data" 2 "autoplay: level 4 completed" \
      "(cd \"\$work/full/data\" && sha256sum -c --quiet \"\$work/full.sums\") > \"\$work/full.kept\" 2>&1; \
       echo \$? >> \"\$work/full.kept\"; rm -f \"\$work/full/filler\""
    cp -a "$work/full/data" "$work/full-after"
    umount "$work/full"'
  case $? in
    0) ;;
    77) echo "the read-only and full cases are skipped: no tmpfs could be mounted" ;;
    *) fail "the read-only and full cases could not run" ;;
  esac

  if [ -f "$work/ro.status" ]; then
    out="$work/ro.out"
    [ "$(cat "$work/ro.status")" -eq 0 ] || fail "unmakeable folder: the game ended with $(cat "$work/ro.status")"
    grep -q "autoplay: played 1 levels" "$out" || fail "unmakeable folder: the game did not play on"
    grep -q "never saw\|made again" "$work/ro.actions" && fail "unmakeable folder: $(cat "$work/ro.actions")"
    [ "$(count "No data folder" "$out")" -eq 1 ] || fail "unmakeable folder: \"No data folder\" said $(count "No data folder" "$out") times"
    for kind in "Stored settings not saved" "The photo could not be written" "Analytics: cannot append" \
                "Notifications: the schedule could not be saved"; do
      [ "$(count "$kind" "$out")" -le 1 ] || fail "unmakeable folder: \"$kind\" said $(count "$kind" "$out") times"
    done
    grep -q "[: ]/shared[0-9]*_img.png" "$out" && fail "unmakeable folder: a photo is looked for at the root of the file system"
    again=$(grep -E "again \(after [0-9]+ failures?\)" "$out")
    [ -z "$again" ] || fail "unmakeable folder: a save is reported as working again: $again"
    echo "unmakeable data folder: $(grep -c '^\[error\]' "$out") error lines in a level"
  fi

  if [ -f "$work/full.status" ]; then
    out="$work/full.out"
    [ "$(cat "$work/full.status")" -eq 0 ] || fail "full disk: the game ended with $(cat "$work/full.status")"
    grep -q "autoplay: played 2 levels" "$out" || fail "full disk: the game did not play on"
    grep -q "never saw" "$work/full.actions" && fail "full disk: $(cat "$work/full.actions")"
    [ "$(tail -n 1 "$work/full.kept")" = 0 ] || fail "full disk: old files changed while it was full: $(cat "$work/full.kept")"
    before=$(stat -c %s "$work/full-events.before")
    cmp -s -n "$before" "$work/full-events.before" "$work/full-after/events.jsonl" \
      || fail "full disk: the analytics log lost what it held"
    [ "$(count "Stored settings not saved to" "$out")" -eq 1 ] \
      || fail "full disk: the failed settings saves are logged $(count "Stored settings not saved to" "$out") times, not once"
    [ "$(count "Stored settings saved to .* again" "$out")" -eq 1 ] || fail "full disk: the save that worked again is not said once"
    [ "$(grep -n "Stored settings saved to .* again" "$out" | cut -d: -f1)" -gt "$(grep -n "autoplay: level 4 completed" "$out" | cut -d: -f1)" ] \
      || fail "full disk: a save is said to work again while the disk was still full"
    for kind in "The photo could not be written" "Analytics: cannot append" "Notifications: the schedule could not be saved" \
                "Reminder: could not keep its id"; do
      [ "$(count "$kind" "$out")" -le 1 ] || fail "full disk: \"$kind\" said $(count "$kind" "$out") times"
    done
    settings="$work/full-after/settings.json"
    [ "$(setting "$settings" levelSaveId)" -eq "$(after "$out")" ] \
      || fail "full disk: once there was space the game did not store both levels (level $(setting "$settings" levelSaveId))"
    why=$(sound "$work/full-after") || fail "full disk: $why"
    ls "$work/full-after" | grep -q '\.tmp$' && fail "full disk: a part-written temporary file was left"
    echo "full data folder: $(grep -c '^\[error\]' "$out") error lines in two levels"
  fi
else
  echo "the read-only and full cases are skipped: no mount namespace can be had here"
fi

if [ "$failed" -ne 0 ]; then
  for name in gone ro full; do
    [ -f "$work/$name.out" ] || continue
    echo "--- $name: $(cat "$work/$name.actions" 2>/dev/null)"
    grep -v '^\[debug\]' "$work/$name.out" | grep -v "Time service\|Web request" | tail -n 40
  done
  exit 1
fi
echo "disk faults: with the folder removed, unmakeable or full the game played on, kept its old files and logged each failure once"
