#!/usr/bin/env bash
# Builds the Debian package of Altivane (altivane_<version>-1_<arch>.deb) and prints its path.
#   bash scripts/package.sh                      build in build-package/, the .deb beside it
#   bash scripts/package.sh --build-dir DIR      package an already built folder instead
#   ... --output DIR                             where the .deb goes (default: the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: $0 [--build-dir DIR] [--output DIR]" >&2; exit 2; }
build=""
output=""
while (($#)); do
    case "$1" in
    --build-dir) (($# >= 2)) || usage; build=$2; shift 2 ;;
    --output) (($# >= 2)) || usage; output=$2; shift 2 ;;
    *) usage ;;
    esac
done

if [[ -z "$build" ]]; then
    bash scripts/install-deps.sh package
    build=build-package
    # The build type the tests run on, with Debian's hardening flags (stack protector, fortified
    # functions, read-only relocations bound at start); cpack strips the debugging information.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALTIVANE_TESTS=OFF -DALTIVANE_BENCHMARKS=OFF >/dev/null
    cmake --build "$build" -j"$(nproc)"
fi
[[ -f "$build/CPackConfig.cmake" ]] || { echo "$build is not a configured Altivane build folder" >&2; exit 1; }
output=$(realpath "${output:-$build}")
mkdir -p "$output"

# cpack installs the build into a staging folder of its own, strips the programs, computes the
# library dependencies with dpkg-shlibdeps and writes the .deb.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$output" >"$output/cpack.log" || { cat "$output/cpack.log" >&2; exit 1; }
rm -rf "$output/_CPack_Packages"
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$output/cpack.log")
[[ -f "$deb" ]] || { cat "$output/cpack.log" >&2; exit 1; }
rm -f "$output/cpack.log"
echo "$deb"
