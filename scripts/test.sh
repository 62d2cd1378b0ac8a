#!/usr/bin/env bash
# Builds Altivane with warnings as errors and runs every test: the core and window tests (windows
# offscreen, focus tests on one Xvfb server), the core tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded fuzzing run of the design-file reader and the number reader.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Tests ctest counted in a log ("... tests failed out of N"), and those it skipped.
ran() { sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$1" | tail -n 1; }
skipped() { grep -c '(Skipped)' "$1" || true; }

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALTIVANE_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir build --output-on-failure -j"$jobs" | tee "$logs/main.log"

echo "== core, design files and altivane-cli under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DALTIVANE_GUI=OFF \
    -DALTIVANE_BENCHMARKS=OFF -DALTIVANE_SANITIZE=ON -DALTIVANE_WERROR=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" | tee "$logs/sanitize.log"

if [[ -f scripts/fuzz.sh ]]; then
    echo "== fuzzing"
    bash scripts/fuzz.sh
fi

# Every step above stops the script on a failure, so reaching here means all passed.
skips=$(($(skipped "$logs/main.log") + $(skipped "$logs/sanitize.log")))
total=$(($(ran "$logs/main.log") + $(ran "$logs/sanitize.log")))
echo "tests: $((total - skips)) passed, 0 failed, $skips skipped"
