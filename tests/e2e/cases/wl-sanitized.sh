# The sanitizer build natively on weston (make e2e-asan), after sanitized.sh stopped the run's X
# server: a match played and closed as the user closes it, status 0 and no report of theirs.
# What Qt's Wayland plugin, Mesa's EGL and xkbcommon keep until the exit is suppressed by
# library in tests/lsan.supp; none of it is the game's.

check_wl_sanitized_weston() {
  start_xvfb || return 1
  use_display
  start_weston "$wl_socket" || return 1
  detail="weston on $DISPLAY"
}

# "play", a few keys, then the match to its catch, the user's or the opponents'; Return closes
# the message, and the results' "Click to Continue" (316,428 of its client area) thanks the user.
check_wl_sanitized_play() {
  start_wayland_game wl-sanitized || { detail="the game did not start"; return 1; }
  wait_until 30 has_wl_window "Vantle Demo" || { detail="no start window"; return 1; }
  wait_until 10 wl_start_drawn || { detail="no start window drawn"; return 1; }
  local gx gy file
  read -r gx gy _ _ < <(region_of "$artefacts/wl-start-drawn.png" "192,0,0")
  wl_click $((gx + play_x)) $((gy + play_y))
  wait_until 10 has_wl_window Form1 || { detail="no Form1 toplevel after the click"; return 1; }
  x xdotool key Up Up Left Down Right
  wait_until 240 wl_message_up || { detail="no catch"; return 1; }
  screen_still
  x xdotool key Return
  wait_until 10 wl_results_shown || { detail="no results window"; return 1; }
  screen_still
  file=$(shot wl-sanitized-results)
  read -r gx gy _ _ < <(region_of "$file" "192,0,0")
  wl_click $((gx + 316)) $((gy + 428))
  wait_until 10 wl_thanks_shown || { detail="no closing message"; return 1; }
  screen_still
  x xdotool key Return
  wait_until 30 game_ended || { detail="still running 30 s after the closing message"; return 1; }
  detail="exit status $(game_status)"
  [ "$(game_status)" = 0 ] ||
    detail+=", $(grep -m1 -E 'ERROR: (Address|Leak)Sanitizer|SUMMARY' "$artefacts/wl-sanitized.stderr")"
  [ "$(game_status)" = 0 ] && { no_sanitizer_report || { detail+="; a sanitizer report in wl-sanitized.stderr"; false; }; }
}

check "weston in an X server of its own, for the sanitizer build" 30 check_wl_sanitized_weston ||
  blocks "no weston"
check "Wayland: the sanitizer build plays a match and closes with status 0, no report" 330 \
  check_wl_sanitized_play
stop_game
stop_weston
