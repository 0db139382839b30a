# The run's own X server and window manager, on a free display; every X case runs on them.
start_x() {
  start_xvfb || return 1
  use_display
  start_wm || return 1
  detail="display $DISPLAY"
}

check "own Xvfb and openbox" 30 start_x || blocks_run "no X server with its window manager"
