#!/usr/bin/env bash
# The program as `cmake --install` lays it out: into a throwaway prefix, then the installed
# binary run headless on a fresh device. It must install that device from the image under
# its own prefix (the build tree is out of its reach), and the desktop entry and icons
# must be where the desktop's menu looks.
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
for file in bin/verbarium bin/xwf share/applications/verbarium.desktop \
  share/icons/hicolor/48x48/apps/verbarium.png share/icons/hicolor/256x256/apps/verbarium.png \
  "share/verbarium/image/Program Files/Verbarium/ag.dll" \
  "share/verbarium/image/Program Files/Verbarium/picmain.dll" \
  "share/verbarium/image/Program Files/Verbarium/res/7.wav" \
  "share/verbarium/image/Program Files/Verbarium/help/help.htm"; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
ls "$prefix/share/verbarium/image/My Documents/VRBS/"*.xwf >/dev/null || fail "no demo Word Files"
grep -q '^Exec=verbarium$' "$prefix/share/applications/verbarium.desktop" || fail "desktop entry"
grep -q '^Icon=verbarium$' "$prefix/share/applications/verbarium.desktop" || fail "desktop entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/verbarium.desktop" || fail "desktop entry"
fi

# The installed program, moved away from where it was installed to: it finds its image
# from its own location.
mv "$prefix" "$work/moved"
prefix="$work/moved"
printf 'shot %s\nexit\n' "$work/shot.png" >"$work/script.txt"
(cd "$work" && "$prefix/bin/verbarium" --device "$work/device" --headless \
  --script "$work/script.txt") || fail "the installed program's run"
[ -s "$work/shot.png" ] || fail "no screenshot"
[ -f "$work/device/Program Files/Verbarium/ag.dll" ] || fail "program files not installed on the device"
ls "$work/device/My Documents/VRBS/"*.xwf >/dev/null || fail "demo Word Files not installed on the device"
"$prefix/bin/xwf" show "$work/device/My Documents/VRBS/Animals.xwf" >/dev/null ||
  fail "the installed xwf"
echo "installed run: 1 passed, 0 failed"
