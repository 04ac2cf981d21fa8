#!/bin/sh
# A soak of the window host's audio under a virtual X server: the title with
# its tune for a minute, then the main menu with its tune, its marker moved
# every half minute, for SECONDS in all; prints the audio device's underruns.
# SDL's dummy audio driver unless SDL_AUDIODRIVER says otherwise;
# SDL_AUDIODRIVER=pulseaudio plays to a private PulseAudio server
# (bench/pulse_server.sh, idle sinks suspended).
#   bench/audio_soak.sh BUILD_DIR SECONDS [program options...]
set -eu
build=$1
seconds=$2
shift 2
for p in Xvfb xdotool; do
  command -v "$p" >/dev/null || { echo "$p is not installed (scripts/install-test-deps installs it)" >&2; exit 2; }
done
work=$(mktemp -d)
prog=
pulse_pid=
reader_pid=
trap 'kill $prog $xvfb $pulse_pid $reader_pid 2>/dev/null || true; rm -rf "$work"' EXIT
# The program runs on a copy of the shipped data: the built files and the sources' defaults.
mkdir "$work/data"
find "$build/data" -maxdepth 1 -type f -exec cp {} "$work/data" \;
cp "$(dirname "$0")/../data/static/"* "$work/data"
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$work/display"
export DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
pulse_env=
if [ "$SDL_AUDIODRIVER" = pulseaudio ]; then
  command -v pulseaudio >/dev/null || { echo "pulseaudio is not installed" >&2; exit 2; }
  . "$(dirname "$0")/pulse_server.sh"
  start_pulse "$work/pulse" yes
fi
env $pulse_env "$build/anatomy" --data "$work/data" --audio-stats "$@" 2>"$work/stderr" &
prog=$!
xdotool search --sync --class Anatomy windowfocus --sync >/dev/null
start=$(date +%s)
left() { echo $((seconds - ($(date +%s) - start))); }
stay() { t=$(left); [ "$t" -gt "$1" ] && t=$1; [ "$t" -gt 0 ] && sleep "$t"; true; }
stay 60  # the title and its tune
xdotool key Return
key=Down
while [ "$(left)" -gt 0 ] && kill -0 "$prog" 2>/dev/null; do
  stay 30
  xdotool key "$key" || true
  if [ "$key" = Down ]; then key=Up; else key=Down; fi
done
alive=yes
kill -0 "$prog" 2>/dev/null || alive="no (it ended early)"
kill -TERM "$prog" 2>/dev/null || true
wait "$prog" || true
echo "soak of ${seconds} s, program running to the end: $alive; $(grep '^audio:' "$work/stderr" || echo 'no audio figures')"
