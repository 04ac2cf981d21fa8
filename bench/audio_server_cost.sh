#!/bin/sh
# What the window costs with a real sound server: a private PulseAudio server
# (its own socket, a sink that plays nowhere, idle sinks suspended as on a
# desktop) and a virtual X server. For the title with its tune, the main menu, a still lesson
# page and the quiz, CPU (% of one core) of the program and of the server over
# SECONDS, beside the same scenes on SDL's dummy audio driver, in one run; then
# the program's audio figures (underruns, sleeps, wake latency).
#   bench/audio_server_cost.sh BUILD_DIR [SECONDS [program options...]]
# AUDIO_BENCH_SCENES picks some of the scenes. Exits 77 (skipped) when
# pulseaudio, Xvfb or xdotool is missing.
set -eu
build=$1
seconds=${2:-20}
[ $# -ge 2 ] && shift 2 || shift $#
opts="$*"
for p in pulseaudio Xvfb xdotool; do
  command -v "$p" >/dev/null || { echo "skipped: $p is not installed" >&2; exit 77; }
done
work=$(mktemp -d)
prog=
pulse=
xvfb=
reader=
trap 'kill $prog $reader $pulse $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$work/display"
export DISPLAY=":$number" SDL_VIDEODRIVER=x11

# The server: nothing of the user's own (home, runtime folder, config) is used.
mkdir -p "$work/home" "$work/run"
# Its sink: a pipe sink paced by the system clock, drained by a reader, plays
# like a device; Debian's null sink (AUDIO_BENCH_SINK=null) serves a new stream
# only after up to 2 s, so a wake cannot be timed on it.
if [ "${AUDIO_BENCH_SINK:-pipe}" = null ]; then
  sink="module-null-sink sink_name=bench rate=48000"
else
  sink="module-pipe-sink sink_name=bench file=$work/sink rate=48000 format=s16le channels=1 use_system_clock_for_timing=yes"
fi
cat >"$work/server.pa" <<PA
load-module $sink
set-default-sink bench
load-module module-suspend-on-idle
load-module module-native-protocol-unix auth-anonymous=1 socket=$work/pulse.sock
PA
printf 'autospawn = no\n' >"$work/client.conf"
HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home" PULSE_RUNTIME_PATH="$work/run" \
  PULSE_STATE_PATH="$work/home" pulseaudio -n -F "$work/server.pa" --daemonize=no --exit-idle-time=-1 \
  --use-pid-file=no --log-target=file:"$work/pulse.log" >/dev/null 2>&1 &
pulse=$!
i=0
while [ ! -S "$work/pulse.sock" ]; do
  i=$((i + 1))
  [ $i -gt 100 ] && { echo "the sound server did not start:" >&2; cat "$work/pulse.log" >&2; exit 1; }
  sleep 0.1
done

reader=
if [ -p "$work/sink" ]; then
  cat "$work/sink" >/dev/null &
  reader=$!
fi

hz=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # user + system, dead threads too
percent() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }

# scene driver -> "program% server%", the program's audio line in $work/stats
measure() {
  scene=$1
  driver=$2
  SDL_AUDIODRIVER=$driver PULSE_SERVER="unix:$work/pulse.sock" PULSE_CLIENTCONFIG="$work/client.conf" \
    "$build/anatomy" --data "$build/data" --seed 1 --audio-stats $opts 2>"$work/stderr" &
  prog=$!
  xdotool search --sync --class Anatomy windowfocus --sync >/dev/null
  sleep 1
  keys=
  case $scene in
    title) ;;
    menu) keys="Return" ;;
    page) keys="Return 1 1 Return 1" ;;
    quiz) keys="Return 2" ;;
  esac
  for k in $keys; do
    xdotool key "$k"
    sleep 1.5
  done
  # The tunes of the menus on the way die away; the device may fall asleep.
  [ "$scene" = title ] || sleep 4
  p0=$(ticks "$prog")
  s0=$(ticks "$pulse")
  t0=$(date +%s.%N)
  sleep "$seconds"
  p1=$(ticks "$prog")
  s1=$(ticks "$pulse")
  t1=$(date +%s.%N)
  # From the page back to the menus, whose tune wakes the device.
  if [ "$scene" = page ]; then
    for k in Escape Escape; do
      xdotool key "$k"
      sleep 2
    done
  fi
  kill -TERM "$prog"
  wait "$prog" || true
  prog=
  wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
  echo "$(percent $((p1 - p0)) "$wall") $(percent $((s1 - s0)) "$wall")"
  grep '^audio:' "$work/stderr" >"$work/stats" || echo "audio: no figures" >"$work/stats"
}

printf '%-7s | %-26s | %-26s\n' "" "PulseAudio, ${AUDIO_BENCH_SINK:-pipe} sink" "SDL dummy driver"
printf '%-7s | %8s %8s %8s | %8s %8s %8s\n' scene program server total program server total
: >"$work/all-stats"
for scene in ${AUDIO_BENCH_SCENES:-title menu page quiz}; do
  line="$(printf '%-7s |' "$scene")"
  for driver in pulseaudio dummy; do
    set -- $(measure "$scene" "$driver")
    total=$(awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a + b }')
    line="$line$(printf ' %8s %8s %8s |' "$1" "$2" "$total")"
    echo "$scene, $driver: $(cat "$work/stats")" >>"$work/all-stats"
  done
  echo "$line"
done
echo "CPU in % of one core over ${seconds} s a scene."
cat "$work/all-stats"
