# The compositor dies under a match: Qt's line, status 1. Weston stays stopped after it.
requires "weston" weston_running

check_wl_compositor_dies() {
  start_wayland_game wl-dies || { detail="the game did not start"; return 1; }
  wait_until 10 has_wl_window "Vantle Demo" || { detail="no start window"; return 1; }
  wait_until 5 wl_start_drawn || { detail="no start window drawn"; return 1; }
  local gx gy
  read -r gx gy _ _ < <(region_of "$artefacts/wl-start-drawn.png" "192,0,0")
  wl_click $((gx + play_x)) $((gy + play_y))
  wait_until 5 has_wl_window Form1 || { detail="no Form1 toplevel"; return 1; }
  fgx=$gx fgy=$gy
  wait_until 3 painted || { detail="no field drawn"; return 1; }
  stop_weston
  wait_until 10 game_ended || { detail="still running 10 s after weston died"; return 1; }
  detail="exit status $(game_status), stderr: $(grep -v '^\[' "$artefacts/wl-dies.stderr" | head -1)"
  [ "$(game_status)" = 1 ] &&
    grep -qx 'The Wayland connection broke. Did the Wayland compositor die?' "$artefacts/wl-dies.stderr"
}

check "the compositor dies under a match: Qt's line, status 1" 30 check_wl_compositor_dies
stop_game
stop_weston
