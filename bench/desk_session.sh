# Shared by the measuring scripts: the programs of a build, a virtual X display of their own, and
# the clean-up of the stand-in, the program and the display they started. Source it after setting
# `build` and `work` (a temporary folder the clean-up removes unless KEEP is set).

sim_pid=
desk_pid=
x_pid=
# The program's settings (its recent-file list) and Qt's cache stay in the work folder, apart from
# the user's, as scripts/run.sh keeps the demo's in demo/settings.
export XDG_CONFIG_HOME=$work/settings XDG_CACHE_HOME=$work/cache

require_programs() {
    local program
    for program in rxdesk rxsim; do
        if [ ! -x "$build/$program" ]; then
            echo "no $build/$program: build it first" >&2
            exit 2
        fi
    done
}

# Ends the program as a window manager would, then for good after 20 s.
stop_desk() {
    if [ -n "$desk_pid" ]; then
        kill "$desk_pid" 2>/dev/null || true
        for _ in $(seq 1 200); do
            kill -0 "$desk_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$desk_pid" 2>/dev/null || true
        wait "$desk_pid" 2>/dev/null || true
        desk_pid=
    fi
}

stop_sim() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
        sim_pid=
    fi
}

cleanup() {
    stop_desk
    stop_sim
    if [ -n "$x_pid" ]; then
        kill "$x_pid" 2>/dev/null || true
        wait "$x_pid" 2>/dev/null || true
    fi
    [ -n "${KEEP:-}" ] || rm -rf "$work"
}

# A display of its own; Xvfb names the free display number it took.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    x_pid=$!
    for _ in $(seq 1 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    export DISPLAY=:$(cat "$work/display")
}
