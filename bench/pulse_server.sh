# Sourced by the audio benchmarks: a private PulseAudio server, nothing of the
# user's own (home, runtime folder, config) used.
#   start_pulse DIR SUSPEND  (SUSPEND yes: idle sinks suspended, as on a desktop)
# sets pulse_pid, pulse_env (the client's environment) and, on the pipe sink,
# reader_pid, whose drain writes the onsets of sounds after a rest to DIR/onsets.
# The sink is a pipe sink paced by the system clock, drained like a device;
# Debian's null sink (AUDIO_BENCH_SINK=null) serves a new stream only after up
# to 2 s, so a wake cannot be timed on it.
start_pulse() {
  dir=$1
  mkdir -p "$dir/home" "$dir/run"
  if [ "${AUDIO_BENCH_SINK:-pipe}" = null ]; then
    sink="module-null-sink sink_name=bench rate=48000"
  else
    sink="module-pipe-sink sink_name=bench file=$dir/sink rate=48000 format=s16le channels=1 use_system_clock_for_timing=yes"
  fi
  {
    echo "load-module $sink"
    echo "set-default-sink bench"
    [ "$2" = yes ] && echo "load-module module-suspend-on-idle"
    echo "load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/pulse.sock"
  } >"$dir/server.pa"
  printf 'autospawn = no\n' >"$dir/client.conf"
  HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/home" PULSE_RUNTIME_PATH="$dir/run" \
    PULSE_STATE_PATH="$dir/home" pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --log-target=file:"$dir/pulse.log" >/dev/null 2>&1 &
  pulse_pid=$!
  i=0
  while [ ! -S "$dir/pulse.sock" ]; do
    i=$((i + 1))
    [ $i -gt 100 ] && { echo "the sound server did not start:" >&2; cat "$dir/pulse.log" >&2; return 1; }
    sleep 0.1
  done
  pulse_env="PULSE_SERVER=unix:$dir/pulse.sock PULSE_CLIENTCONFIG=$dir/client.conf"
  reader_pid=
  : >"$dir/onsets"
  if [ -p "$dir/sink" ]; then
    /usr/bin/python3 "$(dirname "$0")/pipe_onsets.py" "$dir/sink" "$dir/onsets" &
    reader_pid=$!
  fi
}
