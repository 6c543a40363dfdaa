#!/usr/bin/env bash
# Installs what is needed, checks the formatting, builds (warnings as errors) and runs every
# test headless; then the package is installed in a clean Debian 12 root and the installed
# program checked there (install-test.sh); then the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded run of every fuzz target (clang, libFuzzer). Any
# failure, sanitizer report or fuzzer crash fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# The tests' private PostgreSQL servers (scripts/pgtest.sh) are stopped however this script ends.
stop_test_servers() {
    for dir in build*/pgtest; do
        [ -d "$dir" ] && bash scripts/pgtest.sh stop "$dir" >/dev/null 2>&1 || true
    done
}
trap stop_test_servers EXIT

echo "== formatting (clang-format 14, the .clang-format at the top)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# Compilations are cached (ccache): a second run, or another clone on the same machine,
# compiles only what changed. Paths are taken relative to the checkout so clones share it.
export CCACHE_BASEDIR="$PWD"
LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPODBOR_WERROR=ON "${LAUNCHER[@]}"
cmake --build build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure

echo "== the package installed in a clean Debian 12 root and checked there"
bash scripts/install-test.sh

echo "== the test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPODBOR_SANITIZE=ON -DPODBOR_BENCHMARKS=OFF \
    "${LAUNCHER[@]}"
cmake --build build-asan
# intercept_tls_get_addr=0: the leak checker of gcc 12 misreads glibc's dynamic TLS blocks
# now and then and crashes at exit without finding anything; leaks are still checked.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:strict_string_checks=1:detect_stack_use_after_return=1 \
LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure

echo "== bounded fuzzing of the core"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPODBOR_FUZZ=ON \
    "${LAUNCHER[@]}"
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure
