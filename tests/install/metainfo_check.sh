#!/usr/bin/env bash
# The metainfo file as software centres read it: appstreamcli finds nothing to say but
# pedantic hints (--strict fails on warnings and infos too). Offline, so that a missing
# network never decides. Exit 77 (skipped) without appstreamcli.
#   metainfo_check.sh FILE
set -euo pipefail
command -v appstreamcli >/dev/null || { echo "appstreamcli is missing: skipped"; exit 77; }
appstreamcli validate --no-net --strict "$1" || { echo "FAIL: $1"; exit 1; }
echo "metainfo: 1 passed, 0 failed"
