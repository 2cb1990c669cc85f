#!/usr/bin/env bash
# Readies the demo program folder for a run against the stand-in receiver: the stand-in starts
# afresh (its link, log and control file go), while everything rxdesk saved there (channel data
# files, the database, the settings, backups, recordings) is kept. RXDESK_DEMO_RESET=1 empties
# the folder first, for a start as on a new machine.
set -euo pipefail
demo=${1:?usage: demo-folder.sh FOLDER}
if [ -n "${RXDESK_DEMO_RESET:-}" ]; then
    rm -rf "$demo"
fi
mkdir -p "$demo/ports"
rm -f "$demo/ports/COM1" "$demo/rxsim.log" "$demo/rxsim.control"
