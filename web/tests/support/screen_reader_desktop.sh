#!/bin/sh
# A desktop of its own for a screen reader, run inside dbus-run-session: a virtual X display,
# the accessibility bus, a speech server speaking into a null sound device, and the screen
# reader with its debug log. Everything lives under the given folder (home, XDG folders,
# prefs), so that runs side by side never meet. When all is up it writes <folder>/environment
# (the variables a browser needs to join this desktop) and waits until its stdin closes; then
# it ends what it started.
#   screen_reader_desktop.sh <folder> <launcher.py>
set -u
dir=$1
launcher=$2
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data"
export XDG_CACHE_HOME="$dir/cache" XDG_STATE_HOME="$dir/state" XDG_RUNTIME_DIR="$dir/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" \
         "$XDG_RUNTIME_DIR/speech-dispatcher" "$dir/orca"
chmod 700 "$XDG_RUNTIME_DIR"
pids=
finish() {
  # Last started, first ended; what does not end on TERM within a second is killed.
  for pid in $pids; do kill "$pid" 2>/dev/null; done
  sleep 1
  for pid in $pids; do kill -9 "$pid" 2>/dev/null; done
}
trap finish EXIT
trap 'exit 1' TERM INT HUP

# A free display of Xvfb's own choosing: no lock file of another run is ever taken.
rm -f "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
pids="$!"
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$dir/display")"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$dir/at-spi.log" 2>&1 &
pids="$! $pids"
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true
gsettings set org.gnome.desktop.interface toolkit-accessibility true

# The speech server in the foreground, its sound into ALSA's null device (a CI machine has no
# sound card, and a server that cannot play blocks the screen reader); at the socket the
# screen reader looks for, so that it spawns no server of its own.
cp -r /etc/speech-dispatcher "$dir/speech-dispatcher"
printf 'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n' >>"$dir/speech-dispatcher/speechd.conf"
speech-dispatcher -s -t 0 -c unix_socket -C "$dir/speech-dispatcher" -L "$dir/speech-dispatcher" \
  -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" >"$dir/speech-dispatcher.log" 2>&1 &
pids="$! $pids"
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done

/usr/bin/python3 "$launcher" "$dir/orca" "$dir/orca.log" >"$dir/orca.out" 2>&1 &
pids="$! $pids"
for _ in $(seq 200); do grep -q "SPEECH OUTPUT" "$dir/orca.log" 2>/dev/null && break; sleep 0.1; done

env | grep -E '^(DISPLAY|DBUS_SESSION_BUS_ADDRESS|HOME|XDG_[A-Z_]+)=' >"$dir/environment.new"
mv "$dir/environment.new" "$dir/environment"
cat >/dev/null
