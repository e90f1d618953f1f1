#!/bin/bash
# orca_listen.sh: listen to a program with the Orca screen reader, headless.
#
# Starts Xvfb on a free display, openbox, a private D-Bus session with the
# accessibility bus, and Orca writing a debug file; then runs a terminal
# command in gnome-terminal, or opens a URL in chromium; types keys with
# xdotool at the given pauses; prints what Orca said, one utterance a line.
#
#   orca_listen.sh [options] term -- COMMAND [ARG...]   (window closes when it ends)
#   orca_listen.sh [options] chromium URL
#
# Steps, run in order once the program has the focus:
#   -w SECONDS   wait
#   -k KEYS      xdotool key names, e.g. -k p, -k "shift+p", -k "6 Return"
#   -T TEXT      type TEXT literally
# Other options:
#   -d FILE      keep Orca's debug file as FILE (default: a temporary file)
#   -s           prefix each utterance with its time, seconds since Orca started
#   -W SECONDS   how long to wait for Orca and then the program (default 20)
#   -e SECONDS   pause after the last step before stopping (default 2)
#
# Exit status: 0 when Orca spoke after the program got the focus, 2 on a
# usage error, 3 when Orca, the display or the program's focus never came,
# 77 when a needed program is not installed.
# ORCA_LISTEN_VERBOSE=1 also reports which X window had the focus.
#
# Examples:
#   orca_listen.sh -w 1 -k r -w 1.5 -k r term -- build-test/vorlask --screen-reader
#   orca_listen.sh -s -w 2 -k P -w 1.5 -k r chromium http://127.0.0.1:8000/
# A run takes about 9 s for the terminal and 12 s for chromium beyond the
# steps' own pauses; runs may go in parallel, each on its own display.
# The browser test web_orca_chromium runs it through web/test/orca_game.js.
#
# Needs (Debian): xvfb openbox dbus at-spi2-core orca speech-dispatcher
# espeak-ng libao4 xdotool gnome-terminal chromium. Nothing is written
# outside a temporary directory: HOME and the XDG directories point there, so
# Orca, speech-dispatcher and chromium start with default settings and the
# user's settings stay as they are. Nothing is played aloud.
#
# Why it is done this way:
# - Orca presents only events from the object it believes focused. Text a
#   program prints before the terminal has the focus is never spoken, so the
#   steps start only after Orca logs the focus moving into the program.
# - With no sound card speech-dispatcher's default audio output blocks, and
#   Orca, waiting for its reply, handles no event and no key after its first
#   utterance. Speech goes to libao's null driver; Orca still logs it.
# - Keys typed with xdotool (XTEST) reach Orca through the application's
#   AT-SPI bridge, so they count only once the program is focused; Orca
#   decides from the last key whether new terminal text is spoken.
# - gnome-terminal-server and dconf are started by D-Bus activation with the
#   bus's environment, so the environment is set before dbus-run-session.
# - Orca runs through orca_run.py: see there.
set -u

die() { echo "orca_listen: $*" >&2; exit "${2:-2}"; }

if [ "${ORCA_LISTEN_INNER:-}" != 1 ]; then
  steps=() debug="" stamps=0 waitmax=20 endpause=2
  while getopts "w:k:T:d:sW:e:h" opt; do
    case $opt in
      w) steps+=("w $OPTARG") ;;
      k) steps+=("k $OPTARG") ;;
      T) steps+=("t $OPTARG") ;;
      d) debug=$OPTARG ;;
      s) stamps=1 ;;
      W) waitmax=$OPTARG ;;
      e) endpause=$OPTARG ;;
      h) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
      *) die "bad option (see -h)" ;;
    esac
  done
  shift $((OPTIND - 1))
  mode=${1:-}
  case $mode in
    term) shift; [ "${1:-}" = -- ] && shift; [ $# -gt 0 ] || die "term needs a command" ;;
    chromium) [ $# -eq 2 ] || die "chromium needs one URL"; shift ;;
    *) die "mode must be term or chromium (see -h)" ;;
  esac
  app=gnome-terminal
  [ "$mode" = chromium ] && app=chromium
  for tool in Xvfb openbox dbus-run-session busctl orca xdotool "$app"; do
    command -v "$tool" >/dev/null || die "$tool not installed" 77
  done
  [ -x /usr/libexec/at-spi-bus-launcher ] || die "at-spi2-core not installed" 77

  tmp=$(mktemp -d /tmp/orca_listen.XXXXXX)
  [ -n "$debug" ] || debug=$tmp/orca-debug.txt
  : >"$debug" || die "cannot write $debug"
  debug=$(cd "$(dirname "$debug")" && pwd)/$(basename "$debug")
  mkdir -p "$tmp/home" "$tmp/config" "$tmp/data" "$tmp/cache" "$tmp/run"
  chmod 700 "$tmp/run"

  # -displayfd picks a free display and tells us once the server accepts clients.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" \
    >"$tmp/xvfb.log" 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
  for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    kill -0 $xvfb 2>/dev/null || die "Xvfb failed: $(cat "$tmp/xvfb.log")" 3
    sleep 0.1
  done
  [ -s "$tmp/display" ] || die "Xvfb gave no display" 3

  printf '%s\n' "${steps[@]+"${steps[@]}"}" >"$tmp/steps"
  env -i PATH="$PATH" LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color \
    HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
    XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/run" \
    DISPLAY=":$(head -n1 "$tmp/display")" GTK_A11Y=atspi NO_AT_BRIDGE=0 \
    ACCESSIBILITY_ENABLED=1 GNOME_ACCESSIBILITY=1 \
    ORCA_LISTEN_INNER=1 ORCA_LISTEN_TMP="$tmp" ORCA_LISTEN_DEBUG="$debug" \
    ORCA_LISTEN_WAIT="$waitmax" ORCA_LISTEN_END="$endpause" \
    ORCA_LISTEN_VERBOSE="${ORCA_LISTEN_VERBOSE:-}" \
    dbus-run-session -- "$0" "$mode" "$@" </dev/null 3>&2 2>"$tmp/session.log"
  status=$?

  # One utterance a line; Orca logs a multi-line utterance on indented lines.
  awk -v stamps="$stamps" -v end="\x27 ?\\[?\\{.*\\}\\]?[ \t]*$" '
    function hms(t,  p) { split(t, p, ":"); return p[1] * 3600 + p[2] * 60 + p[3] }
    function flush() {
      if (open) {
        sub(end, "", text)
        gsub(/[ \t]*\n[ \t]*/, " ", text)
        sub(/^ +/, "", text); sub(/ +$/, "", text)
        if (stamps) printf "%7.2f  %s\n", hms(when) - start, text; else print text
      }
      open = 0
    }
    /^[0-9][0-9]:[0-9][0-9]:[0-9.]+ - / {
      flush()
      if (start == "") start = hms($1)
      if (index($0, " - SPEECH OUTPUT: \x27")) {
        open = 1; when = $1
        text = substr($0, index($0, "SPEECH OUTPUT: \x27") + 16)
        if (text ~ end) flush()
      }
      next
    }
    open { text = text "\n" $0; if ($0 ~ end) flush() }
    END { flush() }
  ' "$debug"
  exit $status
fi

# Inside the private D-Bus session.
tmp=$ORCA_LISTEN_TMP debug=$ORCA_LISTEN_DEBUG waitmax=$ORCA_LISTEN_WAIT
here=$(cd "$(dirname "$0")" && pwd)

# Every process of this run carries ORCA_LISTEN_TMP=$tmp in its environment,
# also those D-Bus activated and reparented to init (registry, dconf, speech
# dispatcher, gnome-terminal-server): stop exactly those, leaving this shell
# and dbus-run-session with its bus, which end after it.
ours() {
  local e pid
  for e in /proc/[0-9]*/environ; do
    grep -qzx "ORCA_LISTEN_TMP=$tmp" "$e" 2>/dev/null || continue
    pid=${e#/proc/} pid=${pid%/environ}
    case $pid in "$$" | "$BASHPID" | "$PPID") continue ;; esac
    [ "$(awk '{print $4}' "/proc/$pid/stat" 2>/dev/null)" = "$PPID" ] && continue
    echo "$pid"
  done
}
cleanup() {
  local p
  exec 2>/dev/null
  # Orca's own shutdown can hang on speech and would only add "Screen reader off."
  [ -n "${orca:-}" ] && kill -9 "$orca"
  # chromium overwrites its environment with its process titles: stop it by its pid.
  [ -n "${app:-}" ] && kill "$app"
  # shellcheck disable=SC2046 # one pid a word
  kill $(ours)
  for _ in $(seq 20); do [ -z "$(ours)" ] && break; sleep 0.1; done
  p=$(ours); [ -n "$p" ] && kill -9 $p
  [ -n "${app:-}" ] && kill -9 "$app"
  wait 2>/dev/null
}
trap cleanup EXIT

# Waits until the debug file has a line matching $1 after line $2.
await() {
  local deadline=$((SECONDS + waitmax))
  while [ $SECONDS -le $deadline ]; do
    tail -n +"$(($2 + 1))" "$debug" | grep -qE "$1" && return 0
    sleep 0.2
  done
  return 1
}

# No sound card here: speech-dispatcher's default audio output blocks, and
# Orca, waiting for its reply, stops handling events and keys after the
# first utterance. Speak into libao's null driver instead.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
echo default_driver=null >"$HOME/.libao"

# No gsettings needed: Orca switches accessibility on over the bus itself.
# The window manager is: without one gnome-terminal's window is never
# activated and Orca never follows it.
openbox >"$tmp/openbox.log" 2>&1 &
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$tmp/bus.log" 2>&1 &
# The registry daemon is activated on the accessibility bus; ask for it now
# so that Orca's first keystroke listener has someone to register with.
for _ in $(seq 50); do
  busctl --user call org.a11y.Bus /org/a11y/bus org.a11y.Bus GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done

/usr/bin/python3 "$here/orca_run.py" --debug-file="$debug" >"$tmp/orca.log" 2>&1 &
orca=$!
await "ORCA: Startup complete" 0 || { echo "orca_listen: Orca did not start" >&3; exit 3; }
mark=$(wc -l <"$debug")

mode=$1; shift
case $mode in
  term)
    # --wait keeps the client until the command ends, so its pid stands for the window.
    gnome-terminal --wait -- "$@" >"$tmp/app.log" 2>&1 &
    focus='Changing locusOfFocus from .* to \[terminal \|'
    ;;
  chromium)
    sandbox=()
    [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
    chromium "${sandbox[@]}" --force-renderer-accessibility \
      --user-data-dir="$tmp/chromium" --no-first-run --no-default-browser-check \
      --disable-background-networking --disable-component-update --disable-sync \
      --password-store=basic --window-size=1200,900 "$1" >"$tmp/app.log" 2>&1 &
    app=$!
    focus='Changing locusOfFocus from .* to \[(embedded|application|document web|entry|push button|canvas)'
    ;;
esac
await "$focus" "$mark" || { echo "orca_listen: the program never had Orca's focus" >&3; exit 3; }
mark=$(wc -l <"$debug")

[ -n "${ORCA_LISTEN_VERBOSE:-}" ] &&
  echo "orca_listen: X focus on: $(xdotool getwindowfocus getwindowname 2>&1)" >&3
while IFS= read -r step; do
  case $step in
    "w "*) sleep "${step#w }" ;;
    "k "*) read -ra keys <<<"${step#k }"; xdotool key --delay 80 "${keys[@]}" ;;
    "t "*) xdotool type --delay 80 "${step#t }" ;;
  esac
done <"$tmp/steps"
sleep "$ORCA_LISTEN_END"
tail -n +"$((mark + 1))" "$debug" | grep -q "SPEECH OUTPUT" || exit 3
exit 0
