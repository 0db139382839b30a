# The sanitizer build (make e2e-asan), each case failing on a report of theirs on standard error.

# Played a little: start, play, a few keys that take the seeker from its place, closed by the
# window manager.
check_sanitized_play() {
  open_field sanitized || return 1
  keys_focused || { detail="Form1 is not the active window"; return 1; }
  x xdotool key Up Up Left Down Right
  wait_until 5 seeker_left_its_place || { detail="the seeker did not move"; return 1; }
  x xdotool key alt+F4
  wait_until 10 game_ended || { detail="still running 10 s after the close"; return 1; }
  ended_cleanly || return 1
  no_sanitizer_report || { detail+="; a sanitizer report in sanitized.stderr"; return 1; }
}
seeker_left_its_place() { below "$(seeker_match_at "$(shot sanitized-keys)" 14640 7440 "$seeker_up")" 0.5; }

# The X server dies under a match: the game says so and ends with status 1, and nothing leaks.
check_x_server_dies() {
  open_field xdies || return 1
  stop_pid "$xvfb_pid"
  xvfb_pid=""
  wait_until 10 game_ended || { detail="still running 10 s after the X server died"; return 1; }
  detail="exit status $(game_status), stderr: $(grep -v '^QStandardPaths' "$artefacts/xdies.stderr" | head -1)"
  [ "$(game_status)" = 1 ] && grep -q 'X11 connection broke' "$artefacts/xdies.stderr" &&
    { no_sanitizer_report || { detail+="; a sanitizer report in xdies.stderr"; false; }; }
}

check "the sanitizer build plays and closes with no report" 60 check_sanitized_play
stop_game
check "the X server dies under the sanitizer build: status 1, no report" 40 check_x_server_dies
stop_game
