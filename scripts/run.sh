#!/usr/bin/env bash
# Builds Altivane and starts it. Arguments are passed to the program (for example a design file).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALTIVANE_WERROR=OFF >/dev/null
# The program target brings its data along: the launch sound and the help pages (build/Data).
cmake --build build --target altivane
exec ./build/altivane "$@"
