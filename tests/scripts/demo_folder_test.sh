#!/usr/bin/env bash
# The demo folder keeps what the user saved and starts the stand-in's own files afresh; only
# RXDESK_DEMO_RESET empties it.
set -euo pipefail
script="$1/scripts/demo-folder.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
demo="$work/demo"
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$demo/ports"
for saved in mine.qxc untitle.qxc database.qxd rcvenv.qxe backupCOM001_01010000.txt; do
    echo kept > "$demo/$saved"
done
echo 'silent RX' > "$demo/rxsim.control"
echo '12 > VR' > "$demo/rxsim.log"
ln -s /nonexistent/pty "$demo/ports/COM1"

unset RXDESK_DEMO_RESET
"$script" "$demo"
for saved in mine.qxc untitle.qxc database.qxd rcvenv.qxe backupCOM001_01010000.txt; do
    [ "$(cat "$demo/$saved")" = kept ] || fail "$saved was not kept"
done
for stale in rxsim.control rxsim.log ports/COM1; do
    [ ! -e "$demo/$stale" ] && [ ! -L "$demo/$stale" ] || fail "$stale was left for the stand-in"
done
[ -d "$demo/ports" ] || fail "no ports folder"

RXDESK_DEMO_RESET=1 "$script" "$demo"
[ -z "$(ls -A "$demo/ports")" ] && [ "$(ls -A "$demo")" = ports ] || fail "the reset left files"

"$script" "$work/new" && [ -d "$work/new/ports" ] || fail "a new folder was not made"
echo "demo folder: ok"
