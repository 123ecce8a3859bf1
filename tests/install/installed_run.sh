#!/usr/bin/env bash
# The program as `cmake --install` lays it out: into a throwaway prefix, then the installed
# binary run headless on a fresh device. It must install that device from the image under
# its own prefix (the build tree is out of its reach), and the desktop entry, the icons,
# the Word File's type, the metainfo file and the manual pages must be where the desktop
# looks for them.
#   installed_run.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"
  fail "cmake --install"
}
desktop="$prefix/share/applications/verbarium.desktop"
for file in bin/verbarium bin/xwf share/applications/verbarium.desktop \
  share/man/man1/verbarium.1 share/man/man1/xwf.1 \
  share/mime/packages/verbarium.xml share/metainfo/org.verbarium.Verbarium.metainfo.xml \
  share/icons/hicolor/scalable/apps/verbarium.svg \
  "share/verbarium/image/Program Files/Verbarium/ag.dll" \
  "share/verbarium/image/Program Files/Verbarium/picmain.dll" \
  "share/verbarium/image/Program Files/Verbarium/res/7.wav" \
  "share/verbarium/image/Program Files/Verbarium/help/help.htm"; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
ls "$prefix/share/verbarium/image/My Documents/VRBS/"*.xwf >/dev/null || fail "no demo Word Files"

# Every icon of the theme is a PNG of its folder's size with an alpha channel (its margin
# is transparent): the IHDR's width, height and colour type (6, RGBA).
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/verbarium.png"
  [ -e "$icon" ] || fail "not installed: the ${size}x${size} icon"
  read -r -a header <<<"$(od -An -tu1 -j16 -N10 "$icon")"
  shape="$(((header[2] << 8) + header[3]))x$(((header[6] << 8) + header[7])) ${header[9]}"
  [ "$shape" = "${size}x${size} 6" ] || fail "the ${size}x${size} icon is not ${size}x${size} RGBA"
done

grep -qx 'Exec=verbarium %F' "$desktop" || fail "desktop entry: Exec"
grep -qx 'Icon=verbarium' "$desktop" || fail "desktop entry: Icon"
grep -q '^MimeType=application/x-verbarium-wordfile;' "$desktop" || fail "desktop entry: MimeType"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop entry"
fi
# The Word File's type as the desktop's MIME database reads it: no complaint, and .xwf
# files known by their name.
if command -v update-mime-database >/dev/null; then
  mkdir -p "$work/mime/packages"
  cp "$prefix/share/mime/packages/verbarium.xml" "$work/mime/packages/"
  XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work" update-mime-database "$work/mime" >"$work/mime.log" 2>&1
  [ ! -s "$work/mime.log" ] || { cat "$work/mime.log"; fail "the MIME definition"; }
  grep -qx 'application/x-verbarium-wordfile:\*\.xwf' <(grep -v '^#' "$work/mime/globs2" | cut -d: -f2-) ||
    fail "the MIME database does not know *.xwf"
fi

# The installed program, moved away from where it was installed to: it finds its image
# from its own location.
mv "$prefix" "$work/moved"
prefix="$work/moved"
printf 'shot %s\nexit\n' "$work/shot.png" >"$work/script.txt"
# A word list on its command line is made into a Word File by the xwf installed beside it.
printf 'word,alt_word,meaning,fourth_text,sound\nsol,,sun,,\n' >"$work/Sky.csv"
(cd "$work" && "$prefix/bin/verbarium" --device "$work/device" --headless \
  --script "$work/script.txt" Sky.csv) || fail "the installed program's run"
[ -f "$work/device/My Documents/VRBS/Sky.xwf" ] || fail "the word list was not brought in"
[ -s "$work/shot.png" ] || fail "no screenshot"
[ -f "$work/device/Program Files/Verbarium/ag.dll" ] || fail "program files not installed on the device"
ls "$work/device/My Documents/VRBS/"*.xwf >/dev/null || fail "demo Word Files not installed on the device"
"$prefix/bin/xwf" show "$work/device/My Documents/VRBS/Animals.xwf" >/dev/null ||
  fail "the installed xwf"
echo "installed run: 1 passed, 0 failed"
