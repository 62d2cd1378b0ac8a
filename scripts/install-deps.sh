#!/usr/bin/env bash
# Installs the Debian 12 packages Altivane needs: "run" to build and start it, "test" to build and test it,
# "package" to build its Debian package.
# Installs only what is missing, so it is quick and safe to run again.
set -euo pipefail

build_packages=(cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev libqt6svg6 libqt6sql6-sqlite libxkbcommon-dev fonts-ipafont-gothic
    qt6-translations-l10n
    xdg-utils desktop-file-utils shared-mime-info)
test_packages=(xvfb xauth xdotool imagemagick x11-apps libfile-mimeinfo-perl clang libclang-rt-14-dev locales
    dpkg-dev appstream lintian librsvg2-bin)
package_packages=(dpkg-dev)

case "${1:-run}" in
run) wanted=("${build_packages[@]}") ;;
test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
package) wanted=("${build_packages[@]}" "${package_packages[@]}") ;;
*) echo "usage: $0 run|test|package" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get update -qq
    as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A comma-decimal locale, so the tests can show that number reading ignores the process locale.
if [[ "${1:-run}" == test ]] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
    as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    as_root locale-gen >/dev/null || true
fi
