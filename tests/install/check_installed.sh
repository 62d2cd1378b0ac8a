#!/usr/bin/env bash
# Checks an installed Altivane tree: the layout, the desktop entry and AppStream metainfo as the
# desktop's own validators see them, the file type of design files, and both programs running
# from the tree.
#   check_installed.sh ROOT PREFIX SOURCE_DIR
# ROOT is the folder that stands for / (a DESTDIR or an unpacked .deb), PREFIX the install prefix
# inside it (/usr).
set -euo pipefail
root=$(realpath "$1")
tree=$root$2
source_dir=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

# Width and height of a PNG from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }

echo "== layout"
for program in altivane altivane-cli; do
    [[ -x "$tree/bin/$program" ]] || fail "bin/$program is missing or not executable"
done
for file in share/altivane/Fire.wav share/applications/altivane.desktop share/mime/packages/altivane-design.xml \
    share/metainfo/org.altivane.Altivane.metainfo.xml share/man/man1/altivane.1.gz share/man/man1/altivane-cli.1.gz \
    share/icons/hicolor/scalable/apps/altivane.svg share/icons/hicolor/scalable/mimetypes/application-x-altivane-design.svg \
    share/doc/altivane/copyright; do
    [[ -s "$tree/$file" ]] || fail "$file is missing or empty"
done
# The sound module, in the library folder (multiarch or not) the program looks in.
compgen -G "$tree/lib/*altivane/altivane-sound.so" >/dev/null || compgen -G "$tree/lib/*/altivane/altivane-sound.so" >/dev/null ||
    fail "the sound module altivane-sound.so is missing from lib/altivane"
if [[ -d "$source_dir/Data" ]]; then
    diff -r "$source_dir/Data" "$tree/share/altivane/Data" || fail "share/altivane/Data differs from the help pages"
fi
for size in 16 22 24 32 48 64 128 256; do
    for icon in apps/altivane mimetypes/application-x-altivane-design; do
        png=$tree/share/icons/hicolor/${size}x${size}/$icon.png
        [[ -s "$png" ]] || fail "${size}x${size}/$icon.png is missing"
        [[ $(png_size "$png") == "${size}x${size}" ]] || fail "${size}x${size}/$icon.png is $(png_size "$png")"
    done
done
for page in altivane altivane-cli; do
    zcat "$tree/share/man/man1/$page.1.gz" | grep -qx '.SH NAME' || fail "the manual page of $page has no NAME section"
done

echo "== desktop entry and metainfo"
# Hints (such as two main categories, as asked for) are not findings; errors and warnings are.
out=$(desktop-file-validate "$tree/share/applications/altivane.desktop" 2>&1) || fail "desktop-file-validate: $out"
[[ "$out" != *error:* && "$out" != *warning:* ]] || fail "desktop-file-validate: $out"
[[ -z "$out" ]] || echo "$out"
out=$(appstreamcli validate --no-net "$tree/share/metainfo/org.altivane.Altivane.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $out"
grep -qE '^(E|W):' <<<"$out" && fail "appstreamcli validate: $out"
echo "$out"
# The same over the whole tree also finds the launchable desktop entry missing or misnamed.
out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $out"
grep -qE '^ *(E|W):' <<<"$out" && fail "appstreamcli validate-tree: $out"

echo "== altivane-cli from the tree"
out=$("$tree/bin/altivane-cli" analyse "$source_dir/tests/data/reference.avn") || fail "altivane-cli analyse: $out"
[[ "$out" == \{*\"ok\":true* ]] || fail "altivane-cli analyse printed: $out"
echo "$out"

echo "== altivane from the tree finds its data files"
if [[ -f "$source_dir/Data/index.htm" ]]; then
    out=$(QT_QPA_PLATFORM=offscreen "$tree/bin/altivane" --data-files) || fail "altivane --data-files: $out"
    [[ "$out" == "$tree/share/altivane/Fire.wav"$'\n'"$tree/share/altivane/Data/index.htm" ]] ||
        fail "altivane --data-files printed: $out"
else
    # No help pages in this source tree yet: the sound must still be found.
    out=$(QT_QPA_PLATFORM=offscreen "$tree/bin/altivane" --data-files) && fail "no help pages, yet --data-files passed"
    [[ "$(head -n 1 <<<"$out")" == "$tree/share/altivane/Fire.wav" ]] || fail "altivane --data-files printed: $out"
fi
echo "$out"

echo "== design files open with the installed entry"
# The desktop's view with only this tree's data: empty user folders, the tree's share first.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$tree/share/mime" "$tree/share/applications" "$scratch/"
mkdir -p "$scratch/home" "$scratch/config"
update-mime-database "$scratch/mime" >/dev/null 2>&1
update-desktop-database "$scratch/applications"
cp "$source_dir/tests/data/reference.avn" "$scratch/rocket.avn"
export XDG_DATA_DIRS=$scratch:/usr/share XDG_DATA_HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config
export PATH=$tree/bin:$PATH
type=$(xdg-mime query filetype "$scratch/rocket.avn")
[[ "$type" == application/x-altivane-design ]] || fail "xdg-mime query filetype: $type"
handler=$(xdg-mime query default application/x-altivane-design)
[[ "$handler" == altivane.desktop ]] || fail "xdg-mime query default: $handler"
echo "filetype $type, opened by $handler"
echo "installed tree OK"
