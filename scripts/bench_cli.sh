#!/bin/sh
# Throughput of altivane-cli: writes 10,000 design files (variations of the reference rocket:
# hang point, mass, fin count, tip shape, motor) to a temporary folder and analyses them all in
# one call on one core. Prints files per second.
#   ALTIVANE_CLI  the program to measure (default: a Release build in build-bench)
#   BENCH_FILES   how many files (default 10000)
set -eu

source_dir=$(cd "$(dirname "$0")/.." && pwd)
count=${BENCH_FILES:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

cli=${ALTIVANE_CLI:-}
if [ -z "$cli" ]; then
    build_dir=$source_dir/build-bench
    { cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DALTIVANE_TESTS=OFF -DALTIVANE_BENCHMARKS=OFF &&
      cmake --build "$build_dir" -j 2 --target altivane-cli; } >"$work/build.log" 2>&1 ||
        { cat "$work/build.log"; echo "building altivane-cli failed" >&2; exit 1; }
    cli=$build_dir/altivane-cli
fi
cli=$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")

# The reference line split into its 41 items; items 17/18 are the hang point and mass,
# 35-37 the tip buttons, 38 the fin count, 39 the motor.
LC_ALL=C awk -F, -v OFS=, -v count="$count" -v dir="$work" '
    NR == 1 {
        sub(/\r$/, "")
        split("C6-5 C6-3 C6-7 C5-3 D12-3 D12-5 B6-4 B4-4", engines, " ")
        split("3 4 6", fins, " ")
        for (i = 0; i < count; i++) {
            $17 = "\"" (250 + i % 81) "\""
            $18 = "\"" (30 + (i % 23) * 0.5) "\""
            $38 = "\"" fins[1 + i % 3] "\""
            $39 = "\"" engines[1 + int(i / 3) % 8] "\""
            shape = int(i / 24) % 3
            $35 = shape == 0 ? "\"True\"" : "\"False\""
            $36 = shape == 1 ? "\"True\"" : "\"False\""
            $37 = shape == 2 ? "\"True\"" : "\"False\""
            file = sprintf("%s/d%05d.avn", dir, i)
            printf "%s\r\n", $0 > file
            close(file)
        }
    }' "$source_dir/tests/data/reference.avn"

cd "$work"
pin=""
command -v taskset >/dev/null && pin="taskset -c 0"
start=$(date +%s.%N)
status=0
$pin "$cli" analyse d*.avn >"$work/out.jsonl" || status=$?
end=$(date +%s.%N)
[ "$status" -le 1 ] || { echo "altivane-cli failed with status $status" >&2; exit 1; }

lines=$(wc -l <"$work/out.jsonl")
analysed=$(grep -c '"ok":true' "$work/out.jsonl" || true)
awk -v n="$lines" -v ok="$analysed" -v s="$start" -v e="$end" 'BEGIN {
    t = e - s
    printf "%d files (%d analysed, %d refused by the analysis) in %.3f s: %.0f files/s\n", n, ok, n - ok, t, n / t
}'
