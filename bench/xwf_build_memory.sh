#!/usr/bin/env bash
# Peak memory and time of `xwf build` on generated word lists (GNU time's maximum resident
# set size):
#   - CSV lists of 1,000 to 100,000 words that each name a half-second recording, then the
#     same build again onto its unchanged output (which must stay as it is);
#   - CSV lists whose words are all pronounced by --tts es;
#   - KVTML lessons of 1,000 to 100,000 entries without recordings, beside the lesson's
#     size on disk (the reader's share is the peak less the 1,000-entry floor);
#   - CSV lists without recordings of 100,000 and 1,000,000 rows (the list is read a row
#     at a time: the peak grows by the eight bytes a word the build keeps, nothing more),
#     and a list of one 100 MB line (refused at 1 MiB, in little memory);
#   - with XWF_BENCH_TEN_MILLION=1, a list of 10,000,000 rows under a 3 GB limit.
#
#   bench/xwf_build_memory.sh [XWF]
#
# XWF defaults to build/tools/xwf/xwf. XWF_BENCH_WORDS sets the sizes of the recorded lists
# (default "1000 10000 100000": the last one writes a 2.2 GB Word File), XWF_BENCH_TTS_WORDS
# those of the --tts lists (default "1000 10000"; 100000 takes minutes).
set -euo pipefail
cd "$(dirname "$0")/.."
xwf=$(realpath "${1:-build/tools/xwf/xwf}")
recorded_sizes=${XWF_BENCH_WORDS:-"1000 10000 100000"}
tts_sizes=${XWF_BENCH_TTS_WORDS:-"1000 10000"}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# generate list FILE COUNT SOUND: a CSV list, SOUND every word's recording or empty;
# generate line FILE BYTES: a CSV list whose second line is one word of BYTES bytes;
# generate lesson FILE COUNT: a KVTML lesson. Words of two to four syllables.
generate() {
  python3 - "$@" <<'EOF'
import sys
kind, path, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
syllables = "ba ce di fo gu la me ni po ru sa te vi zo".split()
def word(n):
    out = ""
    for k in range(2 + n % 3):
        out += syllables[n % 14]
        n = n // 14 + k + 1
    return out
with open(path, "w") as f:
    if kind == "list":
        f.write("word,alt_word,meaning,fourth_text,sound\n")
        for i in range(count):
            f.write(f"{word(i)},,the word number {i},note {i},{sys.argv[4]}\n")
    elif kind == "line":
        f.write("word,meaning\n")
        f.write("x" * count)
        f.write(",meaning\n")
    else:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<kvtml version="2.0">\n<identifiers>'
                '<identifier id="0"><locale>es</locale></identifier>'
                '<identifier id="1"><locale>en</locale></identifier></identifiers>\n<entries>\n')
        for i in range(count):
            f.write(f'<entry id="{i}"><translation id="0"><text>{word(i)}</text><comment>note {i}'
                    f'</comment></translation><translation id="1"><text>the word number {i}'
                    '</text></translation></entry>\n')
        f.write("</entries>\n</kvtml>\n")
EOF
}

# measure LABEL ARGS...: one build, its peak memory, time and what xwf says of the output;
# refused LABEL ARGS...: one that must fail, and what it said.
measure() {
  local label=$1
  shift
  /usr/bin/time -f "%M %e" -o "$work/time" "$xwf" build "$@" >"$work/out" 2>"$work/err" || {
    echo "$label: xwf failed:" >&2
    tail -3 "$work/err" >&2
    return 1
  }
  local peak seconds
  read -r peak seconds <"$work/time"
  printf '%-30s peak %8.1f MB %8.2f s   %s\n' "$label" "$(echo "$peak / 1024" | bc -l)" \
    "$seconds" "$(sed -e 's/^.*: //' "$work/out")"
}

python3 - "$work/word.wav" <<'EOF'
import math, struct, sys, wave
rate = 22050
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(rate)
    w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 440 * i / rate)))
                           for i in range(rate // 2)))
EOF

echo "== recorded words (each names a $(stat -c %s "$work/word.wav")-byte WAV)"
for n in $recorded_sizes; do
  generate list "$work/list.csv" "$n" word.wav
  measure "$n words" "$work/list.csv" -o "$work/Out.xwf"
  before=$(stat -c '%i %y' "$work/Out.xwf")
  measure "$n words, unchanged again" "$work/list.csv" -o "$work/Out.xwf"
  [ "$(stat -c '%i %y' "$work/Out.xwf")" = "$before" ] || echo "  (the unchanged output was replaced)"
  rm -f "$work/Out.xwf"
done

echo "== words pronounced by --tts es"
for n in $tts_sizes; do
  generate list "$work/list.csv" "$n" ""
  measure "$n words, --tts es" "$work/list.csv" -o "$work/Out.xwf" --tts es
  rm -f "$work/Out.xwf"
done

echo "== KVTML lessons"
for n in 1000 10000 100000; do
  generate lesson "$work/lesson.kvtml" "$n"
  printf '%-30s %8.1f MB on disk\n' "$n entries" \
    "$(echo "$(stat -c %s "$work/lesson.kvtml") / 1048576" | bc -l)"
  measure "$n entries" "$work/lesson.kvtml" -o "$work/Out.xwf"
  rm -f "$work/Out.xwf"
done

refused() {
  local label=$1
  shift
  if /usr/bin/time -f "%M %e" -o "$work/time" "$xwf" build "$@" >"$work/out" 2>"$work/err"; then
    echo "$label: xwf did not refuse it" >&2
    return 1
  fi
  local peak seconds
  read -r peak seconds < <(tail -1 "$work/time")
  printf '%-30s peak %8.1f MB %8.2f s   %s\n' "$label" "$(echo "$peak / 1024" | bc -l)" \
    "$seconds" "$(tail -1 "$work/err" | sed -e 's/^.*: line/line/')"
}

echo "== CSV lists without recordings"
for n in 100000 1000000; do
  generate list "$work/list.csv" "$n" ""
  measure "$n words" "$work/list.csv" -o "$work/Out.xwf"
  rm -f "$work/Out.xwf"
done
generate line "$work/line.csv" 100000000
refused "one 100 MB line" "$work/line.csv" -o "$work/Out.xwf"
if [ "${XWF_BENCH_TEN_MILLION:-0}" = 1 ]; then
  generate list "$work/list.csv" 10000000 ""
  (
    ulimit -v 3145728
    measure "10000000 words, 3 GB limit" "$work/list.csv" -o "$work/Out.xwf"
  )
  rm -f "$work/Out.xwf"
fi
