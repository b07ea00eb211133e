#!/usr/bin/env bash
# Real-window benchmark: the game against raw-SDL twins of the same work, in one
# run, under Xvfb with the OpenGL back end (the game's default).
#   1. The engine test as the program runs it at start-up (its best n, read from
#      Debug.txt) against raw_sdl_twin's same procedure and frame.
#   2. The processor time of the title screen (the whole process: its own thread
#      and the rasteriser's) against raw_sdl_twin drawing the same frame.
#   3. The processor time of the program minimised (under openbox) against the
#      same program's visible title, each over the same sample, one after the
#      other: a window nobody sees should cost next to nothing.
# Usage: bench/window_bench.sh [BUILD_DIR]
# Environment: BENCH_DISPLAY (an X display number such as :70; default the first
# free one from :91), BENCH_ROUNDS (rounds, program and twin in turn; default 1),
# BENCH_TITLE_SECONDS (length of each processor-time sample; default 10).
# The machine's load is printed with every figure: compare only figures taken at
# a low load.
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
ROUNDS=${BENCH_ROUNDS:-1}
SECONDS_SAMPLED=${BENCH_TITLE_SECONDS:-10}
TWIN="$BUILD/raw_sdl_twin"
[ -x "$BUILD/wordloom" ] && [ -x "$TWIN" ] || { echo "build wordloom and raw_sdl_twin into $BUILD first"; exit 1; }
WORK=$(mktemp -d /tmp/wordloom-bench-XXXXXX)
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "${WM:-}" ] && kill "$WM" 2>/dev/null
  [ -n "${XVFB:-}" ] && kill "$XVFB" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

. "$(dirname "$0")/../scripts/xvfb.sh"
[ -n "${BENCH_DISPLAY:-}" ] && XVFB_DISPLAYS="${BENCH_DISPLAY#:} ${BENCH_DISPLAY#:}"
start_xvfb || { echo "$XVFB_PROBLEM"; exit 1; }
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
TICKS=$(getconf CLK_TCK)

load() { cut -d' ' -f1-3 /proc/loadavg; }
# Processor seconds (user + system, all threads) a process has used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# Percent of one core a running process uses over the sample, to a tenth.
cpu_share() {
  local a b
  a=$(cpu_ticks "$1"); sleep "$SECONDS_SAMPLED"; b=$(cpu_ticks "$1")
  awk -v t=$(( b - a )) -v hz="$TICKS" -v s="$SECONDS_SAMPLED" 'BEGIN { printf "%.1f", t * 100 / (hz * s) }'
}
# Percent of one core a running process uses over the sample.
cpu_percent() {
  local a b
  a=$(cpu_ticks "$1"); sleep "$SECONDS_SAMPLED"; b=$(cpu_ticks "$1")
  echo $(( (b - a) * 100 / (TICKS * SECONDS_SAMPLED) ))
}

for round in $(seq "$ROUNDS"); do
  # The program, from a fresh runtime folder: no Setup.ini, so OpenGL, 800 x 600.
  rm -rf "$WORK/game" && mkdir "$WORK/game"
  cp "$BUILD/wordloom" "$WORK/game/" && cp -r "$BUILD/Files" "$WORK/game/"
  rm -f "$WORK/game/Files/Setup.ini" "$WORK/game/Files/Debug.txt" "$WORK/game/Files/250/scores.dat"
  loadBefore=$(load)
  (cd / && WORDLOOM_DIAG=1 exec "$WORK/game/wordloom" 2>"$WORK/game/diag.txt") &
  GAME=$!
  PIDS+=("$GAME")
  for _ in $(seq 1200); do grep -q "Finished Loading" "$WORK/game/Files/Debug.txt" 2>/dev/null && break; sleep 0.1; done
  LOG="$WORK/game/Files/Debug.txt"
  main=$(grep -a "Main sprites : " "$LOG" | head -1 | sed 's/.*: //; s/\r//')
  programBest=$(( ${main:-0} * 5 / 2 ))
  slow=no; grep -q "Settings Overwritten" "$LOG" && slow=yes
  backEnd=$(grep -a "Using .* Driver" "$LOG" | head -1 | tr -d '\r\t')
  sleep 4   # the 2.5 s loading wait and the title's slide-in
  programTitle=$(cpu_percent "$GAME")
  kill "$GAME" 2>/dev/null; wait "$GAME" 2>/dev/null
  programSteps=$(grep -a "Engine test:" "$WORK/game/diag.txt" | sed 's/Engine test: //' | tr '\n' ';')

  twinOut=$("$TWIN" engine "$BUILD/Files" 2>"$WORK/twin.txt")
  twinBest=$(echo "$twinOut" | sed -n 's/^best //p')
  twinSteps=$(grep "twin:" "$WORK/twin.txt" | sed 's/twin: //' | tr '\n' ';')
  "$TWIN" title "$BUILD/Files" $(( SECONDS_SAMPLED + 8 )) 2>/dev/null &
  TW=$!
  PIDS+=("$TW")
  sleep 4
  twinTitle=$(cpu_percent "$TW")
  kill "$TW" 2>/dev/null; wait "$TW" 2>/dev/null
  loadAfter=$(load)

  echo "round $round  (load average before: $loadBefore, after: $loadAfter)"
  echo "  engine test, best n:   program $programBest   raw SDL twin ${twinBest:-?}   ratio $(awk -v a="$programBest" -v b="${twinBest:-0}" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"
  echo "    program ($backEnd, slow-system mode: $slow): $programSteps"
  echo "    twin: $twinSteps"
  echo "  title screen, % of one core:   program $programTitle   raw SDL twin $twinTitle   ratio $(awk -v a="$programTitle" -v b="$twinTitle" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"

  # 3. Minimised against visible, under a window manager (minimising needs one).
  if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    WM=$!
    for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
    rm -f "$WORK/game/Files/Setup.ini" "$WORK/game/Files/Debug.txt"
    loadBefore=$(load)
    (cd / && exec "$WORK/game/wordloom" 2>/dev/null) &
    GAME=$!
    PIDS+=("$GAME")
    for _ in $(seq 1200); do grep -q "Finished Loading" "$WORK/game/Files/Debug.txt" 2>/dev/null && break; sleep 0.1; done
    sleep 4
    visible=$(cpu_share "$GAME")
    WID=$(xdotool search --pid "$GAME" --name 'Wordloom' 2>/dev/null | head -1)
    xdotool windowminimize "$WID" 2>/dev/null
    sleep 1
    state=$(xprop -id "$WID" WM_STATE 2>/dev/null | grep -o 'Iconic' || echo "not minimised")
    minimised=$(cpu_share "$GAME")
    kill "$GAME" 2>/dev/null; wait "$GAME" 2>/dev/null
    kill "$WM" 2>/dev/null; wait "$WM" 2>/dev/null; WM=""
    echo "  title visible against minimised ($state), % of one core over ${SECONDS_SAMPLED} s each:   visible $visible   minimised $minimised   ratio $(awk -v a="$minimised" -v b="$visible" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "-" }')   (load average before: $loadBefore, after: $(load))"
  else
    echo "  title visible against minimised: openbox is not installed (scripts/install_deps.sh)"
  fi
done
