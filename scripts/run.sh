#!/usr/bin/env bash
# Builds the tool and starts it under Wine. Without a display it runs in a virtual one,
# saves a screenshot of the window to build/screenshot.png and closes the program as a user would,
# ending with its exit code. With TAVIN_SCREEN_DPI (144, 192) the screen is at that resolution
# (wine-run's twin prefix), the virtual one has as many more pixels as such a screen has, and the
# screenshot is build/screenshot-<dpi>dpi.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/display.sh"
. "$here/slots.sh"
cd "$TAVIN_ROOT"
dpi=${TAVIN_SCREEN_DPI:-96}
scaled() { echo $(($1 * dpi / 96)); }
# The prefix wine-run runs the tool in: its server and the tool are ended through it.
tool_prefix=$(tavin_dpi_prefix "$WINEPREFIX" "$dpi")
screenshot=build/screenshot.png
[ "$dpi" = 96 ] || screenshot=build/screenshot-${dpi}dpi.png

"$here/setup.sh" >/dev/null
"$here/build.sh" windows >/dev/null
exe=build/windows/bin/TavinCSRApp.exe

if display_answers; then
  exec "$here/wine-run" "$exe"
fi

trap 'WINEPREFIX=$tool_prefix wineserver -k >/dev/null 2>&1; stop_virtual_display' EXIT
start_virtual_display "$(scaled 1280)x$(scaled 800)x24" || { echo "run: could not start Xvfb" >&2; exit 1; }
TAVIN_TEST_TIMEOUT=${TAVIN_RUN_SECONDS:-60} "$here/wine-run" "$exe" &
app=$!
# Wait for the main window (952 x 452 at 96 DPI; its caption is Persian), then let it paint.
for _ in $(seq 1 100); do
  xwininfo -root -tree 2>/dev/null | grep -i 'tavincsrapp.exe' | grep -q "$(scaled 952)x$(scaled 452)" && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.2
done
sleep 2
import -window root "$screenshot"
echo "run: no display; the tool ran in a virtual display and its screenshot is $screenshot"
# Closed as a user closes it: Wine's taskkill without /f posts WM_CLOSE to the tool's windows.
WINEPREFIX=$tool_prefix wine taskkill /im "$(basename "$exe")" >/dev/null 2>&1 || true
for _ in $(seq 1 50); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$app" 2>/dev/null; then
  echo "run: the tool did not close within 10 s of being asked: its wine server is ended" >&2
  WINEPREFIX=$tool_prefix wineserver -k >/dev/null 2>&1 || true
fi
rc=0
wait "$app" || rc=$?
exit $rc
