#!/usr/bin/env bash
# Writes a PNG of every screen in its usual states (title, settings panel over the
# title and over a game, a crowded game, the top play line and the no-word notice, the
# tiles-to-come view, the statistics overlay, the pause menu, the name entry, the
# review of a game, the How to play card and the closing page) at the virtual surfaces
# 1280 x 960, 1600 x 900 and 1440 x 900 and at the default 800 x 600 window, drawn
# headless with real pixels by the layout test.
# Usage: scripts/screens.sh DIR [BUILD_DIR]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 DIR [BUILD_DIR]" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
out="$(mkdir -p "$1" && cd "$1" && pwd)"
build="${2:-build}"
cmake --build "$build" -j2 --target wordloom_tests >/dev/null
(cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy WORDLOOM_SCREENS_DIR="$out" \
   ./wordloom_tests --gtest_filter='Sizes/Layout.*' --gtest_brief=1)
ls "$out"/*.png | wc -l | xargs echo "PNG files in $out:"
