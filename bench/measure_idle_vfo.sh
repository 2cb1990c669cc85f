#!/bin/bash
# The program connected to the stand-in receiver and idle in VFO, every pane flagged to show: the
# CPU time it uses as a share of one core, and the bytes per second on the serial line against
# its 11,520 bytes per second. It runs on a virtual X display and is measured twice: first with
# the band scope trace, then with the waterfall at its default speed, which the script shows
# through the View menu.
#
#   bench/measure_idle_vfo.sh [BUILD_DIR] [SECONDS]
#
# BUILD_DIR holds rxdesk and rxsim (default build-rel, the Release build of the README's Install:
# measure a build without sanitizers). SECONDS is the length of each of the two measurements. The line is counted at the
# stand-in: what it reads is what the program sent, what it writes (less its traffic log) is what
# the program received. Beside the CPU share it gives the paints per second (the program counts
# them in a file it maps when RXDESK_PAINT_COUNTS names one): the band scope area's, every widget's,
# and the repaints handed to the window system; the wake-ups per second (the voluntary context
# switches of all its threads: each is a sleep ended by a wake-up); and how busy the machine was
# meanwhile, since other work on it slows the program's own. With SHOTS=DIR a screenshot of each
# phase is kept in DIR.
set -euo pipefail

build=${1:-build-rel}
seconds=${2:-60}
line_bytes_per_second=11520

for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null; then
        echo "needs $tool (packages xvfb, xdotool, imagemagick)" >&2
        exit 2
    fi
done
work=$(mktemp -d /tmp/rxdesk-idle-XXXXXX)
source "$(dirname "$0")/desk_session.sh"
require_programs
trap cleanup EXIT
home=$work/home
mkdir -p "$home/ports" "$work/run"
chmod 700 "$work/run"
echo "Save changes -> NO" >"$work/answers"
# An environment naming COM1 with every pane's show flag set, so the panes run as a user has them.
printf 'com1\n111111111111111\n' >"$home/rcvenv.qxe"

"$build/rxsim" --model 0 --link "$home/ports/COM1" --log "$work/sim.log" >/dev/null 2>&1 &
sim_pid=$!
for _ in $(seq 1 100); do
    [ -L "$home/ports/COM1" ] && break
    sleep 0.1
done

start_display

counts=$work/paints
RXDESK_HOME=$home XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb \
    RXDESK_TEST_ANSWERS=$work/answers RXDESK_TEST_LOG=$work/boxes.log \
    RXDESK_TEST_LINE_IN=128 RXDESK_PAINT_COUNTS=$counts "$build/rxdesk" >/dev/null 2>&1 &
desk_pid=$!

frames() { grep -c '> FD\\r ' "$work/sim.log" 2>/dev/null || true; }
for _ in $(seq 1 600); do
    [ "$(frames)" -ge 50 ] && break
    sleep 0.1
done
if [ "$(frames)" -lt 50 ]; then
    echo "the program did not start polling the stand-in" >&2
    exit 1
fi
sleep 5 # past the connect's own traffic

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$desk_pid/stat"; }
io_field() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$sim_pid/io"; }
log_size() { stat -c %s "$work/sim.log"; }
# Widgets painted, band scope area paints, repaints handed to the window system.
paint_counts() { if [ -s "$counts" ]; then od -An -v -t u8 "$counts" | xargs; else echo 0 0 0; fi; }
# "thread-id count" per thread of the program.
wakeups() {
    local status
    for status in /proc/"$desk_pid"/task/*/status; do
        awk -v tid="$(basename "$(dirname "$status")")" \
            '$1 == "voluntary_ctxt_switches:" { print tid, $2 }' "$status" 2>/dev/null || true
    done
}
# Busy and total jiffies of the whole machine.
machine_ticks() { awk '$1 == "cpu" { print $2 + $3 + $4 + $7 + $8, $2 + $3 + $4 + $5 + $6 + $7 + $8 }' /proc/stat; }

# Pixels of the waterfall's blue-to-cyan ramp on the screen: none while the trace is shown.
waterfall_pixels() {
    import -window root "$work/screen.png"
    convert "$work/screen.png" txt:- | grep -cE 'srgb\(0,[0-9]+,255\)' || true
}

measure() {
    local what=$1 target=$2
    local t0 cpu0 read0 write0 log0 frames0 paints0 machine0 t1 cpu1 read1 write1 log1 frames1
    local paints1 machine1
    t0=$(date +%s.%N)
    cpu0=$(cpu_ticks)
    read0=$(io_field rchar)
    write0=$(io_field wchar)
    log0=$(log_size)
    frames0=$(frames)
    paints0=$(paint_counts)
    machine0=$(machine_ticks)
    wakeups >"$work/wakeups0"

    sleep "$seconds"

    t1=$(date +%s.%N)
    cpu1=$(cpu_ticks)
    read1=$(io_field rchar)
    write1=$(io_field wchar)
    log1=$(log_size)
    frames1=$(frames)
    paints1=$(paint_counts)
    machine1=$(machine_ticks)
    wakeups >"$work/wakeups1"

    # A thread that ended meanwhile takes its wake-ups with it; one that began counts whole.
    local woken
    woken=$(awk -v ui="$desk_pid" 'NR == FNR { before[$1] = $2; next }
        { all += $2 - before[$1]; if ($1 == ui) main = $2 - before[$1] }
        END { print all + 0, main + 0 }' "$work/wakeups0" "$work/wakeups1")

    awk -v what="$what" -v target="$target" -v t0="$t0" -v t1="$t1" -v c0="$cpu0" -v c1="$cpu1" \
        -v hz="$(getconf CLK_TCK)" -v r0="$read0" -v r1="$read1" -v w0="$write0" -v w1="$write1" \
        -v l0="$log0" -v l1="$log1" -v f0="$frames0" -v f1="$frames1" -v p0="$paints0" \
        -v p1="$paints1" -v m0="$machine0" -v m1="$machine1" -v woken="$woken" \
        -v cores="$(nproc)" -v line="$line_bytes_per_second" 'BEGIN {
        span = t1 - t0
        cpu = (c1 - c0) / hz / span * 100
        sent = (r1 - r0) / span
        received = (w1 - w0 - (l1 - l0)) / span
        split(p0, a, " "); split(p1, b, " ")
        split(m0, x, " "); split(m1, y, " ")
        split(woken, k, " ")
        printf "idle VFO, %s, for %.1f s\n", what, span
        printf "  CPU: %.2f%% of one core (target at most %s%%)\n", cpu, target
        printf "  paints: %.1f per second of the band scope area, %.1f of all widgets, %.1f handed to the window system\n",
            (b[2] - a[2]) / span, (b[1] - a[1]) / span, (b[3] - a[3]) / span
        printf "  wake-ups: %.0f per second (%.0f of them on the UI thread)\n", k[1] / span, k[2] / span
        printf "  serial: %.0f bytes/s to the receiver (%.1f%% of %d), %.0f bytes/s from it (%.1f%% of %d)\n",
            sent, sent / line * 100, line, received, received / line * 100, line
        printf "  band scope frames: %.1f per second\n", (f1 - f0) / span
        if (y[2] > x[2])
            printf "  machine: %.0f%% of its %d cores busy meanwhile\n", (y[1] - x[1]) / (y[2] - x[2]) * 100, cores
    }'
    if [ -n "${SHOTS:-}" ]; then
        mkdir -p "$SHOTS"
        import -window root "$SHOTS/idle-$what.png"
    fi
}

measure trace 1.5

# View > Waterfall: the menu opens with Alt+V; its last entry is one step up from the first.
window=$(xdotool search --onlyvisible --name 'Rxdesk COM' | head -n 1)
if [ -z "$window" ]; then
    echo "the main window was not found" >&2
    exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
xdotool key alt+v
sleep 0.5
xdotool key Up
sleep 0.3
xdotool key Return
sleep 2
shown=$(waterfall_pixels)
if [ "$shown" -lt 1000 ]; then
    echo "the waterfall did not appear ($shown of its pixels on the screen)" >&2
    exit 1
fi

measure waterfall 3
