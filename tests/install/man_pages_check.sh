#!/usr/bin/env bash
# The manual pages format without a warning (groff's -ww shows them all; mandoc's lint,
# where it is installed, is stricter still) and name the program's version in their
# footer. Exit 77 (skipped) without groff.
#   man_pages_check.sh VERSION PAGE...
set -euo pipefail
version=$1
shift
command -v groff >/dev/null || { echo "groff is missing: skipped"; exit 77; }
passed=0 failed=0
for page in "$@"; do
  problems=$(
    groff -man -Tutf8 -ww -z "$page" 2>&1
    if command -v mandoc >/dev/null; then mandoc -Tlint "$page" 2>&1 || true; fi
    grep -m1 '^\.TH ' "$page" | grep -qF "\"Verbarium $version\"" ||
      echo "$page: .TH does not name Verbarium $version"
  )
  if [ -n "$problems" ]; then
    echo "FAIL: $page"
    echo "$problems"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done
echo "man pages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
