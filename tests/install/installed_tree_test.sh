#!/usr/bin/env bash
# Installs a built folder into a temporary DESTDIR under /usr and checks the installed tree.
#   installed_tree_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR=$work/root cmake --install "$1" --prefix /usr >/dev/null
bash "$2/tests/install/check_installed.sh" "$work/root" /usr "$2"
