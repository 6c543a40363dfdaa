#!/usr/bin/env bash
# Runs one fuzz target for a bounded time on a fresh copy of its seed corpus.
# usage: run_fuzzer.sh <target> <seed dir> <work dir> <seconds>
# Fails when the target crashes, a sanitizer reports or a property breaks; the input that
# did it is left in <work dir> as crash-*, leak-*, timeout-* or oom-*.
set -euo pipefail
target=$1 seeds=$2 work=$3 seconds=$4
rm -rf "$work"
mkdir -p "$work/corpus"
cp "$seeds"/* "$work/corpus/"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=1024 \
    -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus"
