# X display helpers for the scripts; sourced, not run.

# True when $DISPLAY names an X server that answers.
display_answers() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

# Starts Xvfb on a display it picks itself (so parallel runs never share one); exports DISPLAY
# and sets XVFB_PID. A loaded machine may take many seconds to start it. Its one screen is
# 1280x800x24 unless the argument gives another size.
# With TAVIN_XVFB_SCREENS (sizes such as "1024x768x24 1280x1024x24") the display has those screens
# joined by Xinerama, which Wine reports as that many monitors once RandR, which would report the
# first screen alone, is off. Xvfb puts every screen at the origin: a larger later screen reaches
# beyond the first, and that margin is its own.
start_virtual_display() {
  local fifo n i=0 size
  local screens=(-screen 0 "${1:-1280x800x24}")
  if [ -n "${TAVIN_XVFB_SCREENS:-}" ]; then
    screens=(+xinerama -extension RANDR)
    for size in $TAVIN_XVFB_SCREENS; do
      screens+=(-screen "$i" "$size")
      i=$((i + 1))
    done
  fi
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/tavin-xvfb.XXXXXX")
  mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 "${screens[@]}" -dpi 96 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  n=$(timeout 60 head -n1 "$fifo")
  rm -f "$fifo"
  if [ -z "$n" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
    stop_virtual_display
    return 1
  fi
  export DISPLAY=":$n"
}

stop_virtual_display() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
  return 0
}
