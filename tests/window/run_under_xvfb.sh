#!/usr/bin/env bash
# Runs a command on a screen of its own: a fresh Xvfb (1280 x 1024, 24-bit) that stops with it.
# Exits 77, which the test runner counts as skipped, only where Xvfb cannot run at all.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "window test skipped: Xvfb is not installed (./facetta test installs it)"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# -displayfd: Xvfb picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  kill "$xvfb" 2>/dev/null
  echo "window test skipped: Xvfb did not start"
  cat "$work/xvfb.log"
  exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"
"$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $status
