# Sway and cage, nested in the bare Xvfb wl-desktops.sh left and run as its user with the game
# beside them (its helpers): on sway a whole match natively, the figures without trails at scales
# 1 and 2, and a whole match through its Xwayland; on cage the catch's message natively and
# through its Xwayland. Screenshots are of the compositor's output window. The X screen is bare
# again at the end.
requires "an unprivileged user" declare -F start_user_game

sway_version=$(sway --version 2>/dev/null | awk '{ print $3; exit }')
wlroots_version=$(dpkg-query -W -f '${Version}' libwlroots10 2>/dev/null | sed 's/-.*//')
cage_version=$(dpkg-query -W -f '${Version}' cage 2>/dev/null | sed 's/-.*//')
sway_name="sway $sway_version (wlroots ${wlroots_version:-?})"
cage_name="cage ${cage_version:-?}"
sway_config=$tmp/sway.config

start_sway() { # SCALE [OPTION...]
  printf 'output X11-1 resolution %sx%s scale %s\n' $screen_w $screen_h "$1" >"$sway_config"
  chmod 644 "$sway_config"
  shift
  start_compositor sway sway -c "$sway_config" "$@" || return 1
  detail="socket $user_socket"
}

# The message box as the output shows it, wherever the compositor put it over the field: its
# light ground (Qt's window colour, looked for between any title bar and the field's score boxes,
# which share it) as large as its size hints MIN ("w h") ask inside the box's one-pixel
# edge, with its text and its button drawn dark on it. Sets message_box ("x y w h").
message_box=""
message_readable() { # MIN
  local min=$1 file fx fy fw bx by bw bh dark
  wait_still 3 0 0 $screen_w $screen_h
  file=$(shot "$run_name-message")
  read -r fx fy fw _ < <(region_of "$file" "$field_rgb")
  read -r bx by bw bh < <(x convert "$file" -crop "${fw}x600+$fx+$((fy + 60))" +repage -fuzz 1% \
    -fill black +opaque "rgb($box_ground)" -format '%@' info: | awk -F'[x+]' '{ print $3, $4, $1, $2 }')
  bx=$((bx + fx)) by=$((by + fy + 60))
  message_box="$bx $by $bw $bh"
  dark=$(fraction_near "$file" "$bx" "$by" "$bw" "$bh" "0,0,0" 60)
  detail="message ${bw}x${bh} at $bx,$by on the output (hints at least ${min/ /x}), dark $dark"
  [ -n "$min" ] && [ "$bw" -ge $((${min% *} - 2)) ] && [ "$bh" -ge $((${min#* } - 2)) ] &&
    at_least "$dark" 0.01
}
# The minimum size the last native toplevel of a title asked for, as "w h".
wl_min_size() { wl_window "$1" | awk '{ sub(/x/, " ", $2); print $2 }'; }

# ------------------------------------------------------------------------------------------
# Natively: the game's windows from its WAYLAND_DEBUG log, the clicks and keys through the Xvfb.

# The splash: 820x282 in the middle of the output, nothing of sway's around it (no title bar, no
# border), the picture in the game's own one-pixel edge.
check_sway_splash() {
  start_user_game sway-match "WAYLAND_DISPLAY=$user_socket WAYLAND_DEBUG=1" ||
    { detail="the game did not start"; return 1; }
  wait_until 15 has_wl_window vantle || { detail="no splash toplevel in WAYLAND_DEBUG"; return 1; }
  local file gx gy gw gh dx dy background
  # The toplevel comes before its picture, which comes whole, and shows for a second only; sway's
  # own colour is in the output's corner.
  splash_drawn() {
    file=$(shot sway-splash) && background=$(pixel "$file" 0 0) &&
      read -r gx gy gw gh < <(drawn_region "$file" "${background// /,}") &&
      [ "${gw:-0}x${gh:-0}" = 820x282 ]
  }
  wait_until 5 splash_drawn || { detail="no splash 820x282: ${gw:-nothing}x${gh:-} at ${gx:-},${gy:-}"; return 1; }
  splash_pixels "$file" "$gx" "$gy" "$gw" "$gh"
  dx=$((gx - (screen_w - 820) / 2)) dy=$((gy - (screen_h - 282) / 2))
  detail="${gw}x${gh} at $gx,$gy on the output, edge of $((ring_colours - 1)) colour(s)"
  detail+=", $inner pixels inside not the picture's"
  [ "$gw" -eq 820 ] && [ "$gh" -eq 282 ] && [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ] &&
    [ "$ring_colours" -eq 2 ] && [ "$inner" -eq 0 ]
}

# The splash hands over to the start window, whose 'play' opens the field, painted.
sway_field=""
check_sway_play() {
  wait_until 15 wl_start_drawn || { detail="no start window drawn"; return 1; }
  local gw gh
  read -r fgx fgy gw gh < <(region_of "$artefacts/wl-start-drawn.png" "192,0,0")
  sway_field="$fgx $fgy $gw $gh"
  # From outside the window, since sway gives a new window the pointer on a motion; clicked
  # again where the window had not yet taken it.
  play_clicked() {
    x xdotool mousemove --sync 0 $((screen_h - 1)) \
      mousemove --sync $((fgx + play_x)) $((fgy + play_y)) click 1
    wait_until 1 painted
  }
  wait_until 8 play_clicked || { detail="no field drawn"; return 1; }
  detail="start window's client area ${gw}x${gh} at $fgx,$fgy; Form1: $(wl_window Form1)"
  has_wl_window Form1
}

# The user steers to the catch; its message over the middle of the field, its text and its OK
# button drawn.
check_sway_message() {
  steer_to_catch wl_message_up || return 1
  local steered=$detail
  message_readable "$(wl_min_size Vantle)" || { detail+="; $steered"; return 1; }
  detail+=", the field at ${sway_field// /,}; $steered"
  centred_on "$message_box" "$sway_field" 40
}

# Sway repaints what changed, not the field: under its damage highlight (the whole output cleared
# yellow for every frame, what it repaints drawn over that) some frame of a match repaints less
# than three quarters of the field's ground, where a scene whose surfaces keep the damage of their
# last picture has all of it (0.91, the figures cover the rest) repainted every frame. A frame
# repaints the boxes of what moved, or their extents where they are more than twenty. The start window, where 'play' is, is sway's tile
# as before.
field_repainted=1
least_repainted() {
  local now
  now=$(fraction_near "$(shot sway-damage)" "$fgx" "$fgy" 1000 730 "$field_rgb" 12)
  below "$now" "$field_repainted" && field_repainted=$now
  below "$field_repainted" 0.75
}
check_sway_damage() { # MATCH
  local match=$1
  start_user_game "sway-damage-$match" "WAYLAND_DISPLAY=$user_socket WAYLAND_DEBUG=1" ||
    { detail="the game did not start"; return 1; }
  wait_until 15 has_wl_window "Vantle Demo" && wait_until 3 wl_configured "Vantle Demo" ||
    { detail="no start window configured"; return 1; }
  read -r fgx fgy _ _ <<<"$sway_field"
  play_clicked() {
    x xdotool mousemove --sync 0 $((screen_h - 1)) \
      mousemove --sync $((fgx + play_x)) $((fgy + play_y)) click 1
    wait_until 1 has_wl_window Form1
  }
  wait_until 8 play_clicked || { detail="no Form1 after 'play'"; return 1; }
  # In play: the figures' moves have been sent for a few ticks.
  moved() {
    awk '/set_title\("Form1"\)/ { form1 = 1 } form1 && /wl_subsurface@[0-9]+\.set_position/ { n++ }
      END { exit !(n >= 40) }' "$artefacts/$run_name.stderr"
  }
  wait_until 5 moved || { detail="no figure moved"; return 1; }
  field_repainted=1
  wait_until 8 least_repainted
  local rc=$?
  detail="at least $field_repainted of the field's ground repainted in a frame"
  # Under the catch's message nothing moves, and a frame says nothing.
  wl_message_up && return 3
  return $rc
}
check_sway_damage_in_play() { over_matches check_sway_damage; }

# ------------------------------------------------------------------------------------------
# Through sway's Xwayland, with wl-desktops.sh's on_xwayland.
# A click through the compositor at a place of an X window's client area.
click_through() { # WIN X Y
  local gx gy
  read -r gx gy _ _ < <(geometry "$1")
  timeout 10 xdotool mousemove --sync $((gx + $2)) $((gy + $3)) click 1
}

# From the start window to the catch's message, the game's windows on $xwayland_display.
play_to_message_on_xwayland() {
  local start
  start=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  click_through "$start" $play_x $play_y
  wait_until 5 has_window Form1 || { detail="no Form1 window"; return 1; }
  field_window=$(game_window Form1)
  check_catch_message || return 1
  local min
  min=$(prop "$(message_window)" WM_NORMAL_HINTS | sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')
  message_readable "$min"
}

# Sway's Xwayland display, from what sway hands the programs it starts.
sway_xwayland() {
  rm -f "$user_runtime/x-display"
  as_user env SWAYSOCK="$(ls "$user_runtime"/sway-ipc.*.sock)" \
    swaymsg exec "echo \$DISPLAY >$user_runtime/x-display" >/dev/null || return 1
  wait_until 5 test -s "$user_runtime/x-display" || return 1
  xwayland_display=$(<"$user_runtime/x-display")
}
sway_xwayland_splash() {
  wait_until 15 has_window || { detail="no window within 15 s"; return 1; }
  # Sway places a floating window itself.
  splash_seen "$(game_window)" 24
  [ ${#splash_problems[@]} -eq 0 ] || { detail+="; ${splash_problems[*]}"; return 1; }
}
check_sway_xwayland() {
  sway_xwayland || { detail="no Xwayland display of sway's"; return 1; }
  start_user_game sway-x "DISPLAY=$xwayland_display" || { detail="the game did not start"; return 1; }
  on_xwayland sway_xwayland_splash
}
# Return closes the message; the results window comes in place of the field, and its "Click to
# Continue" (1935x1095 twips at 3840,5880) thanks the user; Return ends the game.
xwayland_results() {
  x xdotool key Return
  wait_until 5 has_results || { detail="no results window"; return 1; }
  local w
  w=$(results_window)
  window_still "$w"
  detail="results at $(geometry "$w"), field shown: $(has_window Form1 && echo yes || echo no)"
  no_window Form1 || return 1
  click_through "$w" $((3840 / 15 + 60)) $((5880 / 15 + 36))
  wait_until 5 has_message || { detail+="; no closing message"; return 1; }
  x xdotool key Return
  wait_until 5 game_ended || { detail+="; still running"; return 1; }
  detail+="; exit status $(game_status)"
  [ "$(game_status)" = 0 ]
}

# Cage runs the game as its child: the child tells its display and its id, which is the game's
# once it has started it. Natively its protocol traffic goes to the user's runtime folder, which
# the run reads as the game's standard error.
start_cage_game() { # NAME native|x
  local name=$1 how=$2
  cat >"$tmp/cage-child" <<CHILD
#!/bin/sh
echo "\$DISPLAY" >"$user_runtime/x-display.tmp" && mv "$user_runtime/x-display.tmp" "$user_runtime/x-display"
echo \$\$ >"$user_runtime/game.pid"
if [ $how = native ]; then
  unset DISPLAY
  export WAYLAND_DEBUG=1
else
  unset WAYLAND_DISPLAY
fi
exec "$tmp/prefix/games/$game_command" 2>"$user_runtime/game.stderr"
CHILD
  chmod 755 "$tmp/cage-child"
  # Cage sets no mode of its own: wlroots' X11 backend opens its output window at 1024x768.
  output_size=1024x768 start_compositor cage cage -- "$tmp/cage-child" || return 1
  wait_until 10 test -s "$user_runtime/game.pid" || { detail="cage started no game"; return 1; }
  game_pid=$(<"$user_runtime/game.pid") run_name=$name
  ln -sf "$user_runtime/game.stderr" "$artefacts/$name.stderr"
}
check_cage_x_message() {
  start_cage_game cage-x x || return 1
  wait_until 10 test -s "$user_runtime/x-display" || { detail="cage started no Xwayland"; return 1; }
  xwayland_display=$(<"$user_runtime/x-display")
  on_xwayland play_to_message_on_xwayland
}
# Natively cage shows each window over the whole output: the start window's 'play', the steering
# to the catch, and its message. There the keys reach the game but the steering seldom brings
# the glisp into sight, and the catch is most often the opponents': up to 240 s, as on weston.
check_cage_message() {
  start_cage_game cage-native native || return 1
  wait_until 15 wl_start_drawn || { detail="no start window drawn"; return 1; }
  read -r fgx fgy _ _ < <(region_of "$artefacts/wl-start-drawn.png" "192,0,0")
  play_clicked() {
    x xdotool mousemove --sync 0 $((screen_h - 1)) \
      mousemove --sync $((fgx + play_x)) $((fgy + play_y)) click 1
    wait_until 1 painted
  }
  wait_until 8 play_clicked || { detail="no field drawn"; return 1; }
  steer_to_catch wl_message_up 240 || return 1
  local steered=$detail
  message_readable "$(wl_min_size Vantle)"
  local rc=$?
  detail+="; $steered"
  return $rc
}
stop_cage() {
  stop_pid "$game_pid"
  game_pid=""
  stop_compositor
  [ -e "$user_runtime/game.stderr" ] && cp --remove-destination "$user_runtime/game.stderr" "$artefacts/$run_name.stderr"
}

if check "$sway_name: takes the bare X screen" 20 start_sway 1; then
  check "$sway_name natively: the splash 820x282 centred, nothing of sway's around it, in its edge" \
    20 check_sway_splash &&
    check "$sway_name natively: the start window, and 'play' opens the field" 25 check_sway_play &&
    check "$sway_name natively: the catch's message over the field, its text and its button" 140 \
      check_sway_message &&
    check "$sway_name natively: results, 'Click to Continue' ends the game, status 0" 20 \
      check_wl_results
  stop_game
  check "$sway_name natively at scale 1: the figures move without trails for 2 s" 30 \
    check_no_trails sway-1 1
  stop_game
  stop_compositor
fi
if [ -n "$sway_field" ] &&
  check "$sway_name with its damage highlighted: takes the bare X screen" 20 start_sway 1 -D damage=highlight; then
  check "$sway_name natively: a frame of play repaints less than 3/4 of the field" 60 \
    check_sway_damage_in_play
  stop_game
  stop_compositor
fi
if check "$sway_name at scale 2: takes the bare X screen" 20 start_sway 2; then
  check "$sway_name natively at scale 2: the figures move without trails for 2 s" 30 \
    check_no_trails sway-2 2
  stop_game
  stop_compositor
fi
if check "$sway_name at scale 1 again: takes the bare X screen" 20 start_sway 1; then
  check "$sway_name through its Xwayland: the splash 820x282 centred, no title bar, in an edge" 30 \
    check_sway_xwayland &&
    check "$sway_name through its Xwayland: the catch's message shows its text and its button" 150 \
      on_xwayland play_to_message_on_xwayland &&
    check "$sway_name through its Xwayland: results, 'Click to Continue' ends the game, status 0" \
      20 on_xwayland xwayland_results
  stop_game
  stop_compositor
fi
check "$cage_name natively: the catch's message shows its text and its button" 270 check_cage_message
stop_cage
check "$cage_name through its Xwayland: the catch's message shows its text and its button" 150 \
  check_cage_x_message
stop_cage
