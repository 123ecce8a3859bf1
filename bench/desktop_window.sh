#!/usr/bin/env bash
# The desktop window's start, measured under Xvfb: time until the window shows a drawn
# screen, for ordinary starts (on a device that was started once before) and for first
# starts (each on a fresh device, which installs the device image), against the floor of
# this stack: a bare SDL2 window that opens and draws once (bench/bare_window.cpp); the
# median of many of each, and the ratio of an ordinary start to the floor. Then the shared
# libraries the program has loaded after start beyond the bare window's, resident memory
# and threads after start, CPU taken while idle, how SIGTERM ends it, and the synchronous
# flushes of a first start (with strace, when installed).
#
#   bench/desktop_window.sh [--runs N] [--as USER] [PROGRAM [PROBE [BARE]]]
#
# PROGRAM defaults to build/verbarium, PROBE to build/bench/window_probe, BARE to
# build/bench/bare_window; --runs (default 21) is the number of starts of each kind. --as
# USER (when run as root) starts the program as that user, with a home of its own in the
# work folder: Xlib keeps no parsed compose table for root, so only such a start shows
# what a user's start costs. Needs Xvfb (Debian xvfb).
#
# The floor is the least this stack costs, so the bare window is spared what it can be
# spared from outside: SDL's attempt at the session bus finds a bus address that is not
# there and gives up at once (without it, and without a session bus, libdbus forks to look
# for dbus-launch in every folder of the PATH), and a user's bare window keeps its parsed
# compose table as the program does. It is also started once in the plain environment,
# for comparison.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=21
user=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --as) user=$2; shift 2 ;;
    *) break ;;
  esac
done
program=$(realpath "${1:-build/verbarium}")
probe=$(realpath "${2:-build/bench/window_probe}")
bare=$(realpath "${3:-build/bench/bare_window}")

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and tells it on a descriptor. -noreset: the server would
# otherwise start afresh whenever its last client goes, and the next start would wait.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

# The program as it is started: as root, or as --as USER with a home in the work folder.
start=("$program")
if [ -n "$user" ]; then
  chmod 755 "$work"
  mkdir -p "$work/home" && chown "$user" "$work/home"
  start=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups
         env HOME="$work/home" XDG_CACHE_HOME= XDG_DATA_HOME= "$program")
fi
floor=(env DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" "$bare")
plain_floor=("$bare")
if [ -n "$user" ]; then
  mkdir -p "$work/compose" && chown "$user" "$work/compose"
  as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups
           env HOME="$work/home" XDG_CACHE_HOME= XDG_DATA_HOME=)
  floor=("${as_user[@]}" XCOMPOSECACHE="$work/compose" "${floor[@]:1}")
  plain_floor=("${as_user[@]}" "$bare")
fi

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# One start of each kind in turn, so that a busy moment of the machine falls on all.
device="$work/device"
[ -n "$user" ] && mkdir -p "$device" && chown "$user" "$device"
"$probe" --settle 200 --idle 100 -- "${start[@]}" --device "$device" >"$work/prepare.txt" \
  2>"$work/prepare.err"
"$probe" --settle 0 --idle 0 --title "Bare window" -- "${floor[@]}" >/dev/null 2>&1
for i in $(seq "$runs"); do
  fresh="$work/fresh$i"
  [ -n "$user" ] && mkdir -p "$fresh" && chown "$user" "$fresh"
  "$probe" --settle 0 --idle 0 -- "${start[@]}" --device "$fresh" >"$work/first$i.txt" \
    2>"$work/first$i.err"
  rm -rf "$fresh"
  "$probe" --settle 0 --idle 0 -- "${start[@]}" --device "$device" >"$work/run$i.txt" \
    2>"$work/run$i.err"
  "$probe" --settle 0 --idle 0 --title "Bare window" -- "${floor[@]}" >"$work/bare$i.txt" \
    2>"$work/bare$i.err"
  "$probe" --settle 0 --idle 0 --title "Bare window" -- "${plain_floor[@]}" \
    >"$work/plain$i.txt" 2>"$work/plain$i.err"
done
drawn() { cat "$work"/"$1"*.txt | awk '{print $2}' | median; }
echo "ordinary starts: median drawn_ms $(cat "$work"/run*.txt | awk '{print $2}' | median)" \
  "over $runs (first 5: $(for i in $(seq $((runs < 5 ? runs : 5))); do awk '{printf "%s ", $2}' "$work/run$i.txt"; done))"
echo "first starts:    median drawn_ms $(cat "$work"/first*.txt | awk '{print $2}' | median)" \
  "over $runs (first 5: $(for i in $(seq $((runs < 5 ? runs : 5))); do awk '{printf "%s ", $2}' "$work/first$i.txt"; done))"
echo "bare window:     median drawn_ms $(drawn bare) over $runs" \
  "(in the plain environment: $(drawn plain))"
echo "ordinary start / bare window: $(awk -v a="$(drawn run)" -v b="$(drawn bare)" \
  'BEGIN {printf "%.2f", a / b}') (against the plain bare window:" \
  "$(awk -v a="$(drawn run)" -v b="$(drawn plain)" 'BEGIN {printf "%.2f", a / b}'))"

"$probe" --libraries "$work/libraries.txt" -- "${start[@]}" --device "$device" \
  >"$work/last.txt" 2>"$work/last.err"
"$probe" --settle 200 --idle 0 --title "Bare window" --libraries "$work/bare-libraries.txt" \
  -- "${floor[@]}" >/dev/null 2>&1
extra=$(comm -23 "$work/libraries.txt" "$work/bare-libraries.txt")
echo "libraries loaded beyond the bare window's: $(echo "$extra" | grep -c . || true)" \
  "($(echo $extra))"
echo "after start:     $(cat "$work/last.txt")"
echo "program's own output of that start:"
sed 's/^/  | /' "$work/last.err"

if command -v strace >/dev/null; then
  printf 'exit\n' >"$work/exit.txt"
  chmod 644 "$work/exit.txt"
  [ -n "$user" ] && mkdir -p "$work/flushed" && chown "$user" "$work/flushed"
  strace -f -qq -e trace=fsync,fdatasync,sync_file_range,sync,syncfs -o "$work/strace.txt" \
    "${start[@]}" --device "$work/flushed" --headless --script "$work/exit.txt" >/dev/null 2>&1 || true
  echo "synchronous flushes of a first start: $(grep -cE 'sync\(|syncfs|fsync|fdatasync' "$work/strace.txt" || true)" \
    "($(grep -oE '(fsync|fdatasync|syncfs|sync_file_range)\(' "$work/strace.txt" | sort | uniq -c | awk '{printf "%s %s ", $1, $2}'))"
fi
