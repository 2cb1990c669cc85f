#!/usr/bin/env bash
# Fuzzes every target for a while (default 60 s each) with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, starting from its corpus in fuzz/corpus/<target>. New inputs the
# fuzzer finds interesting go to build-fuzz/corpus/<target>, findings to build-fuzz/findings/.
#   scripts/fuzz.sh [seconds] [target...]     targets: receiver channel_file environment
#                                             database csv remote_tuning
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || {
        echo "Installing: $p"
        sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$p" >/dev/null
    }
done
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(receiver channel_file environment database csv remote_tuning)
build=${RXDESK_FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRXDESK_FUZZ=ON -DRXDESK_TESTS=ON -DRXDESK_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t" "$build/findings/$t"
    echo "== $t: ${seconds}s"
    if ! "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" "fuzz/corpus/$t"; then
        status=1
    fi
done
if [ "$status" -ne 0 ] || ls "$build"/findings/*/* >/dev/null 2>&1; then
    cat <<MSG

Findings are in $build/findings/<target>/. Reproduce one with
    $build/fuzz_<target> $build/findings/<target>/<file>
(or the replay in any build: build/replay_<target> <file>). Once mended, keep it as a
regression test: copy it to fuzz/corpus/<target>/ under a name that says what it broke; the
suite replays every corpus file.
MSG
fi
exit $status
