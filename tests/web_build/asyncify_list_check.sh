#!/usr/bin/env bash
# asyncify_list_check.sh SOURCE_DIR: tools/web/check-asyncify-list passes a list that holds
# only the C libraries' functions and fails one whose pattern reaches a function of ours
# (a C++ name), so that no function of the program loses its unwinding code unseen.
set -euo pipefail
check="$1/tools/web/check-asyncify-list"
command -v node >/dev/null || { echo "skipped: no node"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The symbol map's form: index, a colon, the name with its punctuation escaped.
printf '%s\n' '0:png_read_info' '1:png_read_info.1' '2:sf_open_virtual' \
  '3:pf::DrawText\28pf::Surface*\2c\20int\29' '4:PlayWordSound\28void\20const*\29' \
  '5:main' >"$work/symbols"
expect() {  # expect STATUS LIST-LINES...
  local status=$1; shift
  printf '%s\n' "$@" >"$work/list"
  local got=0
  node "$check" "$work/symbols" "$work/list" >"$work/out" 2>&1 || got=$?
  if [ "$got" -ne "$status" ]; then
    echo "FAIL: list [$*] gave exit status $got, expected $status:"
    cat "$work/out"
    exit 1
  fi
}
expect 0 'png_read_info*' 'sf_open_virtual*' 'no_such_function*'
expect 1 'png_read_info*' 'Play*'     # reaches PlayWordSound(void const*)
expect 1 'pf*'                        # reaches pf::DrawText(...)
expect 1 'png_read_info*' 'PlayWordSound*'
grep -q 'PlayWordSound(void const\*) (matched by PlayWordSound\*)' "$work/out" ||
  { echo "FAIL: the message does not name the function and the pattern:"; cat "$work/out"; exit 1; }
echo "check-asyncify-list: passes the C libraries' patterns, stops one that reaches ours"
