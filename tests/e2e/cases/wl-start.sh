# The game's first windows natively on weston: the splash, the start window, and the field
# "play" opens. The game goes on in wl-field.sh.
requires "weston" weston_running

# The splash natively: 820x282, its window geometry no larger (no frame of Qt's around it, so no
# title bar, buttons or resize handles), fixed, and on the screen the picture in its own edge.
check_wl_splash() {
  start_wayland_game wl-main || { detail="the game did not start"; return 1; }
  wait_until 15 has_wl_window vantle || { detail="no splash toplevel in WAYLAND_DEBUG"; return 1; }
  local t min max geom file gx gy gw gh
  screen_still
  read -r t min max geom _ < <(wl_window vantle)
  file=$(shot wl-splash)
  read -r gx gy gw gh < <(drawn_region "$file")
  splash_pixels "$file" "$gx" "$gy" "$gw" "$gh"
  detail="min $min, max $max, window geometry $geom; on the screen ${gw}x${gh} at $gx,$gy, edge of"
  detail+=" $((ring_colours - 1)) colour(s), $inner pixels inside not the picture's"
  detail+="; X windows of the game: $(no_x_window && echo none || echo some)"
  [ "$min" = 820x282 ] && [ "$max" = 820x282 ] && [ "$geom" = 820x282 ] && [ "$gw" -eq 820 ] &&
    [ "$gh" -eq 282 ] && [ "$ring_colours" -eq 2 ] && [ "$inner" -eq 0 ] && no_x_window
}

# The start window asks to be maximized and is told the whole output; it covers the screen.
wl_client_x=0 wl_client_y=0
check_wl_start_maximized() {
  wait_until 6 has_wl_window "Vantle Demo" || { detail="no 'Vantle Demo' toplevel"; return 1; }
  local maximized conf file
  wait_until 3 wl_configured "Vantle Demo" || { detail="never configured to a size"; return 1; }
  read -r _ _ _ _ _ maximized conf < <(wl_window "Vantle Demo")
  wait_until 3 wl_start_drawn
  screen_still
  file=$(shot wl-start)
  local dx dy dw dh gw gh red panel
  read -r dx dy dw dh < <(drawn_region "$file")
  read -r wl_client_x wl_client_y gw gh < <(region_of "$file" "192,0,0")
  # Its red and its pale panel where they are on X.
  red=$(fraction_near "$file" $((wl_client_x + 20)) $((wl_client_y + 200)) 200 60 "192,0,0")
  panel=$(fraction_near "$file" $((wl_client_x + 292)) $((wl_client_y + 312)) 24 126 "192,255,192")
  detail="set_maximized: $maximized, configured $conf; drawn ${dw}x${dh} at $dx,$dy, its client"
  detail+=" area ${gw}x${gh} at $wl_client_x,$wl_client_y, red $red, panel $panel"
  [ "$maximized" = yes ] && [ "$conf" = ${screen_w}x${screen_h} ] &&
    [ "$dw $dh" = "$screen_w $screen_h" ] && [ "$gw" -ge 1270 ] && at_least "$red" 0.95 &&
    at_least "$panel" 0.95
}

# "play" at 340,338 of the client area opens Form1, maximized; the seeker stands at its place.
check_wl_play() {
  wl_click $((wl_client_x + play_x)) $((wl_client_y + play_y))
  wait_until 5 has_wl_window Form1 || { detail="no Form1 toplevel after the click"; return 1; }
  wait_until 3 wl_configured Form1 || { detail="Form1 never configured to a size"; return 1; }
  local maximized conf file match
  read -r _ _ _ _ _ maximized conf < <(wl_window Form1)
  # Maximized in the same frame as the start window, its client area starts where that one's did.
  fgx=$wl_client_x fgy=$wl_client_y
  wait_until 3 painted
  file=$(shot wl-field-first)
  match=$(seeker_match_at "$file" 14640 7440 "$seeker_up")
  detail="set_maximized: $maximized, configured $conf; the seeker's up picture at its place: $match"
  [ "$maximized" = yes ] && [ "$conf" = ${screen_w}x${screen_h} ] && at_least "$match" 0.9
}

check "Wayland: the splash 820x282, in no frame of Qt's, the picture in its own edge" 20 \
  check_wl_splash
check "Wayland: the start window asks to be maximized and covers the screen" 10 \
  check_wl_start_maximized || blocks "no start window on weston"
check "Wayland: 'play' opens Form1 maximized, the seeker at its place" 10 check_wl_play
