#!/usr/bin/env bash
# The desktop window's start, measured under Xvfb: time until the window shows a drawn
# screen (median of five starts on a device that was started once before), resident
# memory and threads after start, CPU taken while idle, and how SIGTERM ends it; then the
# synchronous flushes of a first start on a fresh device (with strace, when installed).
#
#   bench/desktop_window.sh [PROGRAM [PROBE]]
#
# PROGRAM defaults to build/verbarium, PROBE to build/bench/window_probe. Needs Xvfb
# (Debian xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/verbarium}
probe=${2:-build/bench/window_probe}
runs=5

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and tells it on a descriptor.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

device="$work/device"
# The first start installs the device; the measured starts are ordinary ones.
"$probe" --settle 200 --idle 100 -- "$program" --device "$device" >"$work/first.txt" \
  2>"$work/first.err"
echo "first start:  $(cat "$work/first.txt")"
for i in $(seq $runs); do
  "$probe" -- "$program" --device "$device" >"$work/run$i.txt" 2>"$work/run$i.err"
  echo "start $i:      $(cat "$work/run$i.txt")"
done
median=$(cat "$work"/run*.txt | awk '{print $2}' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "median drawn_ms over $runs starts: $median"
echo "program's own output of the last start:"
sed 's/^/  | /' "$work/run$runs.err"

if command -v strace >/dev/null; then
  fresh="$work/fresh"
  printf 'exit\n' >"$work/exit.txt"
  strace -f -qq -e trace=fsync,fdatasync,sync_file_range,sync,syncfs -o "$work/strace.txt" \
    "$program" --device "$fresh" --headless --script "$work/exit.txt" >/dev/null 2>&1 || true
  echo "synchronous flushes of a first start: $(grep -cE 'sync' "$work/strace.txt" || true)"
fi
