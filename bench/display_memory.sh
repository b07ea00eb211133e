#!/usr/bin/env bash
# Memory across display changes on a real display (Xvfb, the OpenGL back end):
# the heap in use and the resident size after 5 and after 50 changes, as 50
# clicks on the settings panel's Apply would make them.
# Usage: bench/display_memory.sh [BUILD_DIR] [CHANGES]
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
CHANGES=${2:-50}
TOOL="$BUILD/display_changes"
[ -x "$TOOL" ] || { echo "build display_changes into $BUILD first (WORDLOOM_BENCH=ON)"; exit 1; }
WORK=$(mktemp -d /tmp/wordloom-memory-XXXXXX)
cleanup() {
  [ -n "${XVFB:-}" ] && kill "$XVFB" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb || { echo "$XVFB_PROBLEM"; exit 1; }
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
cp -r "$BUILD/Files" "$WORK/"
rm -f "$WORK/Files/Setup.ini" "$WORK/Files/Debug.txt"
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
"$TOOL" "$WORK/" "$CHANGES" | tee "$WORK/figures"
awk '/after  5 /{h5=$7; r5=$10} /after [0-9]+ /{h=$7; r=$10} END {
  printf "from 5 to %s changes: heap in use %+.2f MB, resident %+.2f MB\n", "'"$CHANGES"'", h - h5, r - r5 }' "$WORK/figures"
