#!/usr/bin/env bash
# site_build_check.sh SOURCE_DIR NATIVE_BUILD_DIR
# Builds the web version twice, in two folders, from a copy of the native build's device
# image and icons: the two sites must be equal file for file and byte for byte. Then the
# copy's help page changes: one more build must carry it in help/help.htm and in the packed
# image (verbarium.data and the zstd twin the page fetches), under a new version of the site.
set -euo pipefail
source_dir=$1
native=$2
prefix="$source_dir/build-web/prefix"

skip() {
  if [ "${VERBARIUM_WEB_TESTS_REQUIRED:-0}" = 1 ]; then
    echo "the web build check cannot run: $1"
    exit 1
  fi
  echo "skipped: $1"
  exit 77
}
command -v emcmake >/dev/null || skip "no emscripten (Debian's emscripten)"
[ -d "$prefix/lib/pkgconfig" ] || skip "no web libraries in $prefix (tools/dev web build)"
[ -d "$native/image/Program Files" ] || skip "no device image in $native/image"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A native build of its own: the device image and the icons the site takes.
mkdir -p "$work/native/src/resources"
cp -a "$native/image" "$work/native/image"
cp -a "$native/src/resources/pictures" "$work/native/src/resources/pictures"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${JOBS:-4}

build_site() {  # build_site DIR
  if [ ! -f "$1/CMakeCache.txt" ]; then
    emcmake cmake -S "$source_dir" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVERBARIUM_NATIVE_BUILD="$work/native" -DVERBARIUM_WEB_PREFIX="$prefix" >/dev/null
  fi
  cmake --build "$1" -j "$jobs" >"$1.log" 2>&1 || { tail -n 30 "$1.log"; exit 1; }
}

build_site "$work/a"
build_site "$work/b"
if ! diff -r "$work/a/site" "$work/b/site" >"$work/diff.txt"; then
  echo "FAIL: two builds of the same sources made different sites:"
  cut -c1-160 "$work/diff.txt" | head -n 20
  exit 1
fi
echo "two builds: the same $(find "$work/a/site" -type f | wc -l) files"

cp -a "$work/a/site" "$work/before"
marker="<!-- a change for the web build check $$ -->"
echo "$marker" >>"$work/native/image/Program Files/Verbarium/help/help.htm"
build_site "$work/a"
grep -qF "$marker" "$work/a/site/help/help.htm" ||
  { echo "FAIL: the changed help page did not reach help/help.htm"; exit 1; }
grep -qF "$marker" "$work/a/site/verbarium.data" ||
  { echo "FAIL: the changed help page did not reach verbarium.data"; exit 1; }
zstd -q -dc "$work/a/site/verbarium.data.zst" | cmp -s - "$work/a/site/verbarium.data" ||
  { echo "FAIL: verbarium.data.zst, which the page fetches, is not verbarium.data"; exit 1; }
! cmp -s "$work/before/build.js" "$work/a/site/build.js" ||
  { echo "FAIL: the changed site kept its version"; exit 1; }
! cmp -s "$work/before/sw.js" "$work/a/site/sw.js" ||
  { echo "FAIL: the service worker kept the old version's cache"; exit 1; }
echo "a changed help page: in the site, its packed image and a new version"
