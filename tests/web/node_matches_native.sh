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
# Damaged data and odd inputs: the same exit code and the same messages.
printf 'wait 1000\nkey Enter\nwait 1500\nkey 1\nwait 1500\nkey Esc\nwait 1500\nkey 4\nwait 800\nkey Esc\nwait 500\nkey Esc\n' >"$work/menus.script"
for case in "fifo picture:rm reka1.psc && mkfifo reka1.psc" "folder picture:rm reka1.psc && mkdir reka1.psc" \
  "link to nothing:rm Hebrew.bin && ln -s gone Hebrew.bin" "damaged settings:printf 11 >set.dat" \
  "changed picture:printf x >>reka1.psc" "script from a pipe:mkfifo ../in.fifo"; do
  name=${case%%:*} plant=${case#*:}
  for side in native web; do
    rm -rf "$work/plant"
    mkdir -p "$work/plant"
    cp -R "$data" "$work/plant/data"
    (cd "$work/plant/data" && sh -c "$plant")
    script="$work/menus.script"
    if [ -p "$work/plant/in.fifo" ]; then
      script="$work/plant/in.fifo"
      (cat "$work/menus.script" >"$script" &)
    fi
    if [ $side = native ]; then
      (cd "$work/plant" && timeout 60 "$native" --headless --data data --script "$script" 2>"$work/$side.err")
    else
      (cd "$work/plant" && timeout 60 node "$web" --headless --data data --script "$script" 2>"$work/$side.err")
    fi
    echo $? >"$work/$side.rc"
  done
  if [ "$(cat "$work/native.rc")" != "$(cat "$work/web.rc")" ] || ! cmp -s "$work/native.err" "$work/web.err"; then
    echo "$name: native exit $(cat "$work/native.rc") [$(cat "$work/native.err")]," \
      "Node exit $(cat "$work/web.rc") [$(cat "$work/web.err")]"
    failed=1
  else
    echo "$name: the same (exit $(cat "$work/native.rc"))"
  fi
done

# A settings save reaches the disk in Node as natively: the file, then the folder.
if command -v strace >/dev/null 2>&1; then
  rm -rf "$work/plant"
  mkdir -p "$work/plant"
  cp -R "$data" "$work/plant/data"
  (cd "$work/plant" && strace -f -qq -e trace=fsync -o "$work/fsync.txt" node "$web" --headless --data data \
    --script "$work/menus.script" 2>/dev/null)
  syncs=$(grep -c 'fsync(.*= 0' "$work/fsync.txt")
  if [ "$syncs" -lt 2 ]; then
    echo "settings save: $syncs flushes in Node"
    failed=1
  else
    echo "settings save: $syncs flushes in Node"
  fi
fi
exit $failed
