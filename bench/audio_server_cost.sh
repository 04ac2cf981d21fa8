#!/bin/sh
# What the window costs with a real sound server: private PulseAudio servers
# (their own sockets, a sink that plays nowhere) and a virtual X server, in
# one run.
# Scenes: for the title with its tune, the main menu, a still lesson page and
# the quiz, CPU (% of one core) of the program and of the server over SECONDS,
# beside the same scenes on SDL's dummy audio driver, the server suspending
# idle sinks as on a desktop; then the program's audio figures.
# Curve: for each device buffer of AUDIO_BENCH_CURVE (SAMPLES, or
# SAMPLES/MS with PULSE_LATENCY_MSEC=MS), the title's CPU and, on the pipe
# sink, how long after it was due the first note after a rest came out of the
# sink: after a long rest (the sink suspended) and with the sink running.
#   bench/audio_server_cost.sh BUILD_DIR [SECONDS [program options...]]
# AUDIO_BENCH_SCENES picks some of the scenes, AUDIO_BENCH_CURVE="" skips the
# curve. Exits 77 (skipped) when pulseaudio, Xvfb or xdotool is missing.
set -eu
build=$1
seconds=${2:-20}
[ $# -ge 2 ] && shift 2 || shift $#
opts="$*"
for p in pulseaudio Xvfb xdotool; do
  command -v "$p" >/dev/null || { echo "skipped: $p is not installed" >&2; exit 77; }
done
. "$(dirname "$0")/pulse_server.sh"
work=$(mktemp -d)
prog=
pids=
trap 'kill $prog $pids 2>/dev/null || true; rm -rf "$work"' EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids=$!
read -r number <"$work/display"
export DISPLAY=":$number" SDL_VIDEODRIVER=x11

start_pulse "$work/suspending" yes
pids="$pids $pulse_pid $reader_pid"
suspending_pid=$pulse_pid
suspending_env=$pulse_env
start_pulse "$work/running" no
pids="$pids $pulse_pid $reader_pid"
running_pid=$pulse_pid
running_env=$pulse_env

hz=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # user + system, dead threads too
percent() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }

# scene driver server seconds [options] -> "program% server% heard-ms", the
# program's audio line in $work/stats
measure() {
  scene=$1
  driver=$2
  server=$3
  span=$4
  shift 4
  eval "spid=\$${server}_pid; senv=\$${server}_env"
  env SDL_AUDIODRIVER="$driver" $senv "$build/anatomy" --data "$build/data" --seed 1 --audio-stats $opts "$@" \
    2>"$work/stderr" &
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
  s0=$(ticks "$spid")
  t0=$(date +%s.%N)
  sleep "$span"
  p1=$(ticks "$prog")
  s1=$(ticks "$spid")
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
  grep '^audio:' "$work/stderr" >"$work/stats" || echo "audio: no figures" >"$work/stats"
  # The first sound out of the sink after the last wake was due.
  due=$(sed -n 's/.*the last due at \([0-9.]*\) s.*/\1/p' "$work/stats")
  heard=-
  if [ "$driver" = pulseaudio ] && [ "$scene" = page ] && [ -n "$due" ] && [ "$due" != 0.0000 ]; then
    heard=$(awk -v d="$due" '$1 > d { printf "%.1f", 1000 * ($1 - d); found = 1; exit } END { if (!found) print "-" }' \
      "$work/$server/onsets")
  fi
  echo "$(percent $((p1 - p0)) "$wall") $(percent $((s1 - s0)) "$wall") $heard"
}

echo "load before: $(uptime)"
printf '%-7s | %-35s | %-26s\n' "" "PulseAudio, ${AUDIO_BENCH_SINK:-pipe} sink, idle sinks suspended" "SDL dummy driver"
printf '%-7s | %8s %8s %8s %8s | %8s %8s %8s\n' scene program server total heard program server total
: >"$work/all-stats"
for scene in ${AUDIO_BENCH_SCENES-title menu page quiz}; do
  line="$(printf '%-7s |' "$scene")"
  set -- $(measure "$scene" pulseaudio suspending "$seconds")
  line="$line$(printf ' %8s %8s %8s %8s |' "$1" "$2" "$(awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a + b }')" "$3")"
  echo "$scene, pulseaudio: $(cat "$work/stats")" >>"$work/all-stats"
  set -- $(measure "$scene" dummy suspending "$seconds")
  line="$line$(printf ' %8s %8s %8s |' "$1" "$2" "$(awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a + b }')")"
  echo "$scene, dummy: $(cat "$work/stats")" >>"$work/all-stats"
  echo "$line"
done
echo "CPU in % of one core over ${seconds} s a scene; heard: ms from the first note after a rest being due to its coming out of the sink."
cat "$work/all-stats"

curve=${AUDIO_BENCH_CURVE-480 720 960 1440 2048 240/40}
if [ -n "$curve" ]; then
  echo
  printf '%-12s | %8s %8s %8s | %10s %10s | %s\n' buffer program server total "long rest" "running" "underruns (title, page, page)"
  for point in $curve; do
    samples=${point%/*}
    latency=
    [ "$point" != "$samples" ] && latency=${point#*/}
    export PULSE_LATENCY_MSEC="$latency"
    [ -n "$latency" ] || unset PULSE_LATENCY_MSEC
    set -- $(measure title pulseaudio suspending "$seconds" --audio-buffer "$samples")
    title="$1 $2 $(awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a + b }')"
    u="$(sed -n 's/.*, \([0-9]*\) underruns.*/\1/p' "$work/stats")"
    # Rests long enough for the sink to be suspended (5 s after the device closed).
    set -- $(measure page pulseaudio suspending 6 --audio-buffer "$samples")
    long=$3
    u="$u, $(sed -n 's/.*, \([0-9]*\) underruns.*/\1/p' "$work/stats")"
    set -- $(measure page pulseaudio running 6 --audio-buffer "$samples")
    u="$u, $(sed -n 's/.*, \([0-9]*\) underruns.*/\1/p' "$work/stats")"
    running=$3
    set -- $title
    printf '%-12s | %8s %8s %8s | %10s %10s | %s\n' "$samples${latency:+ /${latency}ms}" "$1" "$2" "$3" "$long" "$running" "$u"
  done
  unset PULSE_LATENCY_MSEC
  echo "buffer: samples at 48 kHz (/MS: PULSE_LATENCY_MSEC); title CPU in % of one core over ${seconds} s; the first note after a rest, ms after it was due."
fi
echo "load after: $(uptime)"
