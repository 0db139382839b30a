# Every way a user or the desktop ends the game on X, each in a game of its own: the field's
# close control, "exit", and another program destroying a window of the game.

# Closing the field with the window manager's close control (openbox: Alt+F4) ends the game.
check_close_field() {
  open_field close || return 1
  keys_focused || { detail="Form1 is not the active window"; return 1; }
  x xdotool key alt+F4
  wait_until 5 game_ended || { detail="still running 5 s after the close"; return 1; }
  ended_cleanly
}

# "exit" is a label at 6480,5760 twips = 432,384 px.
check_exit() {
  start_game exit "$tmp/prefix" || { detail="the game did not start"; return 1; }
  local start
  start=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  click_in "$start" $((432 + 18)) $((384 + 18))
  wait_until 5 game_ended || { detail="still running 5 s after the click"; return 1; }
  ended_cleanly
}

# Another program destroying a window of the game (a crashed window manager, a session tearing
# windows down) counts as a close: the start window, or the field mid-match ($1).
check_destroyed_window() {
  local target
  if [ "$1" = field ]; then
    open_field destroy-field || return 1
    target=$field_window
  else
    start_game destroy-start "$tmp/prefix" || { detail="the game did not start"; return 1; }
    target=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  fi
  x xdotool windowclose "$target"
  wait_until 5 game_ended || { detail="still running 5 s after the window was destroyed"; return 1; }
  ended_cleanly
}

check "closing the field window (Alt+F4) ends the game, no window left" 30 check_close_field
stop_game
check "'exit' ends the game, status 0" 20 check_exit
stop_game
check "the start window destroyed by another program ends the game, status 0" 20 \
  check_destroyed_window start
stop_game
check "the field destroyed mid-match by another program ends the game, status 0" 20 \
  check_destroyed_window field
stop_game
