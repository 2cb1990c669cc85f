#!/usr/bin/env bash
# Builds rxdesk and runs it. With no receiver attached (or RXDESK_DEMO=1) it runs against the
# stand-in receiver, started afresh, in the demo program folder demo/; what rxdesk saved there is
# kept from run to run (RXDESK_DEMO_RESET=1 empties the folder first).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=${RXDESK_RUN_BUILD:-build-run}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRXDESK_TESTS=OFF \
      -DRXDESK_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target rxdesk rxsim

if [ -z "${RXDESK_DEMO:-}" ] && ls /sys/bus/usb-serial/drivers/ftdi_sio/ttyUSB* >/dev/null 2>&1; then
    exec "$build/rxdesk" "$@"
fi

demo="$PWD/demo"
scripts/demo-folder.sh "$demo"
export RXDESK_HOME="$demo"
"$build/rxsim" --model "${RXDESK_DEMO_MODEL:-0}" --link "$demo/ports/COM1" \
    --log "$demo/rxsim.log" --control "$demo/rxsim.control" &
sim=$!
trap 'kill $sim 2>/dev/null && wait $sim 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "$demo/ports/COM1" ] && break; sleep 0.1; done
echo "Stand-in receiver on COM1 (serial log: $demo/rxsim.log, control lines: $demo/rxsim.control)"
# The demo's settings (the recent-file list) stay in the demo folder, apart from the user's.
XDG_CONFIG_HOME="$demo/settings" "$build/rxdesk" "$@"
