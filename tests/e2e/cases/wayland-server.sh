# Weston in the run's Xvfb, once no window manager runs there; every Wayland case runs on it.
requires "bare X server (no window manager)" bare_x

check_weston() {
  start_weston "$wl_socket" || return 1
  detail="weston $(weston --version 2>&1 | awk '{ print $2 }'), socket $wl_socket on $DISPLAY"
}

check "weston (pixman) with its X11 backend in the run's Xvfb" 25 check_weston
