# The in-play checks of wl-field.sh again, in new games natively, while a catch came before
# they were through (game.sh says why).

# A new game natively, up to Form1 in play, its windows where the first game's were.
wl_open_field() {
  start_wayland_game "$1" || { detail="the game did not start"; return 1; }
  if ! wait_until 15 has_wl_window "Vantle Demo" || ! wait_until 3 wl_configured "Vantle Demo"; then
    detail="no start window configured"
    return 1
  fi
  wait_until 5 wl_start_drawn || { detail="no start window drawn"; return 1; }
  local _
  for _ in 1 2 3; do
    wl_click $((wl_client_x + play_x)) $((wl_client_y + play_y))
    wait_until 3 has_wl_window Form1 && wait_until 2 wl_configured Form1 && break
  done
  has_wl_window Form1 && wl_configured Form1 ||
    { detail="no Form1 configured after three clicks on 'play'"; return 1; }
  wait_until 3 painted
}

in_play_again "${wl_in_play:-0}" wl_in_play_checks wl_message_up wl_open_field wl-match
