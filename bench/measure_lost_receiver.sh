#!/bin/bash
# How long the program takes to tell the user that the receiver is gone: from the receiver's
# silence to the program's message, for a scan-list write of 2,000 channels and for the memory
# backup at connect, each with the stand-in's process ended (its line hangs up) and with the
# stand-in falling silent behind a line that stays up (its "mute" fault), and with its replies
# cut short (the "short" fault, as a line at the wrong speed garbles them), for a scan-list
# write whose replies start coming 0.5 s late (the "delay" fault); for a running search that
# the receiver falls silent in, which the polls notice (no box: the status bar says it, and the
# lists are saved, which is what is timed); and with Setting > Option open (the title, then the
# save once the dialog closes). The stand-in runs as
# scripts/run.sh runs it; the program runs on an X display, its message boxes answered and
# logged (the time a text reaches the log is the time the box went up).
#
#   bench/measure_lost_receiver.sh [BUILD_DIR]
#
# BUILD_DIR holds rxdesk and rxsim (default build-run, what scripts/run.sh builds). With DISPLAY
# set the program shows there, else on a virtual display of its own.
set -euo pipefail

build=${1:-build-run}
lost="does not answer. Disconnected."

work=$(mktemp -d /tmp/rxdesk-lost-XXXXXX)
source "$(dirname "$0")/desk_session.sh"
require_programs
trap cleanup EXIT
[ -n "${DISPLAY:-}" ] || start_display

now() { date +%s.%N; }
# Waits (up to $2 seconds) until the command in $1 succeeds; prints the time it did.
until_true() {
    local deadline
    deadline=$(echo "$(now) + $2" | bc)
    while ! eval "$1"; do
        if (($(echo "$(now) > $deadline" | bc))); then
            return 1
        fi
        sleep 0.01
    done
    now
}

# A demo folder as scripts/run.sh makes it, with a channel data file; $1 a fault line for the
# stand-in (or nothing), $2 the channel file's memory rows, $3 its schedule rows, $4 its search
# bank rows.
start() {
    home=$work/home
    rm -rf "$home"
    mkdir -p "$home/ports" "$work/run"
    chmod 700 "$work/run"
    {
        echo "<MEMORY>"
        [ -z "$2" ] || printf '%s\n' "$2"
        echo "."
        echo "<LOG>"
        echo "."
        echo "<SCHEDULE>"
        [ -z "$3" ] || printf '%s\n' "$3"
        echo "."
        for tag in REC BANKTITLE MGROUP SEARCHPASS; do
            echo "<$tag>"
            echo "."
        done
        echo "<SEARCHBANK>"
        [ -z "${4:-}" ] || printf '%s\n' "$4"
        echo "."
        for tag in SEARCHGROUP ANTPRG; do
            echo "<$tag>"
            echo "."
        done
    } >"$home/untitle.qxc"
    echo "Save changes -> NO" >"$work/answers"
    rm -f "$work/boxes.log"
    local fault=()
    if [ -n "$1" ]; then
        fault=(--fault "$1")
    fi
    "$build/rxsim" --model 0 --link "$home/ports/COM1" --log "$home/rxsim.log" \
        --control "$home/rxsim.control" "${fault[@]}" >/dev/null 2>&1 &
    sim_pid=$!
    for _ in $(seq 1 100); do
        [ -e "$home/ports/COM1" ] && break
        sleep 0.1
    done
    RXDESK_HOME=$home XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb \
        RXDESK_TEST_ANSWERS=$work/answers RXDESK_TEST_LOG=$work/boxes.log \
        RXDESK_TEST_LINE_IN=128 "$build/rxdesk" >/dev/null 2>&1 &
    desk_pid=$!
}

# A box told the user: the lost receiver's text, or $1.
told() { grep -q "${1:-$lost}" "$work/boxes.log" 2>/dev/null; }
# A control line for the running stand-in; the file is replaced whole, as it asks.
control() {
    printf '%s\n' "$1" >"$home/rxsim.control.new"
    mv "$home/rxsim.control.new" "$home/rxsim.control"
}
count() { grep -c -- "$1" "$home/rxsim.log" 2>/dev/null || true; }

# Seconds from the first command the silent stand-in took without answering to the last one
# it got at all (after the program has had 5 s more to stop).
last_command_after_silence() {
    sleep 5
    awk '/ > / { t = $1 } /\[mute\]/ && first == "" { first = $1 } END {
        printf "%.2f", (t - first) / 1000 }' "$home/rxsim.log"
}

report() {
    local what=$1 from=$2 to=$3
    if [ -z "$to" ]; then
        echo "$what: no message within the wait" >&2
        return 1
    fi
    printf '%-58s %6.2f s\n' "$what" "$(echo "$to - $from" | bc)"
}

# 2,000 channels in bank 00; a daily schedule entry ($1, on $2) due in the next minute that
# leaves time to connect.
scan_file_rows() {
    for i in $(seq 0 1999); do
        printf '%011.6f,00,%03d,FM,,,,,,,,,,OFF,2000,\n' "$(echo "145 + 0.0125 * $i" | bc)" "$i"
    done
}
due_entry() {
    local at
    at=$(date +%s)
    if [ "$(date +%S)" -gt 35 ]; then
        at=$((at + 60))
    fi
    printf '00,LOCAL,,,,,%s,%s,%s,%s,NONE,Day,5,,Ready,\n' \
        "$(date -d "@$at" +%H)" "$(date -d "@$at" +%M)" "$1" "$2"
}
rows=$(scan_file_rows)

echo "from the receiver's silence to the program's message:"

# Scan write, the stand-in's process ended after 100 channels.
start "" "$rows" "$(due_entry "Memory Scan" 00)"
until_true '[ "$(count "> MX")" -ge 100 ]' 150 >/dev/null
from=$(now)
stop_sim
to=$(until_true told 60 || true)
report "scan write of 2,000 channels, stand-in ended" "$from" "$to"
stop_desk

# Scan write, the receiver falls silent at the 101st channel (the line stays up).
start "next 1 mute MX0200" "$rows" "$(due_entry "Memory Scan" 00)"
from=$(until_true '[ "$(count "\[mute\]")" -ge 1 ]' 150)
to=$(until_true told 60 || true)
report "scan write of 2,000 channels, receiver silent" "$from" "$to"
echo "  the program's last command on the line came $(last_command_after_silence) s after the silence"
stop_desk
stop_sim

# Backup at connect, the stand-in's process ended in the middle (its bank titles slowed down so
# there is a middle to end it in).
start "delay MW 100" "" ""
until_true '[ "$(count "> MW05")" -ge 1 ]' 60 >/dev/null
from=$(now)
stop_sim
to=$(until_true told 60 || true)
report "backup at connect, stand-in ended" "$from" "$to"
stop_desk

# Backup at connect, the receiver falls silent at the eleventh bank title.
start "next 1 mute MW10" "" ""
from=$(until_true '[ "$(count "\[mute\]")" -ge 1 ]' 60)
to=$(until_true told 60 || true)
report "backup at connect, receiver silent" "$from" "$to"
echo "  the program's last command on the line came $(last_command_after_silence) s after the silence"
stop_desk
stop_sim

# Backup at connect, the bank titles 10 to 19 cut short (their line ends lost): the
# line is taken for garbled.
start "short MW1 2" "" ""
from=$(until_true '[ "$(count "\[short")" -ge 1 ]' 60)
to=$(until_true 'told "garbled or late"' 60 || true)
report "backup at connect, every reply cut short" "$from" "$to"
stop_desk
stop_sim

# Scan write, every reply 0.5 s late from the 101st channel on: the line is taken for garbled.
start "" "$rows" "$(due_entry "Memory Scan" 00)"
until_true '[ "$(count "> MX")" -ge 100 ]' 150 >/dev/null
control "delay 500"
from=$(until_true '[ "$(count "\[delay")" -ge 1 ]' 30)
to=$(until_true 'told "garbled or late"' 60 || true)
report "scan write of 2,000 channels, every reply 0.5 s late" "$from" "$to"
stop_desk
stop_sim

# A search of bank 03 started by the schedule; two seconds into it the receiver falls silent
# behind a line that stays up. Nobody clicks: the polls notice, and the lost-receiver path
# saves the lists (the file removed before reappears).
start "" "" "$(due_entry Search 03)" "03,0430.000000,0440.000000,12.5,OFF,FM,ATT0,ANT1,UHF,"
until_true '[ "$(count "> SS03")" -ge 1 ]' 150 >/dev/null
sleep 2
rm -f "$home/untitle.qxc"
control "mute"
from=$(until_true '[ "$(count "\[mute\]")" -ge 1 ]' 30)
to=$(until_true '[ -e "$home/untitle.qxc" ]' 60 || true)
report "search, receiver silent (the lists saved)" "$from" "$to"
echo "  the program's last command on the line came $(last_command_after_silence) s after the silence"
stop_desk
stop_sim

# Setting > Option open when the receiver falls silent behind a line that stays up. Nobody
# clicks: the polls notice, and the title stops naming the port while the dialog stays open
# (what is timed); the lists it might be editing are saved once it has closed.
option_dialog_case() {
    named() { xdotool search --name "$1" >/dev/null 2>&1; }
    start "" "" ""
    # Connected and polling: the band scope's frames come.
    until_true '[ "$(count "> FD")" -ge 5 ]' 60 >/dev/null
    xdotool search --name "Rxdesk COM:1" windowfocus --sync >/dev/null 2>&1 || true
    xdotool key alt+s Return
    until_true 'named "^Option$"' 10 >/dev/null
    rm -f "$home/untitle.qxc"
    control "mute"
    from=$(until_true '[ "$(count "\[mute\]")" -ge 1 ]' 30)
    to=$(until_true '! named "Rxdesk COM:1"' 60 || true)
    report "Option dialog open, receiver silent (the title)" "$from" "$to"
    if named "^Option$" && [ ! -e "$home/untitle.qxc" ]; then
        echo "  the dialog stayed open, the lists not saved under it"
    else
        echo "  the dialog closed, or the lists saved under it" >&2
    fi
    xdotool search --name "^Option$" windowfocus --sync >/dev/null 2>&1 || true
    xdotool key Escape
    from=$(until_true '! named "^Option$"' 10)
    to=$(until_true '[ -e "$home/untitle.qxc" ]' 10 || true)
    report "  the lists saved after the dialog closed" "$from" "$to"
    stop_desk
    stop_sim
}
if command -v xdotool >/dev/null; then
    option_dialog_case
else
    echo "Option dialog open: needs xdotool" >&2
fi
