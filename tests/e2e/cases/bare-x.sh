# Without a window manager nobody draws the splash's border or maximizes a window: the game does
# both itself. The window manager stays stopped for the Wayland cases, whose compositor's output
# window then covers the screen at 0,0.
check_stop_wm() {
  stop_wm || return 1
  detail="openbox stopped"
}

# The splash's one-pixel frame in its client area's edge, one colour all round, and inside it
# the picture from the top-left corner.
check_bare_splash() {
  start_game bare "$tmp/prefix" || { detail="the game did not start"; return 1; }
  wait_until 15 has_window || { detail="no window within 15 s"; return 1; }
  local w gx gy gw gh file
  w=$(game_window)
  window_still "$w"
  read -r gx gy gw gh < <(geometry "$w")
  file=$(shot bare-splash)
  splash_pixels "$file" "$gx" "$gy" "$gw" "$gh"
  detail="${gw}x${gh} at $gx,$gy; edge of $((ring_colours - 1)) colour(s), $ring_kept of its pixels"
  detail+=" the picture's; $inner pixels inside not the picture's"
  [ "$gw" -eq 820 ] && [ "$gh" -eq 282 ] && [ "$ring_colours" -eq 2 ] && [ "$ring_kept" -lt 100 ] &&
    [ "$inner" -eq 0 ]
}

# The start window, then the field after a click on "play", cover the screen.
covers_screen() { [ "$(geometry "$1")" = "0 0 $screen_w $screen_h" ]; }
check_bare_maximized() {
  wait_until 6 has_window "Vantle Demo" || { detail="no 'Vantle Demo' window"; return 1; }
  local start field gx gy gw gh fx fy fw fh
  start=$(game_window "Vantle Demo")
  # The game maximizes the window itself once it is mapped; the check is that it does.
  wait_until 3 covers_screen "$start"
  read -r gx gy gw gh < <(geometry "$start")
  click_in "$start" $play_x $play_y
  wait_until 5 has_window Form1 || { detail="start ${gw}x${gh} at $gx,$gy; no Form1 after 'play'"; return 1; }
  field=$(game_window Form1)
  wait_until 3 covers_screen "$field"
  read -r fx fy fw fh < <(geometry "$field")
  detail="start ${gw}x${gh} at $gx,$gy, field ${fw}x${fh} at $fx,$fy"
  detail+=", start window shown: $(has_window 'Vantle Demo' && echo yes || echo no)"
  [ "$gx $gy $gw $gh" = "0 0 $screen_w $screen_h" ] && [ "$fx $fy $fw $fh" = "0 0 $screen_w $screen_h" ] &&
    no_window "Vantle Demo"
}

check "stopping the window manager: bare Xvfb" 10 check_stop_wm || blocks "a window manager still runs"
check "no window manager: the splash draws its one-pixel frame around the picture" 20 \
  check_bare_splash
check "no window manager: start window and, after 'play', the field cover the screen" 15 \
  check_bare_maximized
stop_game
