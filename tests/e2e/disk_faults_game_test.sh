#!/usr/bin/env bash
# The game binary on a failing disk, one autoplay level each:
# 1. under a file-size limit that the stored settings fit and the gallery photo does not: the
#    game plays on (the limit does not end it), says once that the photo could not be written,
#    and no gallery slot is counted for it; every analytics line is whole.
# 2. with its data folder on a read-only small file system (a mount namespace of the test's own;
#    skipped where none can be had): every old file stays as it was, and each kind of failed
#    save is logged once, not once a save.
#   disk_faults_game_test.sh GAME
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

play() {  # folder, then extra shell set-up (e.g. a ulimit); the game's console goes to $1.out
  local folder=$1 setup=$2
  # The console goes through a pipe, which no file-size limit touches.
  ( eval "$setup"; exec "$game" --headless --autoplay 1 --seed 3 --time-service http://127.0.0.1:9/ \
      --data-dir "$folder/data" --cache-dir "$folder/cache" ) 2>&1 | cat > "$folder.out"
  return "${PIPESTATUS[0]}"
}

count() { grep -c -- "$1" "$2"; }

setting() {  # file key: the stored integer, or empty
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["int"].get(sys.argv[2], ""))' "$1" "$2"
}

whole_lines() {
  python3 -c '
import json, sys
data = open(sys.argv[1], "rb").read()
assert not data or data.endswith(b"\n"), "the last line is cut short"
for line in data.decode().splitlines(): json.loads(line)' "$1"
}

# ---- 1. a file-size limit of 2 KB (the photo is larger, the settings are not)
play "$work/limit" "ulimit -f 2"
status=$?
[ "$status" -eq 0 ] || fail "under a file-size limit the game ended with $status (153: killed by SIGXFSZ)"
grep -q "autoplay: level 1 completed" "$work/limit.out" || fail "the level was not played to its end"
[ "$(count 'The photo could not be written to .*shared0_img.png (.*File too large); the gallery is unchanged' "$work/limit.out")" -eq 1 ] \
  || fail "the photo's failure is not logged once, with its reason"
[ "$(count 'shared0_img.png' "$work/limit.out")" -eq 1 ] || fail "the photo's one failure gives more than one line"
settings="$work/limit/data/settings.json"
[ -f "$settings" ] || fail "no stored settings were written"
[ "$(setting "$settings" ImageCountId)" = "" ] || [ "$(setting "$settings" ImageCountId)" = 0 ] \
  || fail "the gallery counts a photo that was never written"
[ "$(setting "$settings" blockSaveID0)" = "" ] || [ "$(setting "$settings" blockSaveID0)" = 0 ] \
  || fail "gallery slot 0 is taken without its photo"
[ "$(setting "$settings" levelSaveId)" = 2 ] || fail "the level was not stored"
[ ! -e "$work/limit/data/shared0_img.png" ] || fail "a photo file is there that could not have been written whole"
ls "$work/limit/data" | grep -q '\.tmp$' && fail "a part-written temporary file was left"
whole_lines "$work/limit/data/events.jsonl" || fail "the analytics log holds a torn line"

# ---- 2. a read-only data folder, holding what the first run left
if unshare -m --propagation private true 2>/dev/null; then
  export game work
  unshare -m --propagation private bash -c '
    set -u
    mkdir -p "$work/ro/data"
    mount -t tmpfs -o size=1m facetta-test "$work/ro/data" || exit 77
    cp -a "$work/limit/data/." "$work/ro/data/"
    (cd "$work/ro/data" && sha256sum * > "$work/before.sums")
    mount -o remount,ro "$work/ro/data" || exit 77
    "$game" --headless --autoplay 1 --seed 3 --time-service http://127.0.0.1:9/ \
      --data-dir "$work/ro/data" --cache-dir "$work/ro/cache" > "$work/ro.out" 2>&1
    echo $? > "$work/ro.status"
    (cd "$work/ro/data" && sha256sum -c --quiet "$work/before.sums") > "$work/ro.sums" 2>&1 || exit 3
    umount "$work/ro/data"'
  case $? in
    0) ;;
    3) fail "files in the read-only data folder changed: $(cat "$work/ro.sums")" ;;
    77) echo "the read-only case is skipped: no tmpfs could be mounted" ;;
    *) fail "the read-only case could not run" ;;
  esac
  if [ -f "$work/ro.status" ]; then
    [ "$(cat "$work/ro.status")" -eq 0 ] || fail "on a read-only data folder the game ended with $(cat "$work/ro.status")"
    grep -q "autoplay: level 2 completed" "$work/ro.out" || fail "the level was not played to its end on a read-only folder"
    saves=$(count "Stored settings not saved to" "$work/ro.out")
    [ "$saves" -eq 1 ] || fail "the failed settings saves are logged $saves times, not once"
    events=$(count "Analytics: cannot append" "$work/ro.out")
    [ "$events" -le 1 ] || fail "the failed analytics lines are logged $events times"
    schedule=$(count "Notifications: the schedule could not be saved" "$work/ro.out")
    [ "$schedule" -le 1 ] || fail "the failed schedule saves are logged $schedule times"
    grep -Eq "Stored settings saved to .* again|Analytics: appending to .* again|schedule is saved again" "$work/ro.out" \
      && fail "a save is reported as working on a read-only folder"
    echo "read-only data folder: $(grep -c '^\[error\]' "$work/ro.out") error lines in a whole level"
  fi
else
  echo "the read-only case is skipped: no mount namespace can be had here"
fi

if [ "$failed" -ne 0 ]; then
  echo "--- the game's console under the limit:"; tail -n 40 "$work/limit.out"
  [ -f "$work/ro.out" ] && { echo "--- on the read-only folder:"; tail -n 40 "$work/ro.out"; }
  exit 1
fi
echo "disk faults: the game played on, kept its old files and logged each failure once"
