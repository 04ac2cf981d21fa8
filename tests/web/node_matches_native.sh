#!/bin/sh
# The Node build of the headless host writes the same dumps, screenshots and
# sound as the native build, for the same scripts and seed.
# usage: node_matches_native.sh NATIVE_BINARY NODE_SCRIPT DATA_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
absolute() { case $1 in /*) echo "$1" ;; *) echo "$(pwd)/$1" ;; esac; }
native=$(absolute "$1") web=$(absolute "$2") data=$(absolute "$3")
if [ ! -f "$web" ]; then
  echo "no $web (scripts/build-web makes it)"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for case in walk:"--seed 7" title_tune:"--seed 3 --wav tune.wav"; do
  name=${case%%:*} opts=${case#*:}
  for side in native web; do
    mkdir -p "$work/$name/$side"
  done
  (cd "$work/$name/native" && "$native" --headless --script "$here/$name.script" --data "$data" $opts)
  native_rc=$?
  (cd "$work/$name/web" && node "$web" --headless --script "$here/$name.script" --data "$data" $opts)
  web_rc=$?
  if [ "$native_rc" != "$web_rc" ]; then
    echo "$name: exit code $native_rc native, $web_rc in Node"
    failed=1
  fi
  files=$(cd "$work/$name/native" && ls)
  if [ -z "$files" ] || [ "$files" != "$(cd "$work/$name/web" && ls)" ]; then
    echo "$name: native wrote [$files], Node wrote [$(cd "$work/$name/web" && ls)]"
    failed=1
    continue
  fi
  for f in $files; do
    if cmp -s "$work/$name/native/$f" "$work/$name/web/$f"; then
      echo "$name: $f the same ($(wc -c <"$work/$name/native/$f") bytes)"
    else
      echo "$name: $f differs"
      failed=1
    fi
  done
done
exit $failed
