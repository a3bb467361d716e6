#!/usr/bin/env bash
# A full gallery does not stop the game: with every slot holding a kept piece, the autoplay does
# what a player does (opens a piece, sells it) and plays the level from the freed slot.
#   full_gallery_test.sh GAME
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/cache"
python3 - "$work/data" <<'PY'
import json, struct, sys, zlib
data = sys.argv[1]
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
rows = b"".join(b"\x00" + b"\xc0\x80\x40" * 8 for _ in range(8))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
ints = {"levelSaveId": 5, "ImageCountId": 6}
for slot in range(6):
    ints["blockSaveID%d" % slot] = 1
    ints["priceSaveID%d" % slot] = 100
    with open("%s/shared%d_img.png" % (data, slot), "wb") as f:
        f.write(png)
with open(data + "/settings.json", "w") as f:
    json.dump({"int": ints, "string": {}}, f)
PY
FACETTA_TIME_SERVICE=http://127.0.0.1:9/MobileGames/time.php \
  "$game" --headless --size 540x1170 --seed 7 --fixed-dt 0.016667 --autoplay 1 \
  --data-dir "$work/data" --cache-dir "$work/cache" >"$work/out.txt" 2>"$work/err.txt" || {
  echo "the game failed"; cat "$work/out.txt" "$work/err.txt"; exit 1; }
grep autoplay "$work/out.txt" || true
grep -q "autoplay: sold a kept piece" "$work/out.txt" || { echo "FAILED: nothing was sold"; exit 1; }
grep -q "autoplay: level 5 completed" "$work/out.txt" || { echo "FAILED: the level was not played"; exit 1; }
