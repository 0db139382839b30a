# A whole match on X window managers other than openbox, each with its stock settings on the bare
# Xvfb bare-x.sh left: the splash with no title bar and an edge, the catch's message over the
# field with its text and its button, the results window in the middle of the screen, and the
# close. The steering to the glisp and the results' button are x-catch.sh's. The screen is bare
# again at the end, for the Wayland cases.

xfwm4_version=$(xfwm4 --version 2>/dev/null | sed -n 's/.*version \([0-9.]*\) .*/\1/p')
i3_version=$(i3 --version 2>/dev/null | awk '{ print $3; exit }')
i3_config=$tmp/i3.config
# i3's own settings but for its bar, which needs a status program of its own.
printf '# i3 config file (v4)\nfont pango:DejaVu Sans 8\n' >"$i3_config"
# xfwm4 reads its settings through a session bus, and stops where it finds none: one of its own,
# as a desktop session has. Without its compositor, so the screenshots are the X server's pixels.
# The bus starts xfwm4's settings store, which writes into the window manager's home.
read -r wm_bus wm_bus_pid < <(HOME=$tmp/wmhome XDG_CONFIG_HOME=$tmp/wmhome/.config \
  XDG_DATA_HOME=$tmp/wmhome/.local/share XDG_CACHE_HOME=$tmp/wmhome/.cache \
  dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
started "$wm_bus_pid"
desktop_wms=(
  "xfwm4 $xfwm4_version|env DBUS_SESSION_BUS_ADDRESS=$wm_bus xfwm4 --compositor=off --sm-client-disable"
  "i3 $i3_version|i3 -c $i3_config"
)

check_desktop_splash() {
  start_game "$1" "$tmp/prefix" || { detail="the game did not start"; return 1; }
  wait_until 15 has_window || { detail="no window within 15 s"; return 1; }
  # i3 places a floating window itself, by the frame it would have.
  splash_seen "$(game_window)" 24
  [ ${#splash_problems[@]} -eq 0 ] || { detail+="; ${splash_problems[*]}"; return 1; }
}

# The message box as a user reads it: as large as its size hints ask, its text and its button
# drawn (dark pixels on the box's light ground), over the middle of the window that brought it.
check_desktop_message() {
  local start
  start=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  click_in "$start" $play_x $play_y
  wait_until 5 has_window Form1 || { detail="no Form1 window"; return 1; }
  field_window=$(game_window Form1)
  wait_until 3 is_active "$field_window" || { detail="Form1 is not the active window"; return 1; }
  check_catch_message || return 1
  local w box field min file dark gx gy gw gh
  w=$(message_window)
  window_still "$w"
  box=$(geometry "$w")
  field=$(geometry "$field_window")
  min=$(prop "$w" WM_NORMAL_HINTS | sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')
  file=$(shot "$run_name-message")
  read -r gx gy gw gh <<<"$box"
  dark=$(fraction_near "$file" "$gx" "$gy" "$gw" "$gh" "0,0,0" 96)
  detail="message ${gw}x${gh} at $gx,$gy (hints at least ${min/ /x}), dark $dark; field $field"
  [ -n "$min" ] && [ "$gw" -ge "${min% *}" ] && [ "$gh" -ge "${min#* }" ] && at_least "$dark" 0.02 &&
    centred_on "$box" "$field" 40
}

check_desktop_results() {
  x xdotool key Return
  wait_until 5 has_results || { detail="no results window"; return 1; }
  results_win=$(results_window)
  window_still "$results_win"
  local box
  box=$(geometry "$results_win")
  detail="results at $box"
  no_window Form1 && centred_on "$box" "0 0 $screen_w $screen_h" 40
}

for entry in "${desktop_wms[@]}"; do
  wm=${entry%%|*}
  read -r -a wm_command <<<"${entry#*|}"
  run_name_of_wm=${wm%% *}
  check "$wm: takes over the bare X screen" 30 start_other_wm "$run_name_of_wm" "${wm_command[@]}" ||
    continue
  check "$wm: the splash 820x282 centred, no title bar, the picture in an edge" 20 \
    check_desktop_splash "$run_name_of_wm"
  check "$wm: the catch's message over the field, its text and its button shown" 140 \
    check_desktop_message &&
    check "$wm: the results window in the middle of the screen" 10 check_desktop_results &&
    check "$wm: 'Click to Continue' ends the game, status 0" 15 check_results_continue
  stop_game
  check "$wm: stopped, the X screen bare" 10 stop_wm
done
