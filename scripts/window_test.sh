#!/usr/bin/env bash
# Real-window test: the built game under Xvfb, driven by xdotool as a player would.
# Usage: scripts/window_test.sh BUILD_DIR
set -uo pipefail
BUILD=${1:-build}
BUILD=$(cd "$BUILD" && pwd)
WORK=$(mktemp -d /tmp/wordloom-window-XXXXXX)
SHOTS=${WINDOW_TEST_SHOTS:-}
cp "$BUILD/wordloom" "$WORK/"
cp -r "$BUILD/Files" "$WORK/"
rm -f "$WORK/Files/Setup.ini" "$WORK/Files/Debug.txt" "$WORK/Files/250/scores.dat" "$WORK"/Files/*.png

fail() { echo "window test FAILED: $*"; [ -f "$WORK/Files/Debug.txt" ] && tail -20 "$WORK/Files/Debug.txt"; cleanup; exit 1; }
cleanup() {
  [ -n "${GAME:-}" ] && kill "$GAME" 2>/dev/null
  [ -n "${XVFB:-}" ] && kill "$XVFB" 2>/dev/null
  rm -rf "$WORK"
}

# A free display number (WINDOW_TEST_DISPLAY chooses one).
DISP=${WINDOW_TEST_DISPLAY:-}
if [ -z "$DISP" ]; then
  for n in $(seq 91 120); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { DISP=":$n"; break; }; done
fi
Xvfb "$DISP" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=$DISP
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

unset SDL_VIDEODRIVER SDL_AUDIODRIVER
export SDL_AUDIODRIVER=dummy
(cd / && exec "$WORK/wordloom") &
GAME=$!

wait_log() {  # wait_log TEXT SECONDS
  for _ in $(seq $(( $2 * 10 ))); do
    grep -qF -- "$1" "$WORK/Files/Debug.txt" 2>/dev/null && return 0
    kill -0 "$GAME" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
shot() { [ -n "$SHOTS" ] && import -window root "$SHOTS/$1.png" 2>/dev/null; true; }

WID=""
for _ in $(seq 100); do WID=$(xdotool search --name '^#250 : Wordloom $' 2>/dev/null | head -1); [ -n "$WID" ] && break; sleep 0.1; done
[ -n "$WID" ] || fail "no window titled '#250 : Wordloom '"
wait_log "Finished Loading" 60 || fail "loading did not finish"
sleep 3   # the title animates in (32 frames) after the 2.5 s minimum
shot title

# Virtual coordinates (1280 x 960) to the 800 x 600 window.
vx() { echo $(( $1 * 800 / 1280 )); }
vy() { echo $(( $1 * 600 / 960 )); }
# Keys are held for a few frames: the game reads held state, as a player's press lasts.
key() {
  local w
  w=$(xdotool search --name '^#250 : Wordloom $' 2>/dev/null | tail -1)
  [ -n "$w" ] || w=$WID
  xdotool keydown --window "$w" "$1" 2>/dev/null; sleep 0.15; xdotool keyup --window "$w" "$1" 2>/dev/null; sleep 0.4
}
click() { xdotool mousemove --window "$WID" "$(vx "$1")" "$(vy "$2")"; sleep 0.2; xdotool mousedown 1; sleep 0.25; xdotool mouseup 1; sleep 0.4; }
# Instant taps and clicks: pressed and let go in one command, with no hold at all,
# as a quick player's tap shorter than a frame.
tap() {
  local w
  w=$(xdotool search --name '^#250 : Wordloom $' 2>/dev/null | tail -1)
  [ -n "$w" ] || w=$WID
  xdotool keydown --window "$w" "$1" keyup --window "$w" "$1" 2>/dev/null; sleep 0.4
}
tapclick() { xdotool mousemove --window "$WID" "$(vx "$1")" "$(vy "$2")"; sleep 0.2; xdotool mousedown 1 mouseup 1; sleep 0.4; }
# Games in scores.dat (each record is two lines).
records() { echo $(( $(grep -c '|' "$WORK/Files/250/scores.dat" 2>/dev/null || echo 0) / 2 )); }

# Settings panel: Tab opens it (and saves Setup.ini), Tab closes it.
key Tab
sleep 0.6
shot settings
[ -f "$WORK/Files/Setup.ini" ] || fail "Tab did not save Setup.ini"
key Tab
sleep 0.6

# Screenshot with F11.
key F11
sleep 1.5
ls "$WORK"/Files/Wordloom*Screenshot_*.png >/dev/null 2>&1 || fail "F11 wrote no screenshot"

if [ "${WINDOW_TEST_PLAY:-1}" = 1 ]; then
  # Start a game, drag two rack tiles onto the board, pause and continue, quit
  # with the quit button, confirm the name.
  click 640 480
  sleep 1.5
  shot game
  for i in 1 2; do
    hx=$(( 640 - 450 + (i - 1) * 100 + 48 )); hy=$(( 960 - 204 + 48 ))
    sx=$(( 640 - 624 + (i + 1) * 96 + 48 )); sy=$(( 288 + 48 ))
    xdotool mousemove --window "$WID" "$(vx $hx)" "$(vy $hy)"; sleep 0.3
    xdotool mousedown 1; sleep 0.3
    for step in 1 2 3 4 5 6; do
      xdotool mousemove --window "$WID" "$(vx $(( hx + (sx - hx) * step / 6 )))" "$(vy $(( hy + (sy - hy) * step / 6 )))"; sleep 0.1
    done
    sleep 0.3; xdotool mouseup 1; sleep 0.6
  done
  shot board
  key Escape
  sleep 1
  shot pause
  key space
  sleep 1
  click $(( 640 - 550 + 48 )) $(( 960 - 204 + 48 ))   # the quit button
  sleep 3
  shot name
  key Return
  sleep 1.5
  [ -f "$WORK/Files/250/scores.dat" ] || fail "the game left no scores.dat"
  grep -q '|' "$WORK/Files/250/scores.dat" || fail "scores.dat holds no record"
fi

if [ "${WINDOW_TEST_PLAY:-1}" = 1 ]; then
  # The same again with instant taps and clicks only, which a game reading held
  # state once a frame would miss. Title: Tab opens the settings panel (and saves
  # Setup.ini), Tab closes it, a click starts a game. Game: Tab saves again,
  # Escape opens the pause menu, Down and Space quit. Name entry: a click confirms.
  before=$(records)
  rm -f "$WORK/Files/Setup.ini"
  tap Tab
  sleep 0.6
  [ -f "$WORK/Files/Setup.ini" ] || fail "a Tab tap on the title did not open the settings"
  tap Tab
  sleep 0.6
  tapclick 640 480
  sleep 1.5
  shot tap_game
  rm -f "$WORK/Files/Setup.ini"
  tap Tab
  sleep 0.6
  [ -f "$WORK/Files/Setup.ini" ] || fail "a Tab tap in the game did not open the settings"
  tap Tab
  sleep 0.6
  tap Escape
  sleep 1
  shot tap_pause
  tap Down
  tap space
  sleep 3
  shot tap_name
  tapclick 640 480
  sleep 1.5
  [ "$(records)" -eq $(( before + 1 )) ] || fail "instant taps did not start, pause and end a game ($(records) records)"
  # A click on the quit button ends the game; Escape confirms the name.
  tapclick 640 480
  sleep 1.5
  tapclick $(( 640 - 550 + 48 )) $(( 960 - 204 + 48 ))
  sleep 3
  tap Escape
  sleep 1.5
  [ "$(records)" -eq $(( before + 2 )) ] || fail "an instant click on quit or an Escape tap in the name entry did not act"
fi

# Escape leaves the title screen (a tap is enough); any key ends the closing page.
tap Escape
sleep 1.5
shot closing
key space
for _ in $(seq 50); do kill -0 "$GAME" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$GAME" 2>/dev/null; then fail "the program did not exit"; fi
wait "$GAME"; status=$?
GAME=""
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "Play again, soon!!" "$WORK/Files/Debug.txt" || fail "no closing lines in Debug.txt"
[ -f "$WORK/Files/Setup.ini" ] || fail "no Setup.ini"
echo "window test passed"
cleanup
exit 0
