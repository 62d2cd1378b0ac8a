#!/usr/bin/env bash
# Builds Altivane and runs every test: the core and window tests (windows offscreen, focus tests on
# one Xvfb server), the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a bounded fuzzing run of the design-file reader and the number reader.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir build --output-on-failure -j"$jobs"

echo "== core under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DALTIVANE_GUI=OFF \
    -DALTIVANE_BENCHMARKS=OFF -DALTIVANE_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

if [[ -f scripts/fuzz.sh ]]; then
    echo "== fuzzing"
    bash scripts/fuzz.sh
fi
