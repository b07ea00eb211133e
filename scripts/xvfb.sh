# Starts a private X server for the real-window scripts; source this file, then
# call start_xvfb. It takes the first free display number of XVFB_DISPLAYS
# ("FIRST LAST", default 91 to 120) and sets DISP, XVFB (its process) and DISPLAY. Returns 1, with the reason in
# XVFB_PROBLEM, when no display is free or the server does not answer. XVFB_SCREEN
# sets the screen (default 1024x768x24; Xvfb lists that one size as its only mode).
start_xvfb() {
  local first last n
  DISP=""
  read -r first last <<<"${XVFB_DISPLAYS:-91 120}"
  for n in $(seq "$first" "$last"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { DISP=":$n"; break; }
  done
  [ -n "$DISP" ] || { XVFB_PROBLEM="no free X display in $first..$last"; return 1; }
  # -noreset: by default the server resets when its last client (the readiness
  # probe below) leaves, and a program connecting during the reset is turned away.
  Xvfb "$DISP" -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
  XVFB=$!
  export DISPLAY=$DISP
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  XVFB_PROBLEM="Xvfb did not start on $DISP"
  return 1
}
