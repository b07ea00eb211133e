#!/usr/bin/env bash
# Real-window test: the built game under Xvfb, driven by xdotool as a player would.
# Usage: scripts/window_test.sh BUILD_DIR
# XVFB_DISPLAYS="FIRST LAST" picks the X display numbers tried (91 120);
# WINDOW_TEST_SHOTS=DIR keeps screenshots of the steps.
set -uo pipefail
BUILD=${1:-build}
BUILD=$(cd "$BUILD" && pwd)
SCRIPTS=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d /tmp/wordloom-window-XXXXXX)
TOOLS=$(mktemp -d /tmp/wordloom-window-tools-XXXXXX)
SHOTS=${WINDOW_TEST_SHOTS:-}
cp "$BUILD/wordloom" "$WORK/"
cp -r "$BUILD/Files" "$WORK/"
rm -f "$WORK/Files/Setup.ini" "$WORK/Files/Debug.txt" "$WORK/Files/250/scores.dat" "$WORK"/Files/*.png
SCORES="$WORK/Files/250/scores.dat"
GAMES=()

fail() {
  echo "window test FAILED: $*"
  [ -f "$WORK/Files/Debug.txt" ] && tail -20 "$WORK/Files/Debug.txt"
  [ -f "$SCORES" ] && { echo "scores.dat:"; awk 'NR % 2 == 1' "$SCORES" | tr -d '\r' | head -20; }
  exit 1
}
# Whatever way the suite ends (passed, failed, interrupted), the copies of the
# game, Xvfb and the scratch folders go.
cleanup() {
  for g in "${GAMES[@]}"; do kill "$g" 2>/dev/null; done  # children not yet reaped
  [ -n "${XVFB:-}" ] && kill "$XVFB" 2>/dev/null
  [ -n "${LOST_XVFB:-}" ] && kill "$LOST_XVFB" 2>/dev/null
  rm -rf "$WORK" "$TOOLS"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The close button of a window, as a window manager would send it.
cc -o "$TOOLS/close_request" "$SCRIPTS/close_request.c" -lX11 || fail "close_request did not build"

# A free display number.
. "$SCRIPTS/xvfb.sh"
start_xvfb || fail "$XVFB_PROBLEM"

unset SDL_VIDEODRIVER SDL_AUDIODRIVER
export SDL_AUDIODRIVER=dummy

wait_log() {  # wait_log TEXT SECONDS: the current Debug.txt says TEXT while the game runs
  for _ in $(seq $(( $2 * 10 ))); do
    grep -qF -- "$1" "$WORK/Files/Debug.txt" 2>/dev/null && return 0
    kill -0 "$GAME" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
shot() { [ -n "$SHOTS" ] && import -window root "$SHOTS/$1.png" 2>/dev/null; true; }
# The number of score records in scores.dat (two lines each).
records() { if [ -f "$SCORES" ]; then echo $(( $(wc -l <"$SCORES") / 2 )); else echo 0; fi; }
# The newest record's first line.
newest() { head -1 "$SCORES" | tr -d '\r'; }

# Starts a copy of the game (from / as the current folder: it finds Files/ beside
# itself) and waits until its title screen stands. Sets GAME and WID.
start() {
  (cd / && exec "$WORK/wordloom") &
  GAME=$!
  GAMES+=("$GAME")
  WID=""
  for _ in $(seq 100); do
    WID=$(xdotool search --all --pid "$GAME" --name '^#250 : Wordloom $' 2>/dev/null | head -1)
    [ -n "$WID" ] && break
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no window titled '#250 : Wordloom '"
  wait_log "Finished Loading" 60 || fail "loading did not finish"
  sleep 3   # the title animates in (32 frames) after the 2.5 s minimum
}

# Waits for the current copy to end; fails unless its status is 0.
ended() {  # ended SECONDS WHAT
  for _ in $(seq $(( $1 * 10 ))); do kill -0 "$GAME" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$GAME" 2>/dev/null && fail "$2: the program did not exit within $1 s"
  wait "$GAME"; local status=$?
  # Reaped: its id may now go to another process, so it is no longer ours to kill.
  local left=()
  for g in "${GAMES[@]}"; do [ "$g" = "$GAME" ] || left+=("$g"); done
  GAMES=("${left[@]}")
  [ "$status" -eq 0 ] || fail "$2: exit status $status"
  grep -q "Play again, soon!!" "$WORK/Files/Debug.txt" || fail "$2: no closing lines in Debug.txt"
}

# Virtual coordinates (1280 x 960) to the 800 x 600 window.
vx() { echo $(( $1 * 800 / 1280 )); }
vy() { echo $(( $1 * 600 / 960 )); }
# Keys are held for a few frames: the game reads held state, as a player's press lasts.
# They go to the current copy's newest window (the closing page is a window of its own).
key() {
  local w
  w=$(xdotool search --pid "$GAME" 2>/dev/null | tail -1)
  [ -n "$w" ] || w=$WID
  xdotool keydown --window "$w" "$1" 2>/dev/null; sleep 0.15; xdotool keyup --window "$w" "$1" 2>/dev/null
  letgo "$1"; sleep 0.4
}
# A key that ends a copy goes down in its window and that window is gone before
# the key comes up there: the X server would hold it down and repeat it into the
# next copy's name entry. So every key is also let go at the server.
letgo() { xdotool keyup "$1" 2>/dev/null; true; }
click() { xdotool mousemove --window "$WID" "$(vx "$1")" "$(vy "$2")"; sleep 0.2; xdotool mousedown 1; sleep 0.25; xdotool mouseup 1; sleep 0.4; }
close_window() { "$TOOLS/close_request" "$(xdotool search --pid "$GAME" 2>/dev/null | tail -1)"; }
start_game() { click 640 480; sleep 1.5; }
drag_tiles() {  # drag_tiles N: rack tiles 1..N onto the board from slot 2
  for i in $(seq "$1"); do
    hx=$(( 640 - 450 + (i - 1) * 100 + 48 )); hy=$(( 960 - 204 + 48 ))
    sx=$(( 640 - 624 + (i + 1) * 96 + 48 )); sy=$(( 288 + 48 ))
    xdotool mousemove --window "$WID" "$(vx $hx)" "$(vy $hy)"; sleep 0.3
    xdotool mousedown 1; sleep 0.3
    for step in 1 2 3 4 5 6; do
      xdotool mousemove --window "$WID" "$(vx $(( hx + (sx - hx) * step / 6 )))" "$(vy $(( hy + (sy - hy) * step / 6 )))"; sleep 0.1
    done
    sleep 0.3; xdotool mouseup 1; sleep 0.6
  done
}
quit_button() { click $(( 640 - 550 + 48 )) $(( 960 - 204 + 48 )); sleep 3; }
leave() { tap Escape; sleep 1.5; shot "closing-$1"; key space; ended 5 "$1"; }

# Instant taps and clicks: pressed and let go in one command, with no hold at all,
# as a quick player's tap shorter than a frame.
tap() {
  local w
  w=$(xdotool search --pid "$GAME" 2>/dev/null | tail -1)
  [ -n "$w" ] || w=$WID
  xdotool keydown --window "$w" "$1" keyup --window "$w" "$1" 2>/dev/null
  letgo "$1"; sleep 0.4
}
tapclick() { xdotool mousemove --window "$WID" "$(vx "$1")" "$(vy "$2")"; sleep 0.2; xdotool mousedown 1 mouseup 1; sleep 0.4; }

start
shot title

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
  # A game: two tiles dragged, pause and continue, the quit button. The game is
  # stored as it ends, under the name on offer, before the name entry; the name
  # typed and confirmed replaces it.
  start_game
  shot game
  drag_tiles 2
  shot board
  key Escape
  sleep 1
  shot pause
  key space
  sleep 1
  quit_button
  shot name
  [ "$(records)" = 1 ] || fail "the finished game is not stored before the name entry"
  newest | grep -q '^0|Player|0|[0-9]*|0|0|0|1$' || fail "stored game: $(newest)"
  xdotool type --window "$WID" --delay 120 "Ann"; sleep 0.5
  key Return
  sleep 1.5
  [ "$(records)" = 1 ] || fail "the renamed game is stored twice"
  newest | grep -q '^0|PlayerAnn|' || fail "the confirmed name was not stored: $(newest)"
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
  [ "$(records)" -eq $(( before + 2 )) ] || fail "an instant click on quit did not end the game ($(records) records)"
  # The Escape tap closed the name entry: the next Escape tap leaves the title.
fi

# An Escape tap leaves the title screen; any key ends the closing page.
leave first
stored=$(records)   # games stored so far; each case below adds to them
[ -f "$WORK/Files/Setup.ini" ] || fail "no Setup.ini"

if [ "${WINDOW_TEST_PLAY:-1}" = 1 ]; then
  # The window's close button on the name entry: the finished game stays, under
  # the name on offer (the name being typed is not confirmed).
  start
  start_game
  quit_button
  xdotool type --window "$WID" --delay 120 "Bo"; sleep 0.5
  shot name-closed
  close_window
  sleep 1.5
  shot closing-name
  key space
  ended 5 "close button on the name entry"
  [ "$(records)" -eq $(( stored + 1 )) ] || fail "the game closed on its name entry is lost"
  newest | grep -q '^0|PlayerAnn|0|[0-9]*|0|0|0|1$' || fail "game closed on its name entry: $(newest)"

  # The window's close button during a game: stored as a quit game.
  start
  start_game
  drag_tiles 1
  close_window
  sleep 1.5
  key space
  ended 5 "close button during a game"
  [ "$(records)" -eq $(( stored + 2 )) ] || fail "the game in progress was lost by the close button"
  newest | grep -q '|0|0|0|1$' || fail "the closed game is not a quit game: $(newest)"

  # Signals end the program at once with status 0, without a key, and save as
  # the close button does: SIGTERM during a game, SIGHUP on the name entry,
  # SIGINT on the title screen.
  start
  start_game
  drag_tiles 1
  kill -TERM "$GAME"
  ended 2 "SIGTERM during a game"
  grep -q "Asked to close by signal 15" "$WORK/Files/Debug.txt" || fail "SIGTERM is not in Debug.txt"
  [ "$(records)" -eq $(( stored + 3 )) ] || fail "the game in progress was lost by SIGTERM"
  newest | grep -q '|0|0|0|1$' || fail "the game ended by SIGTERM is not a quit game: $(newest)"
  start
  start_game
  quit_button
  kill -HUP "$GAME"
  ended 2 "SIGHUP on the name entry"
  [ "$(records)" -eq $(( stored + 4 )) ] || fail "the game ended by SIGHUP on its name entry is lost"
  start
  kill -INT "$GAME"
  ended 2 "SIGINT on the title screen"
  [ "$(records)" -eq $(( stored + 4 )) ] || fail "SIGINT on the title changed the records"

  # Two copies on the same Files/: both read the five games; the second plays a
  # game and leaves, then the first plays one. Every game stays.
  start
  FIRST_GAME=$GAME FIRST_WID=$WID
  start
  start_game
  quit_button
  key Return
  sleep 1
  leave "second copy"
  [ "$(records)" -eq $(( stored + 5 )) ] || fail "the second copy's game is missing"
  GAME=$FIRST_GAME WID=$FIRST_WID
  start_game
  quit_button
  key Return
  sleep 1
  [ "$(records)" -eq $(( stored + 6 )) ] || fail "the first copy's save lost the second copy's game ($(records) records)"
  leave "first copy"
  [ "$(records)" -eq $(( stored + 6 )) ] || fail "closing the first copy lost a game ($(records) records)"
fi

if [ "${WINDOW_TEST_PLAY:-1}" = 1 ]; then
  # The X server going away during a game (a crash of the desktop, a forced
  # logout): the game closes as it does on a signal, with the game in progress
  # stored, and ends with status 0. It plays on a server of its own, killed
  # under it.
  MAIN_XVFB=$XVFB MAIN_DISPLAY=$DISPLAY
  start_xvfb || fail "$XVFB_PROBLEM"
  LOST_XVFB=$XVFB XVFB=$MAIN_XVFB
  start
  start_game
  drag_tiles 1
  kill -KILL "$LOST_XVFB"
  wait "$LOST_XVFB" 2>/dev/null
  LOST_XVFB=""
  export DISPLAY=$MAIN_DISPLAY
  ended 5 "the X server went away during a game"
  grep -q "The display server went away: closing as if asked to" "$WORK/Files/Debug.txt" ||
    fail "the lost display is not in Debug.txt"
  [ "$(records)" -eq $(( stored + 7 )) ] || fail "the game in progress was lost with the X server"
  newest | grep -q '|0|0|0|1$' || fail "the game ended with the X server is not a quit game: $(newest)"
fi

# Nothing is written outside Files/, and no temporary file is left.
extra=$(cd "$WORK" && ls -A | grep -v -x -e wordloom -e Files)
[ -z "$extra" ] || fail "written outside Files/: $extra"
left=$(find "$WORK/Files" -name '*.tmp*')
[ -z "$left" ] || fail "temporary files left: $left"
echo "window test passed ($(records) games stored)"
exit 0
