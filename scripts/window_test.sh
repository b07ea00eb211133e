#!/usr/bin/env bash
# Real-window test: the built game under Xvfb, driven by xdotool as a player would.
# Usage: scripts/window_test.sh BUILD_DIR
# XVFB_DISPLAYS="FIRST LAST" picks the X display numbers tried (91 120);
# WINDOW_TEST_SHOTS=DIR keeps screenshots of the steps; WINDOW_TEST_WM=0 leaves
# out the part under a window manager (openbox on a 1280 x 960 screen): sizes,
# maximise, a drag of the frame's corner, Alt+Enter, the window kept across runs.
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
  [ -n "${WM:-}" ] && kill "$WM" 2>/dev/null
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
drag_tile() {  # drag_tile I S: rack tile I onto board slot S, in six steps as a hand moves
  local hx=$(( 640 - 450 + ($1 - 1) * 100 + 48 )) hy=$(( 960 - 204 + 48 ))
  local sx=$(( 640 - 624 + ($2 - 1) * 96 + 48 )) sy=$(( 288 + 48 )) step
  xdotool mousemove --window "$WID" "$(vx $hx)" "$(vy $hy)"; sleep 0.3
  xdotool mousedown 1; sleep 0.3
  for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$WID" "$(vx $(( hx + (sx - hx) * step / 6 )))" "$(vy $(( hy + (sy - hy) * step / 6 )))"; sleep 0.1
  done
  sleep 0.3; xdotool mouseup 1; sleep 0.6
}
drag_tiles() {  # drag_tiles N: rack tiles 1..N onto the board from slot 3 on
  local i
  for i in $(seq "$1"); do drag_tile "$i" $(( i + 2 )); done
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

# Two-letter words, most likely first to be laid from a random rack of nine.
CANDIDATES="ae io en it or an ee aa ur to di el as do gi st nu er by oo ar is ch ny al de of at in hm bi gu os pi my if ad ef em fy mm sh us"
# True when the word over the board stands in white (a valid word), not in red:
# some pixel of the top middle of the window is near white.
word_is_white() {
  local v
  v=$(import -window "$WID" png:- 2>/dev/null |
    convert png:- -crop 500x90+150+0 +repage -channel RGB -separate -evaluate-sequence min -format '%[fx:maxima]' info: 2>/dev/null)
  awk -v v="${v:-0}" 'BEGIN { exit !(v > 0.85) }'
}
# Types the words in turn (quick taps) until one is valid, and plays it with Enter;
# an invalid one goes with Delete. Fails when the rack makes none of them.
play_a_typed_word() {
  for w in $CANDIDATES; do
    xdotool type --window "$WID" --delay 80 "$w"; sleep 0.4
    if word_is_white; then shot keys_word; tap Return; return 0; fi
    tap Delete
  done
  return 1
}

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

if [ "${WINDOW_TEST_PLAY:-1}" = 1 ]; then
  # A game by keyboard alone: Enter on the title starts it; a word typed from the
  # rack and Enter play it, and the score rises; Escape, Down and Enter in the pause
  # menu quit; Enter confirms the name; the record is in scores.dat. A rack that
  # makes none of the words is swapped with F3 twice (50 points) and tried again.
  before=$(records)
  tap Return
  sleep 1.5
  shot keys_game
  swaps=0 played=0
  while [ $swaps -lt 3 ]; do
    if play_a_typed_word; then played=1; break; fi
    tap F3; tap F3; sleep 1.5; swaps=$(( swaps + 1 ))
  done
  [ $played = 1 ] || fail "no typed word could be played from $swaps racks"
  sleep 3   # the points count in
  shot keys_played
  tap Escape
  sleep 1
  tap Down
  tap Return
  sleep 3
  # A game with a word played has its review between "Game Over" and the name
  # entry: a key closes it.
  shot keys_review
  tap Return
  sleep 1
  shot keys_name
  tap Return
  sleep 1.5
  [ "$(records)" -eq $(( before + 1 )) ] || fail "the game played by keyboard is not stored ($(records) records)"
  score=$(newest | cut -d'|' -f1)
  [ "$score" -gt $(( -50 * swaps )) ] || fail "the word played by keyboard earned nothing: $(newest)"
  newest | grep -q '|1$' || fail "the game played by keyboard is not stored as a quit game: $(newest)"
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

  # The window's close button during a game: stored as a quit game with its
  # points so far, once something was played (here a swap, 50 points).
  start
  start_game
  click $(( 640 + 450 + 48 )) $(( 960 - 204 + 48 ))
  sleep 1.5
  close_window
  sleep 1.5
  key space
  ended 5 "close button during a game"
  [ "$(records)" -eq $(( stored + 2 )) ] || fail "the game in progress was lost by the close button"
  newest | grep -q '^-50|.*|0|0|0|1$' || fail "the closed game is not a quit game of -50: $(newest)"

  # Signals end the program at once with status 0, without a key, and save as
  # the close button does: SIGTERM during a game (here one with a tile laid but
  # no word played nor swap made, which is not stored: nothing of it is lost),
  # SIGHUP on the name entry, SIGINT on the title screen.
  start
  start_game
  drag_tiles 1
  kill -TERM "$GAME"
  ended 2 "SIGTERM during a game"
  grep -q "Asked to close by signal 15" "$WORK/Files/Debug.txt" || fail "SIGTERM is not in Debug.txt"
  [ "$(records)" -eq $(( stored + 2 )) ] || fail "a game closed before any word or swap was stored"
  start
  start_game
  quit_button
  kill -HUP "$GAME"
  ended 2 "SIGHUP on the name entry"
  [ "$(records)" -eq $(( stored + 3 )) ] || fail "the game ended by SIGHUP on its name entry is lost"
  start
  kill -INT "$GAME"
  ended 2 "SIGINT on the title screen"
  [ "$(records)" -eq $(( stored + 3 )) ] || fail "SIGINT on the title changed the records"

  # Two copies on the same Files/: both read the games stored so far; the
  # second plays a game and leaves, then the first plays one. Every game stays.
  start
  FIRST_GAME=$GAME FIRST_WID=$WID
  start
  start_game
  quit_button
  key Return
  sleep 1
  leave "second copy"
  [ "$(records)" -eq $(( stored + 4 )) ] || fail "the second copy's game is missing"
  GAME=$FIRST_GAME WID=$FIRST_WID
  start_game
  quit_button
  key Return
  sleep 1
  [ "$(records)" -eq $(( stored + 5 )) ] || fail "the first copy's save lost the second copy's game ($(records) records)"
  leave "first copy"
  [ "$(records)" -eq $(( stored + 5 )) ] || fail "closing the first copy lost a game ($(records) records)"
fi

if [ "${WINDOW_TEST_RESUME:-1}" = 1 ]; then
  # An interrupted game comes back. A game killed with SIGKILL after a swap and
  # two words is offered at the next start and resumes as it stood: the same
  # picture (score, last and best word, target, tiles left, rack) as just before
  # the kill. Killed again and declined for a new game, it is stored as a quit
  # game with its points, and its checkpoint goes.
  CHECKPOINT="$WORK/Files/250/game.dat"
  TWO_LETTER_WORDS="AA AB AD AE AG AH AI AL AM AN AR AS AT AW AX AY BA BE BI BO BY CH DA DE DI DO EA ED EE EF EH
    EL EM EN ER ES ET EX FA FE FY GI GO GU HA HE HI HM HO ID IF IN IO IS IT JA JO KA KI KO KY LA LI LO MA ME MI MM
    MO MU MY NA NE NO NU NY OB OD OE OF OH OI OM ON OO OP OR OS OU OW OX OY PA PE PI PO QI RE SH SI SO ST TA TE TI
    TO UG UH UM UN UP UR US UT WE WO XI XU YA YE YO YU ZA ZO"
  field() { tr -d '\r' <"$CHECKPOINT" | sed -n "s/^$1=//p"; }
  # Two rack positions whose letters (a blank "?" is any) make a two-letter word,
  # read from the checkpoint's rack: "I J WORD", or nothing.
  find_word() {
    local rack i j w pair
    rack=$(field rack)
    for i in $(seq 0 8); do for j in $(seq 0 8); do
      [ "$i" = "$j" ] && continue
      pair="${rack:$i:1}${rack:$j:1}"
      case $pair in *-*) continue ;; esac
      for w in $TWO_LETTER_WORDS; do
        # shellcheck disable=SC2053  # the pair is a pattern: a blank matches any letter
        [[ $w == $pair ]] && { echo "$(( i + 1 )) $(( j + 1 )) $pair"; return; }
      done
    done; done
  }
  killed() {  # SIGKILL to the current copy: nothing of it runs any more
    local left=() g
    kill -KILL "$GAME"; wait "$GAME" 2>/dev/null
    for g in "${GAMES[@]}"; do [ "$g" = "$GAME" ] || left+=("$g"); done
    GAMES=("${left[@]}")
  }
  swap_rack() { click $(( 640 + 450 + 48 )) $(( 960 - 204 + 48 )); sleep 1.5; }
  rest_pointer() { xdotool mousemove --window "$WID" "$(vx 640)" "$(vy 700)"; sleep 1; }
  before=$(records)
  start
  start_game
  swap_rack
  [ -f "$CHECKPOINT" ] || fail "no checkpoint after a swap"
  [ "$(field pending)" = -50 ] || fail "the swap's checkpoint: pending $(field pending)"
  for word in 1 2; do
    found=""
    for _ in 1 2 3 4 5 6; do
      found=$(find_word)
      [ -n "$found" ] && break
      swap_rack
    done
    [ -n "$found" ] || fail "no two-letter word in six racks"
    read -r ti tj tw <<<"$found"
    drag_tile "$ti" 2
    drag_tile "$tj" 3
    click 640 $(( 480 + 40 ))
    sleep 1
    # The checkpoint keeps the word as shown, a blank as the letter it stood for.
    # shellcheck disable=SC2053  # the pair is a pattern: a blank matches any letter
    [[ $(field last_word) == $tw ]] || fail "word $word ($tw) is not in the checkpoint: $(field last_word)"
  done
  # The points counted in and the stars gone, then killed where it stands.
  sleep 5
  rest_pointer
  shot resume-before-kill
  import -window root "$TOOLS/before-kill.png"
  points=$(( $(field score) + $(field pending) )); tiles=$(field tiles_left); rack=$(field rack)
  killed
  [ -f "$CHECKPOINT" ] || fail "the killed game left no checkpoint"
  [ "$(records)" -eq "$before" ] || fail "the killed game was stored"

  start
  offer="Resume your game: $points points, $tiles tiles left"
  grep -qF "Interrupted game offered: $offer" "$WORK/Files/Debug.txt" || fail "not offered: $offer"
  shot resume-offer
  click 640 380
  sleep 2
  rest_pointer
  shot resume-after
  import -window root "$TOOLS/after-resume.png"
  differ=$(compare -metric AE "$TOOLS/before-kill.png" "$TOOLS/after-resume.png" null: 2>&1)
  [ "${differ%% *}" -lt 50 ] 2>/dev/null || fail "the resumed game does not look as it stood ($differ pixels differ)"
  [ "$(field rack)" = "$rack" ] || fail "the checkpoint changed on resuming"

  # Killed again (the checkpoint still holds the game), then declined.
  killed
  start
  grep -qF "Interrupted game offered: $offer" "$WORK/Files/Debug.txt" || fail "not offered again: $offer"
  start_game
  shot resume-declined
  [ "$(records)" -eq $(( before + 1 )) ] || fail "the declined game is not stored ($(records) records)"
  newest | grep -q "^$points|[^|]*|0|[0-9]*|0|0|0|1$" || fail "the declined game: $(newest), not a quit game of $points"
  [ -f "$CHECKPOINT" ] && fail "the declined game's checkpoint is left"
  quit_button
  key Return
  sleep 1
  leave "after the declined resume"
fi

if [ "${WINDOW_TEST_WM:-1}" = 1 ]; then
  # Under a window manager, on a screen of one mode (1280 x 960): the window opens
  # at the size of Setup.ini, is maximised and dragged larger and scales the game,
  # takes clicks at the scaled places, goes full screen and back with Alt+Enter,
  # and opens where and as it was left.
  command -v openbox >/dev/null && command -v wmctrl >/dev/null || fail "openbox and wmctrl are needed (scripts/install_deps.sh)"
  kill "$XVFB" 2>/dev/null; wait "$XVFB" 2>/dev/null; XVFB=""
  XVFB_SCREEN=1280x960x24 start_xvfb || fail "$XVFB_PROBLEM"
  openbox >"$TOOLS/openbox.log" 2>&1 &
  WM=$!
  for _ in $(seq 150); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window || fail "openbox did not start on $DISPLAY: $(cat "$TOOLS/openbox.log")"

  # The window's client area: "X Y W H" on the screen.
  geometry() { xwininfo -id "$WID" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /^  Width/ {w=$2} /^  Height/ {h=$2} END {print x, y, w, h}'; }
  # Waits until the window's size is W H (or the place and size are "X Y W H").
  settle() {
    for _ in $(seq 40); do
      case "$(geometry)" in *"$1") return 0 ;; esac
      sleep 0.1
    done
    return 1
  }
  # A surface point (1280 x 960) to the window's pixels, as the game scales it:
  # the whole width or the whole height, the rest in bars.
  scaled() {
    geometry | awk -v px="$1" -v py="$2" '{ w = $3; h = $4; s = w / 1280; if (h / 960 < s) s = h / 960;
      printf "%d %d\n", (w - int(1280 * s)) / 2 + px * s, (h - int(960 * s)) / 2 + py * s }'
  }
  scaledclick() { read -r cx cy <<<"$(scaled "$1" "$2")"; xdotool mousemove --window "$WID" "$cx" "$cy"; sleep 0.2; xdotool mousedown 1; sleep 0.25; xdotool mouseup 1; sleep 0.4; }

  rm -f "$WORK/Files/Setup.ini"
  printf '[Graphics]\r\nWidth=1024\r\nHeight=768\r\n' >"$WORK/Files/Setup.ini"
  start
  settle "1024 768" || fail "Setup.ini's 1024 x 768 on a one-mode 1280 x 960 screen opened at $(geometry)"
  shot wm-1024x768
  key Tab; sleep 0.6; shot wm-settings; key Tab; sleep 0.6

  # Maximised: the game fills the window, and a click on "Click Here to Start"
  # where it is drawn now starts a game; the quit button, drawn scaled too, ends it.
  wmctrl -ir "$WID" -b add,maximized_vert,maximized_horz
  for _ in $(seq 40); do read -r _ _ mw mh <<<"$(geometry)"; [ "$mw" = 1280 ] && break; sleep 0.1; done
  [ "$mw" = 1280 ] && [ "$mh" -gt 900 ] || fail "maximising left the window at $(geometry)"
  sleep 0.5; shot wm-maximised
  before=$(records)
  scaledclick 640 480
  sleep 1.5; shot wm-maximised-game
  scaledclick $(( 640 - 550 + 48 )) $(( 960 - 204 + 48 ))
  sleep 3; key Return; sleep 1.5
  [ "$(records)" -eq $(( before + 1 )) ] || fail "clicks at the scaled places did not start and end a game"
  wmctrl -ir "$WID" -b remove,maximized_vert,maximized_horz
  settle "1024 768" || fail "the maximised window did not come back to 1024 x 768: $(geometry)"

  # A drag of the frame's bottom-right corner makes the window larger.
  read -r gx gy gw gh <<<"$(geometry)"
  xdotool mousemove $(( gx + gw - 5 )) $(( gy + gh + 3 )); sleep 0.3; xdotool mousedown 1
  for i in $(seq 10); do xdotool mousemove $(( gx + gw - 5 + i * 15 )) $(( gy + gh + 3 + i * 5 )); sleep 0.05; done
  xdotool mouseup 1; sleep 1
  read -r _ _ dw dh <<<"$(geometry)"
  [ "$dw" -gt 1100 ] && [ "$dh" -gt 790 ] || fail "a drag of the frame's corner left the window at $(geometry)"
  sleep 0.5; shot wm-dragged
  dragged="$(geometry)"

  # Alt+Enter: full screen over the whole screen, and back to the window as it was.
  key alt+Return
  settle "0 0 1280 960" || fail "Alt+Enter did not fill the screen: $(geometry)"
  sleep 0.5; shot wm-fullscreen
  key alt+Return
  settle "$dragged" || fail "Alt+Enter again did not bring back the window ($dragged): $(geometry)"

  # Moved, then closed: the next run opens at the same place and size.
  xdotool windowmove "$WID" 60 40; sleep 1
  left_at="$(geometry)"
  leave "window placed"
  grep -q '^\[Window\]' "$WORK/Files/Setup.ini" || fail "Setup.ini keeps no window lines"
  grep -q '^Width=1024' "$WORK/Files/Setup.ini" || fail "the chosen size was not kept"
  start
  settle "$left_at" || fail "the window left at $left_at opened at $(geometry)"
  shot wm-restarted

  # Left full screen: the next run opens full screen, and Alt+Enter gives back the window.
  key alt+Return
  settle "0 0 1280 960" || fail "Alt+Enter did not fill the screen: $(geometry)"
  leave "left full screen"
  start
  settle "0 0 1280 960" || fail "the game left full screen opened at $(geometry)"
  key alt+Return
  settle "$left_at" || fail "Alt+Enter after a restart did not bring back the window ($left_at): $(geometry)"

  # A place off every screen (a screen unplugged since) is taken as none: centred.
  leave "placed again"
  sed -i 's/^Window Left = .*/Window Left = 5000\r/' "$WORK/Files/Setup.ini"
  start
  read -r ox oy ow oh <<<"$(geometry)"
  [ $(( ox + ow / 2 - 640 )) -le 4 ] && [ $(( 640 - ox - ow / 2 )) -le 4 ] || fail "a window placed off the screen opened at $(geometry), not centred"
  leave "centred"
  kill "$WM" 2>/dev/null; wait "$WM" 2>/dev/null; WM=""
fi

if [ "${WINDOW_TEST_PLAY:-1}" = 1 ]; then
  # The X server going away during a game (a crash of the desktop, a forced
  # logout): the game closes as it does on a signal and ends with status 0, and
  # the game in progress (here one with a swap made and a tile laid) waits on
  # disk: the next start offers it with its points and tiles. It plays on a server
  # of its own, killed under it.
  MAIN_XVFB=$XVFB MAIN_DISPLAY=$DISPLAY
  start_xvfb || fail "$XVFB_PROBLEM"
  LOST_XVFB=$XVFB XVFB=$MAIN_XVFB
  before=$(records)
  # The 800 x 600 window the clicks below are placed for, not the place and size
  # the window manager's part left in Setup.ini.
  rm -f "$WORK/Files/Setup.ini"
  start
  start_game
  click $(( 640 + 450 + 48 )) $(( 960 - 204 + 48 ))   # the swap button
  sleep 1.5
  drag_tiles 1
  kill -KILL "$LOST_XVFB"
  wait "$LOST_XVFB" 2>/dev/null
  LOST_XVFB=""
  export DISPLAY=$MAIN_DISPLAY
  ended 5 "the X server went away during a game"
  grep -q "The display server went away: closing as if asked to" "$WORK/Files/Debug.txt" ||
    fail "the lost display is not in Debug.txt"
  grep -q "Game in progress kept for the next start" "$WORK/Files/Debug.txt" ||
    fail "the game in progress was not kept when the X server went away"
  [ "$(records)" -eq "$before" ] || fail "the game kept for the next start was stored as well"
  start
  grep -qF "Interrupted game offered: Resume your game: -50 points, 91 tiles left" "$WORK/Files/Debug.txt" ||
    fail "the game the X server took away is not offered"
  shot lost-display-offer
  # Left instead: the offered game is stored as a quit game with its points.
  leave "after the lost display"
  [ "$(records)" -eq $(( before + 1 )) ] || fail "the declined game is not stored ($(records) records)"
  newest | grep -q '^-50|[^|]*|0|[0-9]*|0|0|0|1$' || fail "the declined game: $(newest)"
fi

# Nothing is written outside Files/, and no temporary file is left.
extra=$(cd "$WORK" && ls -A | grep -v -x -e wordloom -e Files)
[ -z "$extra" ] || fail "written outside Files/: $extra"
left=$(find "$WORK/Files" -name '*.tmp*')
[ -z "$left" ] || fail "temporary files left: $left"
echo "window test passed ($(records) games stored)"
exit 0
