#!/usr/bin/env bash
# Time and peak memory (GNU time's maximum resident set size) of `xwf build` on generated
# deck packages in the newest layout (zstd-compressed collection and media), one recording
# a note: by default 1,000 and 5,000 notes. The goals: 5,000 notes in under 30 s, peak
# memory under 150 MB and the same for any size beyond the notes' texts.
#
#   bench/deck_build.sh [XWF]        XWF_BENCH_NOTES="1000 5000 20000" for other sizes
set -euo pipefail
cd "$(dirname "$0")/.."
xwf=$(realpath "${1:-build/tools/xwf/xwf}")
sizes=${XWF_BENCH_NOTES:-"1000 5000"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%8s %10s %10s %12s\n' notes seconds "peak MB" "deck MB"
for n in $sizes; do
  python3 tests/xwf/make_decks.py --big "$n" "$work/big$n.apkg"
  /usr/bin/time -f "%M %e" -o "$work/time" "$xwf" build "$work/big$n.apkg" \
    -o "$work/big$n.xwf" >"$work/out" 2>"$work/err" || { tail -3 "$work/err" >&2; exit 1; }
  read -r kb seconds <"$work/time"
  printf '%8s %10s %10s %12s\n' "$n" "$seconds" "$((kb / 1024))" \
    "$(( $(stat -c %s "$work/big$n.apkg") / 1048576 ))"
  rm -f "$work/big$n.xwf"
done
