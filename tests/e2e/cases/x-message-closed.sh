# Another program destroying a window of the game under its open message (a session logging out,
# a window manager closing windows for the user): the field under the catch's message, the
# results under their closing message. The game ends with status 0, as for any close. The catch
# is played as in x-catch.sh.
requires "the catch of x-catch.sh" declare -F check_catch_message

check_field_destroyed_under_message() {
  open_field msg-field || return 1
  check_catch_message || return 1
  x xdotool windowclose "$field_window"
  wait_until 10 game_ended || { detail="still running 10 s after Form1 was destroyed"; return 1; }
  ended_cleanly
}

check_results_destroyed_under_message() {
  open_field msg-results || return 1
  check_catch_message || return 1
  x xdotool key Return
  wait_until 5 has_results || { detail="no results window"; return 1; }
  local w
  w=$(results_window)
  window_still "$w"
  click_in "$w" $((3840 / 15 + 60)) $((5880 / 15 + 36))
  wait_until 5 has_message || { detail="no closing message"; return 1; }
  x xdotool windowclose "$w"
  wait_until 10 game_ended || { detail="still running 10 s after the results were destroyed"; return 1; }
  ended_cleanly
}

check "the field destroyed under the catch's message ends the game, status 0" 150 \
  check_field_destroyed_under_message
stop_game
check "the results destroyed under their closing message end the game, status 0" 160 \
  check_results_destroyed_under_message
stop_game
