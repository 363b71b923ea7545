#!/usr/bin/env bash
# Runs a command on a virtual X display managed by a window manager
# (openbox), as the program meets a Linux desktop: windows get frames, and
# the window manager places, activates and decorates them.
#   tools/desktop_session.sh COMMAND [ARGS...]
# Exits 77, which ctest reads as skipped, when Xvfb or openbox is missing.
set -euo pipefail
if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xauth openbox xprop; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is not installed: desktop tests skipped" >&2
      exit 77
    fi
  done
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
shift
openbox --sm-disable >/dev/null 2>&1 &
window_manager=$!
trap 'kill "$window_manager" 2>/dev/null || true' EXIT
# A window mapped before the window manager runs may stay unframed: wait
# until it announces itself on the root window (on a loaded machine openbox
# can take seconds to start).
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"
