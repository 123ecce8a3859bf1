#!/usr/bin/env bash
# The Word File's type and the desktop entry as a plain window-manager session finds them
# (no desktop environment named: xdg-mime asks File::MimeInfo's mimetype): installed into a
# fresh data folder, `xdg-mime query filetype` names the Word File type for a .xwf (and the
# types of the word lists the entry offers), and the entry is the default for a Word File,
# which is what `xdg-open FILE.xwf` starts. Exit 77 (skipped) without the tools.
#   mime_type_check.sh MIME_XML DESKTOP_ENTRY
set -euo pipefail
for tool in xdg-mime update-mime-database mimetype; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/mime/packages" "$data/applications" "$data/files"
cp "$1" "$data/mime/packages/"
cp "$2" "$data/applications/"
update-mime-database "$data/mime" >/dev/null
printf 'word,meaning\ngato,cat\n' >"$data/files/animals.csv"
printf '<?xml version="1.0"?>\n<kvtml version="2.0"></kvtml>\n' >"$data/files/animales.kvtml"
head -c 6000 /dev/zero >"$data/files/Animals.xwf"

# A session of a plain window manager: no desktop named, only the XDG folders.
plain() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    -u MATE_DESKTOP_SESSION_ID -u XDG_SESSION_DESKTOP HOME="$data" XDG_DATA_HOME="$data" \
    XDG_CONFIG_HOME="$data/config" XDG_DATA_DIRS=/usr/share "$@"
}
passed=0 failed=0
expect() {  # expect WHAT WANTED COMMAND...
  local what=$1 wanted=$2 got
  shift 2
  got=$(plain "$@" 2>&1 || true)
  if [ "$got" = "$wanted" ]; then
    passed=$((passed + 1))
  else
    echo "FAIL: $what: wanted '$wanted', got '$got'"
    failed=$((failed + 1))
  fi
}
expect "a Word File's type" application/x-verbarium-wordfile \
  xdg-mime query filetype "$data/files/Animals.xwf"
expect "a KVTML lesson's type" application/x-kvtml \
  xdg-mime query filetype "$data/files/animales.kvtml"
expect "a CSV list's type" text/csv xdg-mime query filetype "$data/files/animals.csv"
expect "what opens a Word File" verbarium.desktop \
  xdg-mime query default application/x-verbarium-wordfile
for type in application/x-kvtml text/csv text/tab-separated-values; do
  grep -q "^MimeType=.*$type;" "$2" || {
    echo "FAIL: the entry does not offer itself for $type"
    failed=$((failed + 1))
  }
done
echo "mime types: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
