#!/usr/bin/env bash
# Builds the Debian package from a built folder with scripts/package.sh, lists it, unpacks it into
# a temporary root and runs the installed-tree checks there; lintian, when installed, must find no error.
#   check_deb.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source_dir=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deb=$(bash "$source_dir/scripts/package.sh" --build-dir "$build" --output "$work")
[[ $(basename "$deb") =~ ^altivane_[0-9.]+-1_[a-z0-9]+\.deb$ ]] || fail "unexpected package name $deb"

echo "== fields"
dpkg-deb --field "$deb" Package Version Section Priority Maintainer Depends Recommends
[[ $(dpkg-deb --field "$deb" Section) == science ]] || fail "section"
depends=$(dpkg-deb --field "$deb" Depends)
# From dpkg-shlibdeps (the linked Qt libraries) and the run-time list (plugins, font, desktop tools).
for needed in libqt6widgets6 libqt6svg6 libqt6multimedia6 "fonts-ipafont-gothic | fonts-noto-cjk" xdg-utils shared-mime-info; do
    [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

echo "== contents"
dpkg-deb --contents "$deb" >"$work/contents"
# Everything under /usr, owned by root.
awk '$6 !~ /^\.\/(usr\/)?$/ && $6 !~ /^\.\/usr\// { print "outside /usr: " $6; bad = 1 } END { exit bad }' "$work/contents" ||
    fail "files outside /usr"
awk '$2 != "root/root" { print "owner " $2 ": " $6; bad = 1 } END { exit bad }' "$work/contents" || fail "files not owned by root"
for path in ./usr/bin/altivane ./usr/bin/altivane-cli ./usr/share/altivane/Fire.wav ./usr/share/applications/altivane.desktop \
    ./usr/share/mime/packages/altivane-design.xml ./usr/share/metainfo/org.altivane.Altivane.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/altivane.png ./usr/share/man/man1/altivane.1.gz; do
    grep -q " $path\$" "$work/contents" || fail "$path is not in the package"
done
wc -l <"$work/contents"

echo "== unpacked"
dpkg -x "$deb" "$work/root"
bash "$source_dir/tests/install/check_installed.sh" "$work/root" /usr "$source_dir"

if command -v lintian >/dev/null; then
    echo "== lintian"
    lintian --tag-display-limit 0 "$deb" 2>&1 | tee "$work/lintian" || true
    ! grep -q '^E:' "$work/lintian" || fail "lintian reports errors"
fi
echo "package OK: $(basename "$deb")"
