#!/usr/bin/env bash
# Checks that the direct libxlsxwriter writers of bench_reports write the same workbooks as
# the reports: both read back with the tests' independent reader and compared.
# usage: bench/compare_direct.sh [BUILD_DIR]   (default: build-bench)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build-bench}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
PODBOR_BENCH_KEEP="$dir" "$build/bench/bench_reports" --benchmark_filter='^$' >/dev/null 2>&1 || true
# The Debian python with python3-openpyxl, as the tests use it.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
reader="$here/../tests/spreadsheet/read_xlsx.py"
status=0
found=0
for report in "$dir"/*-direct.xlsx; do
  [ -e "$report" ] || break
  found=1
  name="$(basename "$report" -direct.xlsx)"
  "$python" "$reader" "$dir/$name.xlsx" >"$dir/$name.json"
  "$python" "$reader" "$report" >"$dir/$name-direct.json"
  if cmp -s "$dir/$name.json" "$dir/$name-direct.json"; then
    echo "$name: same workbook ($(wc -c <"$dir/$name.json") bytes of JSON)"
  else
    echo "$name: DIFFERENT"; diff "$dir/$name.json" "$dir/$name-direct.json" | head -5; status=1
  fi
done
[ "$found" = 1 ] || { echo "no workbooks written"; exit 1; }
exit $status
