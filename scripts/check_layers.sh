#!/usr/bin/env bash
# The floors of src/ (bottom first: platform, shared, controls, frame, music,
# services, scores, wordgame, main): the platform layer is the only code that may
# include SDL, SDL_ttf, SDL_image or libpng; every include points down the floors
# (or stays on its own); no knot of more than two units stands outside the
# platform. SRC (default src) names the folder checked.
cd "$(dirname "$0")/.."
src=${1:-src}
status=0
hits=$(grep -rnE '#\s*include\s*[<"](SDL2?/|SDL[_a-z]*\.h|png\.h)' "$src" --include='*.h' --include='*.cpp' | grep -v "^$src/platform/")
if [ -n "$hits" ]; then
  echo "SDL or libpng included outside $src/platform:"
  echo "$hits"
  status=1
fi
if ! faults=$(python3 scripts/include_graph.py "$src"); then
  echo "Includes that break the floors:"
  echo "$faults"
  status=1
fi
[ $status -eq 0 ] && echo "Layer check passed: SDL and libpng only in $src/platform, includes point down the floors, no knot of more than two units"
exit $status
