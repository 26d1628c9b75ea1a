#!/usr/bin/env bash
# A PulseAudio daemon for the test run, so that the Qt Multimedia backend tests
# play and record through a real sound server on a machine without sound
# hardware:
#   - a null sink "tallomere_out" (the default sink) takes what is played;
#   - a pipe source "tallomere_in" (the default source), mono 11,025 Hz 16-bit,
#     is fed with a known signal: a square wave of 8,192 / -8,192 that changes
#     sign every 25 samples.
# The daemon gets a fresh runtime folder, exported with PULSE_SERVER for the
# tests. Source this file, then call pulse_start before the tests and
# pulse_stop after them; or run it as "pulseaudio.sh start|stop".
# Works with "set -euo pipefail" in the caller; the functions return non-zero
# instead of exiting.

_pulse_state_file() { echo "${TMPDIR:-/tmp}/tallomere-pulse.state"; }

# The known signal: one period of the square wave, 50 samples, little-endian.
_pulse_square_period() {
  local i
  for ((i = 0; i < 25; i++)); do printf '\x00\x20'; done
  for ((i = 0; i < 25; i++)); do printf '\x00\xe0'; done
}

pulse_start() {
  if ! command -v pulseaudio >/dev/null 2>&1; then
    echo "pulse_start: pulseaudio is not installed" >&2
    return 1
  fi
  local dir
  dir="$(mktemp -d "${TMPDIR:-/tmp}/tallomere-pulse.XXXXXX")" || return 1
  mkdir -p "$dir/pulse" "$dir/home"
  chmod 700 "$dir" "$dir/pulse"

  # One second of the signal, repeated into the pipe for as long as the daemon runs.
  local period i
  period="$(mktemp "$dir/period.XXXXXX")"
  _pulse_square_period >"$period"
  for ((i = 0; i < 221; i++)); do cat "$period"; done >"$dir/signal.raw"
  rm -f "$period"

  export XDG_RUNTIME_DIR="$dir"
  export PULSE_RUNTIME_PATH="$dir/pulse"
  export PULSE_STATE_PATH="$dir/pulse"
  export PULSE_SERVER="unix:$dir/pulse/native"

  HOME="$dir/home" pulseaudio --system=false --daemonize=yes --exit-idle-time=-1 \
    --disallow-exit --use-pid-file=yes --disable-shm=yes -n \
    --log-target="file:$dir/pulse.log" \
    -L "module-native-protocol-unix socket=$dir/pulse/native auth-anonymous=1" \
    -L "module-null-sink sink_name=tallomere_out rate=11025 channels=1" \
    -L "module-pipe-source source_name=tallomere_in file=$dir/input.fifo format=s16le rate=11025 channels=1" \
    -L "module-always-sink" \
    >"$dir/start.log" 2>&1 || {
    echo "pulse_start: the daemon did not start:" >&2
    cat "$dir/start.log" "$dir/pulse.log" >&2 2>/dev/null || true
    rm -rf "$dir"
    return 1
  }

  # The pipe source has made the pipe; the feeder keeps it full, and the
  # source reads it at the real rate.
  (while :; do cat "$dir/signal.raw" || exit 0; done >"$dir/input.fifo") >/dev/null 2>&1 &
  local feeder=$!

  local tries=0
  until pactl info >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 50 ]; then
      echo "pulse_start: the daemon does not answer" >&2
      kill "$feeder" 2>/dev/null || true
      return 1
    fi
    sleep 0.1
  done
  if ! pactl set-default-sink tallomere_out >/dev/null 2>&1 ||
    ! pactl set-default-source tallomere_in >/dev/null 2>&1; then
    echo "pulse_start: the null sink or the pipe source is missing:" >&2
    cat "$dir/pulse.log" >&2 2>/dev/null || true
    printf '%s\n%s\n' "$dir" "$feeder" >"$(_pulse_state_file)"
    pulse_stop
    return 1
  fi

  printf '%s\n%s\n' "$dir" "$feeder" >"$(_pulse_state_file)"
  echo "PulseAudio running for the tests: PULSE_SERVER=$PULSE_SERVER"
}

pulse_stop() {
  local state
  state="$(_pulse_state_file)"
  [ -f "$state" ] || return 0
  local dir feeder
  dir="$(sed -n 1p "$state")"
  feeder="$(sed -n 2p "$state")"
  rm -f "$state"
  PULSE_SERVER="unix:$dir/pulse/native" pactl exit >/dev/null 2>&1 || true
  if [ -f "$dir/pulse/pid" ]; then
    kill "$(cat "$dir/pulse/pid")" 2>/dev/null || true
  fi
  [ -n "$feeder" ] && kill "$feeder" 2>/dev/null || true
  # The feeder's cat may be blocked on the pipe: open it once for reading.
  timeout 2 cat "$dir/input.fifo" >/dev/null 2>&1 || true
  rm -rf "$dir"
  unset PULSE_SERVER PULSE_RUNTIME_PATH PULSE_STATE_PATH
  return 0
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  case "${1:-}" in
    start) pulse_start ;;
    stop) pulse_stop ;;
    *)
      echo "usage: $0 start|stop" >&2
      exit 2
      ;;
  esac
fi
