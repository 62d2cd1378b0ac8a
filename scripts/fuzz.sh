#!/bin/sh
# Builds the core and its libFuzzer targets with clang and runs each target for a bounded time
# on a copy of its seed corpus. Exits non-zero when a target crashes (the input is kept in
# $BUILD/fuzz-artifacts).
#   FUZZ_SECONDS  time per target (default 30)
#   FUZZ_JOBS     build jobs (default 2)
#   FUZZ_BUILD    build folder (default build-fuzz in the source tree)
set -eu

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${FUZZ_BUILD:-$source_dir/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
jobs=${FUZZ_JOBS:-2}

CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DALTIVANE_GUI=OFF -DALTIVANE_IO=OFF -DALTIVANE_TESTS=OFF -DALTIVANE_BENCHMARKS=OFF -DALTIVANE_FUZZ=ON -DALTIVANE_WERROR=ON >/dev/null
cmake --build "$build_dir" -j "$jobs" --target designline_fuzz numerictext_fuzz analysis_fuzz designdrawing_fuzz fintemplates_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
artifacts=$build_dir/fuzz-artifacts
mkdir -p "$artifacts"

# target, longest input, seed folders; memory per target capped (-rss_limit_mb, -malloc_limit_mb)
run() {
    target=$1 max_len=$2
    shift 2
    mkdir -p "$work/$target"
    for seeds in "$@"; do
        cp "$seeds"/* "$work/$target/"
    done
    echo "== $target: $seconds s"
    "$build_dir/fuzz/$target" "$work/$target" -max_total_time="$seconds" -max_len="$max_len" \
        -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
        2>"$work/$target.log" || { tail -n 60 "$work/$target.log"; echo "$target failed" >&2; exit 1; }
    grep -E '^(#[0-9]+.*DONE|Done|stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb))' \
        "$work/$target.log" || true
}

run designline_fuzz 4096 "$source_dir/tests/data" "$source_dir/fuzz/corpus/designline"
run numerictext_fuzz 64 "$source_dir/fuzz/corpus/numerictext"
run analysis_fuzz 4096 "$source_dir/tests/data" "$source_dir/fuzz/corpus/designline"
run designdrawing_fuzz 4096 "$source_dir/tests/data" "$source_dir/fuzz/corpus/designline"
run fintemplates_fuzz 64 "$source_dir/fuzz/corpus/fintemplates"
