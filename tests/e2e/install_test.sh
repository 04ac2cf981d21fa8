#!/bin/bash
# The install of a build tree: the program stripped and running from its
# place, its manual page, icons, desktop file and AppStream description, the
# last two as their validators take them.
# install_test.sh BUILD-DIR
set -euo pipefail
build=$1
for tool in desktop-file-validate appstreamcli readelf; do
  if ! command -v "$tool" >/dev/null; then
    echo "install_test: $tool is missing (scripts/install-test-deps installs it)" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share
fail=0
check() { if ! "$@"; then echo "install_test: failed: $*" >&2; fail=1; fi; }
check test -x "$root/usr/bin/anatomy"
if readelf -S "$root/usr/bin/anatomy" | grep -q '\.symtab\|\.debug_'; then
  echo "install_test: the installed program is not stripped" >&2
  fail=1
fi
check test "$("$root/usr/bin/anatomy" --version)" = "$("$build/anatomy" --version)"
check test -s "$share/man/man1/anatomy.1"
check test -s "$share/icons/hicolor/scalable/apps/anatomy.svg"
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/anatomy.png
  check test -s "$png"
  # The PNG's own width and height.
  check test "$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ')" = " 0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
done
check test -s "$share/anatomy/korib.dat"
check desktop-file-validate "$share/applications/anatomy.desktop"
check grep -qx 'Icon=anatomy' "$share/applications/anatomy.desktop"
metainfo=("$share"/metainfo/*.metainfo.xml)
check test -s "${metainfo[0]}"
check appstreamcli validate --no-net "${metainfo[0]}"
exit $fail
