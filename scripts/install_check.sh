#!/usr/bin/env bash
# The game as an installed desktop program: installs BUILD_DIR into a temporary
# prefix made read-only, validates the desktop entry and the metainfo, checks that
# the program says so and stops when there is no display, plays the installed
# program (as its desktop entry starts it) under Xvfb with HOME in a temporary
# folder and checks where every file it wrote went (and that nothing changed under
# the prefix), then builds the Debian package, checks its contents and Depends, and
# has lintian check it: any error or warning fails.
# Usage: scripts/install_check.sh BUILD_DIR
#   INSTALL_CHECK_SHOTS=DIR   keep screenshots of the installed program in DIR
#   INSTALL_CHECK_APT=1       also apt-get install the package, run it as its menu entry
#                             does and remove it again (root only; CI does this)
#   XVFB_DISPLAYS="91 120"    the range of X display numbers to pick a free one from
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
SRC=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d /tmp/wordloom-install-XXXXXX)
PREFIX=$WORK/prefix
SHOTS=${INSTALL_CHECK_SHOTS:-}
GAME="" XVFB="" INSTALLED_BY_US=""

cleanup() {
  [ -n "$GAME" ] && kill "$GAME" 2>/dev/null
  [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null
  if [ -n "$INSTALLED_BY_US" ]; then apt-get remove -y -qq wordloom >/dev/null 2>&1; fi
  chmod -R u+w "$WORK" 2>/dev/null
  rm -rf "$WORK"
}
fail() { echo "install check FAILED: $*"; cleanup; exit 1; }
step() { echo "== $*"; }
trap cleanup INT TERM

step "cmake --install $BUILD --prefix PREFIX"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; fail "install"; }
DATA=$PREFIX/share/wordloom/Files
for f in games/wordloom share/applications/wordloom.desktop share/metainfo/example.marrowby.wordloom.metainfo.xml \
         share/man/man6/wordloom.6.gz share/doc/wordloom/{copyright,changelog.Debian.gz} share/lintian/overrides/wordloom \
         share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/wordloom.png \
         share/wordloom/Files/Common/{icons.png,logo.png,Velloc.png,badgeget.wav} \
         share/wordloom/Files/250/{gfx.png,badges.png,star.png,swap.png,x.png,001.wav,music/d1-1.wav}; do
  [ -e "$PREFIX/$f" ] || fail "not installed: $f"
done
[ -x "$PREFIX/games/wordloom" ] || fail "games/wordloom is not executable"
for font in "SVBasicManual.ttf" "Blue Highway.ttf" "Acknowledge TT Quon.ttf"; do
  [ -r "$DATA/Common/$font" ] || fail "font $font missing or a dangling link"
  echo "   Common/$font -> $(readlink "$DATA/Common/$font")"
done
for size in 48 64 128 256; do
  got=$(identify -format '%wx%h' "$PREFIX/share/icons/hicolor/${size}x${size}/apps/wordloom.png")
  [ "$got" = "${size}x${size}" ] || fail "icon ${size}x${size} is $got"
done
echo "   $(find "$PREFIX" -type f -o -type l | wc -l) files; $(du -sh "$PREFIX" | cut -f1)"

step "desktop-file-validate"
desktop-file-validate "$PREFIX/share/applications/wordloom.desktop" || fail "desktop entry"
# The menu starts the installed program by its full path; the rest of the check
# starts it the same way.
PROGRAM=$(sed -n 's/^Exec=//p' "$PREFIX/share/applications/wordloom.desktop")
[ "$PROGRAM" = "$PREFIX/games/wordloom" ] || fail "the desktop entry runs '$PROGRAM', not $PREFIX/games/wordloom"
echo "   valid; Exec=$PROGRAM"
if command -v appstreamcli >/dev/null; then
  step "appstreamcli validate"
  appstreamcli validate --no-net "$PREFIX/share/metainfo/example.marrowby.wordloom.metainfo.xml" || fail "metainfo"
fi

# The prefix is read-only from here on (root ignores the mode bits, so the tree is
# also compared before and after).
chmod -R a-w "$PREFIX"
manifest() { (cd "$PREFIX" && find . -printf '%p %y %s %T@ %m %l\n' | sort); }
manifest >"$WORK/prefix.before"

# Without a display: one line on standard error, status 1, at once.
no_display() {  # no_display LABEL ENV...
  local label=$1; shift
  local start end status lines
  start=$(date +%s%N)
  (cd / && env -i PATH=/usr/bin:/bin HOME="$WORK/home-nodisplay" "$@" "$PROGRAM" >"$WORK/nd.out" 2>"$WORK/nd.err")
  status=$?
  end=$(date +%s%N)
  lines=$(wc -l <"$WORK/nd.err")
  printf '   %-28s status %s in %s ms, stderr: %s\n' "$label" "$status" $(( (end - start) / 1000000 )) "$(cat "$WORK/nd.err")"
  [ "$status" -eq 1 ] || fail "$label: exit status $status, expected 1"
  [ "$lines" -eq 1 ] || fail "$label: $lines lines on standard error, expected 1"
  [ ! -s "$WORK/nd.out" ] || fail "$label: wrote to standard output"
  [ $(( (end - start) / 1000000 )) -lt 5000 ] || fail "$label: took more than 5 s"
}
step "no display"
no_display "no DISPLAY"
no_display "unreachable DISPLAY=:999" DISPLAY=:999
no_display "SDL_VIDEODRIVER=dummy" SDL_VIDEODRIVER=dummy
no_display "SDL_VIDEODRIVER=offscreen" SDL_VIDEODRIVER=offscreen DISPLAY=:999

# A real X server for the installed program.
. "$(dirname "$0")/xvfb.sh"
start_xvfb || fail "$XVFB_PROBLEM"

HOME_DIR=$WORK/home
mkdir -p "$HOME_DIR"
start_game() {  # start_game ENV...: the installed program from /, as a desktop would
  (cd / && exec env -u SDL_VIDEODRIVER -u XDG_DATA_HOME SDL_AUDIODRIVER=dummy HOME="$HOME_DIR" "$@" \
     "$PROGRAM" >"$WORK/game.out" 2>&1) &
  GAME=$!
}
wait_log() {  # wait_log FILE TEXT SECONDS
  for _ in $(seq $(( $3 * 10 ))); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    kill -0 "$GAME" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
window() { xdotool search --name '^#250 : Wordloom $' 2>/dev/null | tail -1; }
key() {
  local w; w=$(window)
  xdotool keydown --window "$w" "$1" 2>/dev/null; sleep 0.15; xdotool keyup --window "$w" "$1" 2>/dev/null
  # A key that ends the program comes up after its window is gone: let it go at
  # the server too, or it stays down and repeats into the next run.
  xdotool keyup "$1" 2>/dev/null; sleep 0.4
}
click() {  # virtual 1280 x 960 coordinates in the 800 x 600 window
  xdotool mousemove --window "$(window)" $(( $1 * 800 / 1280 )) $(( $2 * 600 / 960 )); sleep 0.2
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4
}
shot() { [ -n "$SHOTS" ] && mkdir -p "$SHOTS" && import -window root "$SHOTS/$1.png" 2>/dev/null; true; }
finish_game() {  # Escape on the title, a key on the closing page, exit status 0
  key Escape; sleep 1.5; shot "$1-closing"; key space
  for _ in $(seq 50); do kill -0 "$GAME" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$GAME" 2>/dev/null && fail "the installed program did not exit"
  wait "$GAME"; local status=$?
  GAME=""
  [ "$status" -eq 0 ] || fail "the installed program ended with status $status"
}

step "the installed program on $DISP, HOME=$HOME_DIR"
USER_FILES=$HOME_DIR/.local/share/wordloom/Files
start_game
wait_log "$USER_FILES/Debug.txt" "Finished Loading" 60 || { cat "$WORK/game.out"; fail "loading did not finish"; }
sleep 3
shot installed-title
key Tab; sleep 0.6; key Tab; sleep 0.6          # the settings panel saves Setup.ini
key F11; sleep 1.5                               # a screenshot
click 640 480; sleep 1.5                         # start a game
shot installed-game
click $(( 640 - 550 + 48 )) $(( 960 - 204 + 48 )); sleep 2.5   # the quit button
key Return; sleep 1.5                            # confirm the name
finish_game installed

step "where the files went"
(cd "$HOME_DIR" && find . -type f | sort | sed 's/^/   /')
for f in Setup.ini Debug.txt 250/scores.dat; do [ -s "$USER_FILES/$f" ] || fail "no $f in $USER_FILES"; done
ls "$USER_FILES"/Wordloom*Screenshot_*.png >/dev/null 2>&1 || fail "no screenshot in $USER_FILES"
grep -q '|' "$USER_FILES/250/scores.dat" || fail "scores.dat holds no record"
grep -qF "Game data : $DATA/" "$USER_FILES/Debug.txt" || fail "Debug.txt does not name the installed data"
# Nothing of the game outside its folder: no stray Setup.ini, scores or markers.
stray=$(cd "$HOME_DIR" && find . -type f \( -name 'Setup.ini' -o -name 'Debug.txt' -o -name 'scores.dat*' \
        -o -name 'crash.dat' -o -name 'game.dat' -o -name 'game.lock' -o -name '*.tmp' -o -name 'Wordloom*.png' \) ! -path './.local/share/wordloom/Files/*')
[ -z "$stray" ] || fail "files outside the player's folder: $stray"
[ ! -e "$USER_FILES/250/crash.dat" ] || fail "the crash marker was left behind"
manifest >"$WORK/prefix.after"
diff "$WORK/prefix.before" "$WORK/prefix.after" >/dev/null || { diff "$WORK/prefix.before" "$WORK/prefix.after" | head; fail "the prefix changed"; }
echo "   nothing under the prefix changed"

step "XDG_DATA_HOME moves the player's files"
start_game XDG_DATA_HOME="$WORK/xdg"
wait_log "$WORK/xdg/wordloom/Files/Debug.txt" "Finished Loading" 60 || fail "loading did not finish with XDG_DATA_HOME"
sleep 3
finish_game xdg
for f in Setup.ini Debug.txt; do [ -s "$WORK/xdg/wordloom/Files/$f" ] || fail "no $f under XDG_DATA_HOME"; done
[ -d "$WORK/xdg/wordloom/Files/250" ] || fail "no game folder under XDG_DATA_HOME"
echo "   $(cd "$WORK/xdg" && find . -type f | sort | tr '\n' ' ')"

step "cpack -G DEB"
(cd "$BUILD" && cpack -G DEB -B "$WORK/package") >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log"; fail "cpack"; }
DEB=$(ls "$WORK"/package/wordloom_*.deb)
echo "   $(basename "$DEB"), $(stat -c %s "$DEB") bytes"
dpkg-deb -c "$DEB" >"$WORK/contents"
awk '{ $2 = $3 = $4 = $5 = ""; print "   " $0 }' "$WORK/contents" | tr -s ' '
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
echo "   Depends: $DEPENDS"
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libpng16-16 zlib1g; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$DEPENDS" || fail "Depends lacks $lib"
done
# Every font link is relative (it stays inside /usr), reaches a font file, comes
# from a package the package depends on, and the copyright file names that font.
dpkg-deb --fsys-tarfile "$DEB" | tar -xOf - ./usr/share/doc/wordloom/copyright >"$WORK/copyright"
links=0
while IFS='|' read -r link to; do
  links=$((links + 1))
  case "$to" in /*) fail "the link $link is absolute: $to" ;; esac
  target=$(realpath -m "$(dirname "/${link#./}")/$to")
  [ -r "$target" ] || fail "the link $link leads to $target, which is not there"
  owner=$(dpkg-query -S "$target" 2>/dev/null | head -1 | cut -d: -f1)
  [ -n "$owner" ] || fail "no package owns $target"
  grep -qE "(^|, )$owner( |,|$)" <<<"$DEPENDS" || fail "Depends lacks $owner (for $target)"
  grep -qF "$target" "$WORK/copyright" || fail "the copyright file does not name $target"
done < <(awk '$1 ~ /^l/' "$WORK/contents" | sed -E 's/^.* (\.\/usr\/.*) -> (.*)$/\1|\2/')
[ "$links" -eq 3 ] || fail "$links font links in the package, expected 3"
for f in ./usr/games/wordloom ./usr/share/applications/wordloom.desktop ./usr/share/icons/hicolor/48x48/apps/wordloom.png \
         ./usr/share/wordloom/Files/250/gfx.png ./usr/share/wordloom/Files/Common/icons.png \
         ./usr/share/man/man6/wordloom.6.gz ./usr/share/doc/wordloom/copyright ./usr/share/doc/wordloom/changelog.Debian.gz; do
  grep -qF " $f" "$WORK/contents" || fail "the package lacks $f"
done
# The program's own version is the package's, without the package's revision.
VERSION=$(dpkg-deb -f "$DEB" Version)
said=$(cd / && env -i PATH=/usr/bin:/bin HOME="$WORK/home-version" "$PREFIX/games/wordloom" --version)
[ "$said" = "Wordloom ${VERSION%-*}" ] || fail "wordloom --version says '$said', the package is $VERSION"
[ ! -e "$WORK/home-version" ] || fail "wordloom --version wrote under HOME"
echo "   wordloom --version: $said"

step "lintian"
# Errors and warnings fail; information lines are shown. (lintian says on standard
# error that it would rather not run as root.)
lintian --fail-on error,warning --display-info "$DEB" >"$WORK/lintian.log" 2>"$WORK/lintian.err"
status=$?
sed 's/^/   /' "$WORK/lintian.log"
grep -v 'running with root privileges' "$WORK/lintian.err" | sed 's/^/   /'
if [ "$status" -ne 0 ] || grep -qE '^[EW]: ' "$WORK/lintian.log"; then fail "lintian (status $status)"; fi
echo "   no errors, no warnings"
if apt-get -s install "$DEB" >"$WORK/apt-sim.log" 2>&1; then
  echo "   apt-get -s install: $(grep -c '^Inst' "$WORK/apt-sim.log") packages would be installed"
else
  cat "$WORK/apt-sim.log"; fail "apt-get cannot resolve the package"
fi

if [ "${INSTALL_CHECK_APT:-0}" = 1 ]; then
  step "apt-get install ./$(basename "$DEB")"
  [ "$(id -u)" -eq 0 ] || fail "INSTALL_CHECK_APT needs root"
  if dpkg-query -W -f='${Status}' wordloom 2>/dev/null | grep -q "install ok installed"; then
    echo "   wordloom is already installed here; left alone"
  else
    cp "$DEB" "$WORK/"
    (cd "$WORK" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=120 \
       "./$(basename "$DEB")" >"$WORK/apt.log" 2>&1) || { cat "$WORK/apt.log"; fail "apt-get install"; }
    INSTALLED_BY_US=1
    PROGRAM=$(sed -n 's/^Exec=//p' /usr/share/applications/wordloom.desktop)
    [ "$PROGRAM" = /usr/games/wordloom ] || fail "the installed desktop entry runs '$PROGRAM'"
    echo "   the menu entry runs $PROGRAM; on a login's PATH: $(PATH=/usr/local/bin:/usr/bin:/bin:/usr/games command -v wordloom)"
    no_display "installed from the package"
    HOME_DIR=$WORK/home-package
    mkdir -p "$HOME_DIR"
    start_game
    wait_log "$HOME_DIR/.local/share/wordloom/Files/Debug.txt" "Finished Loading" 60 || fail "the packaged program did not load"
    sleep 3
    shot package-title
    finish_game package
    grep -qF "Game data : /usr/share/wordloom/Files/" "$HOME_DIR/.local/share/wordloom/Files/Debug.txt" ||
      fail "the packaged program does not read /usr/share/wordloom/Files"
    echo "   started as the menu starts it on $DISP: title shown, files in $HOME_DIR/.local/share/wordloom/Files, exit status 0"
    apt-get remove -y -qq wordloom >/dev/null 2>&1 && INSTALLED_BY_US=""
    echo "   removed again"
  fi
fi

echo "install check passed"
cleanup
exit 0
