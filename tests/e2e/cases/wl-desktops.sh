# Wayland compositors other than weston, nested in the bare Xvfb weston left, each run with the
# game beside it as an unprivileged user (sway and cage refuse to run as root) with a runtime
# folder of its own: sway natively at scales 1 and 2 and through its Xwayland, and cage through
# its Xwayland. Screenshots are of the compositor's output window. The X screen is bare again at
# the end.

user=nobody
user_runtime=$tmp/user-runtime user_home=$tmp/user-home
# The user's programs keep whatever they write in the user's home.
as_user() {
  setpriv --reuid="$user" --regid="$(id -gn "$user")" --clear-groups env HOME="$user_home" \
    XDG_CONFIG_HOME="$user_home/.config" XDG_DATA_HOME="$user_home/.local/share" \
    XDG_STATE_HOME="$user_home/.local/state" XDG_CACHE_HOME="$user_home/.cache" "$@"
}
# The user reaches the installed game and the X screen, and nothing else of the run's.
prepare_user() {
  id "$user" >/dev/null 2>&1 || { detail="no user $user"; return 1; }
  chmod 711 "$tmp"
  mkdir -p "$user_runtime" "$user_home"
  chown "$user" "$user_runtime" "$user_home"
  chmod 700 "$user_runtime"
  cp "$xvfb_auth" "$tmp/user.xauth"
  chown "$user" "$tmp/user.xauth"
  detail="as $user"
}
# A compositor in the Xvfb, its output 1280x1024 at 0,0: sets wl_pid, user_socket.
start_compositor() { # NAME COMMAND...
  local name=$1
  shift
  rm -rf "${user_runtime:?}"/*
  as_user env HOME="$user_home" XDG_RUNTIME_DIR="$user_runtime" XAUTHORITY="$tmp/user.xauth" \
    WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 XCURSOR_PATH="$XCURSOR_PATH" \
    XCURSOR_THEME="$XCURSOR_THEME" "$@" >>"$artefacts/$name.log" 2>&1 </dev/null &
  wl_pid=$!
  started $wl_pid
  # Its output is a window of the screen's size, and the only one.
  output_up() { x xwininfo -root -children | grep -q " ${screen_w}x${screen_h}+0+0 "; }
  wait_until 15 output_up || { detail="$name showed no output"; return 1; }
  socket_up() { user_socket=$(cd "$user_runtime" && ls wayland-[0-9] 2>/dev/null | head -1); [ -n "$user_socket" ]; }
  wait_until 10 socket_up || { detail="no Wayland socket of $name's"; return 1; }
}
stop_compositor() {
  stop_pid "${wl_pid:-}"
  wl_pid=""
}

sway_version=$(sway --version 2>/dev/null | awk '{ print $3; exit }')
wlroots_version=$(dpkg-query -W -f '${Version}' libwlroots10 2>/dev/null | sed 's/-.*//')
cage_version=$(dpkg-query -W -f '${Version}' cage 2>/dev/null | sed 's/-.*//')
mutter_version=$(mutter --version 2>/dev/null | awk '{ print $2; exit }')
sway_name="sway $sway_version (wlroots ${wlroots_version:-?})"
sway_config=$tmp/sway.config

start_sway() { # SCALE
  printf 'output X11-1 resolution %sx%s scale %s\n' $screen_w $screen_h "$1" >"$sway_config"
  chmod 644 "$sway_config"
  start_compositor sway sway -c "$sway_config" || return 1
  detail="socket $user_socket"
}

# Mutter reads its settings through a session bus of the user's, and takes the output's size
# from its debugging mode.
start_mutter() {
  local bus bus_pid
  read -r bus bus_pid < <(as_user env HOME="$user_home" XDG_RUNTIME_DIR="$user_runtime" \
    dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
  [ -n "$bus_pid" ] || { detail="no session bus"; return 1; }
  started "$bus_pid"
  start_compositor mutter env DBUS_SESSION_BUS_ADDRESS="$bus" \
    MUTTER_DEBUG_DUMMY_MODE_SPECS=${screen_w}x${screen_h} mutter --nested --wayland --no-x11 || return 1
  detail="socket $user_socket"
}

# The game natively, as the user, its protocol traffic in NAME.stderr.
start_user_game() { # NAME ENV...
  local name=$1
  shift
  local saved=$game_command
  game_command="setpriv --reuid=$user --regid=$(id -gn "$user") --clear-groups env HOME=$user_home"
  game_command+=" XDG_CONFIG_HOME=$user_home/.config XDG_DATA_HOME=$user_home/.local/share"
  game_command+=" XDG_STATE_HOME=$user_home/.local/state XDG_CACHE_HOME=$user_home/.cache"
  game_command+=" XDG_RUNTIME_DIR=$user_runtime $* $saved"
  start_game "$name" "$tmp/prefix"
  local rc=$?
  game_command=$saved
  return $rc
}

# Figures that leave trails cover more of the field with each tick: what of the output shows
# the field's colour, from a moment after 'play' to 2 s later, drops by at most 3 points.
field_share=0
field_share_now() {
  field_share=$(fraction_near "$(shot "$run_name-field")" 0 30 $screen_w $((screen_h - 30)) "$field_rgb" 12)
}
trails_once() { # NAME SCALE
  local name=$1 scale=$2 start gx gy first
  start_user_game "$name" "WAYLAND_DISPLAY=$user_socket WAYLAND_DEBUG=1" ||
    { detail="the game did not start"; return 1; }
  wait_until 15 wl_start_drawn || { detail="no start window drawn"; return 1; }
  read -r gx gy _ _ < <(region_of "$artefacts/wl-start-drawn.png" "192,0,0")
  fgx=$gx fgy=$gy
  # A click the compositor passes on before the window takes it is lost: clicked again. The
  # pointer comes from outside the window each time, since a compositor gives a new window the
  # pointer on a motion, and the last match left it where 'play' is.
  play_clicked() {
    x xdotool mousemove --sync 0 $((screen_h - 1)) \
      mousemove --sync $((gx + play_x * scale)) $((gy + play_y * scale)) click 1
    wait_until 1 painted
  }
  wait_until 8 play_clicked || { detail="no field drawn"; return 1; }
  start=$(now_ms)
  field_share_now
  first=$field_share
  # Two seconds of play, the condition being the time itself.
  wait_until 3 test $(($(now_ms) - start)) -ge 2000
  field_share_now
  detail="field colour on $first of the output, $field_share 2 s later"
  # The opponents' catch within the two seconds: its message covers the field, and the match
  # says nothing of trails.
  has_wl_window Vantle && return 3
  awk -v a="$first" -v b="$field_share" 'BEGIN { exit !(a - b <= 0.03) }'
}
check_no_trails() { # NAME SCALE
  local match rc
  for match in 1 2 3; do
    trails_once "$1-$match" "$2"
    rc=$?
    [ $rc -ne 3 ] && break
    stop_game
  done
  [ $rc -eq 3 ] && rc=1
  detail+=" (match $match)"
  return $rc
}

check "$user runs the compositors and the game, with a runtime folder of its own" 5 prepare_user ||
  blocks "no unprivileged user"
for scale in 1 2; do
  check "$sway_name at scale $scale: takes the bare X screen" 20 start_sway $scale || continue
  check "$sway_name natively at scale $scale: the figures move without trails for 2 s" 30 \
    check_no_trails "sway-$scale" $scale
  stop_game
  stop_compositor
done

# Through a compositor's Xwayland the game's X windows are asked about on that display, as the
# user, while the screenshots stay the compositor's output in the Xvfb; x-catch.sh's steering
# then plays there as on X.
xwayland_display=""
xwayland_x() {
  case $1 in
    import | convert | identify | compare) timeout 10 "$@" ;;
    *) as_user env DISPLAY="$xwayland_display" timeout 10 "$@" ;;
  esac
}

# From the start window to the catch's message, the game's windows on $xwayland_display.
play_to_message_on_xwayland() {
  local start rc=1 gx gy
  x() { xwayland_x "$@"; }
  if start=$(ready_start_window); then
    # The click through the compositor, whose output shows the X screen at 0,0.
    read -r gx gy _ _ < <(geometry "$start")
    timeout 10 xdotool mousemove --sync $((gx + play_x)) $((gy + play_y)) click 1
    if wait_until 5 has_window Form1; then
      field_window=$(game_window Form1)
      check_catch_message && message_readable && rc=0
    else
      detail="no Form1 window"
    fi
  else
    detail="no start window with the focus"
  fi
  x() { timeout 10 "$@"; }
  return $rc
}

# Cage runs the game as its child, through its Xwayland: the child tells its display and its
# id, which is the game's once it has started it.
check_cage_message() {
  cat >"$tmp/cage-child" <<CHILD
#!/bin/sh
echo "\$DISPLAY" >"$user_runtime/x-display.tmp" && mv "$user_runtime/x-display.tmp" "$user_runtime/x-display"
echo \$\$ >"$user_runtime/game.pid"
unset WAYLAND_DISPLAY
exec "$tmp/prefix/games/$game_command"
CHILD
  chmod 755 "$tmp/cage-child"
  start_compositor cage cage -- "$tmp/cage-child" || return 1
  wait_until 10 test -s "$user_runtime/x-display" || { detail="cage started no Xwayland"; return 1; }
  xwayland_display=$(<"$user_runtime/x-display")
  game_pid=$(<"$user_runtime/game.pid") run_name=cage
  play_to_message_on_xwayland
}

# Sway's Xwayland display, from what sway hands the programs it starts.
sway_xwayland() {
  rm -f "$user_runtime/x-display"
  as_user env SWAYSOCK="$(ls "$user_runtime"/sway-ipc.*.sock)" \
    swaymsg exec "echo \$DISPLAY >$user_runtime/x-display" >/dev/null || return 1
  wait_until 5 test -s "$user_runtime/x-display" || return 1
  xwayland_display=$(<"$user_runtime/x-display")
}
check_sway_xwayland() {
  sway_xwayland || { detail="no Xwayland display of sway's"; return 1; }
  start_user_game sway-x "DISPLAY=$xwayland_display" || { detail="the game did not start"; return 1; }
  x() { xwayland_x "$@"; }
  local rc=1
  if wait_until 15 has_window; then
    # Sway places a floating window itself.
    splash_seen "$(game_window)" 24
    [ ${#splash_problems[@]} -eq 0 ] && rc=0 || detail+="; ${splash_problems[*]}"
  else
    detail="no window within 15 s"
  fi
  x() { timeout 10 "$@"; }
  return $rc
}
check_sway_xwayland_message() { play_to_message_on_xwayland; }

# The message as the output shows it, wherever the compositor put it: its light ground (Qt's
# window colour, found above the field's score boxes, which share it) as large as its size hints
# ask inside the box's one-pixel edge, with its text and its button drawn dark on it.
box_ground="239,239,239"
message_readable() {
  local w min file bx by bw bh dark
  w=$(message_window)
  min=$(prop "$w" WM_NORMAL_HINTS | sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')
  wait_still 3 0 0 $screen_w 680
  file=$(shot "$run_name-message")
  read -r bx by bw bh < <(x convert "$file" -crop "${screen_w}x680+0+0" +repage -fuzz 1% \
    -fill black +opaque "rgb($box_ground)" -format '%@' info: | awk -F'[x+]' '{ print $3, $4, $1, $2 }')
  dark=$(fraction_near "$file" "$bx" "$by" "$bw" "$bh" "0,0,0" 60)
  detail="message ${bw}x${bh} at $bx,$by on the output (hints at least ${min/ /x}), dark $dark"
  [ -n "$min" ] && [ "$bw" -ge $((${min% *} - 2)) ] && [ "$bh" -ge $((${min#* } - 2)) ] &&
    at_least "$dark" 0.01
}

if check "mutter $mutter_version: takes the bare X screen" 30 start_mutter; then
  check "mutter $mutter_version natively: the figures move without trails for 2 s" 40 \
    check_no_trails mutter 1
  stop_game
  check "mutter $mutter_version natively: the catch's message over the field, text and button" 150 \
    play_wl_desktop_to_message mutter-match
  stop_game
  stop_compositor
fi
if check "$sway_name at scale 1 again: takes the bare X screen" 20 start_sway 1; then
  check "$sway_name through its Xwayland: the splash 820x282 centred, no title bar, in an edge" 30 \
    check_sway_xwayland
  check "$sway_name through its Xwayland: the catch's message shows its text and its button" 150 \
    check_sway_xwayland_message
  stop_game
  stop_compositor
fi
check "cage $cage_version through its Xwayland: the catch's message shows its text and its button" 150 \
  check_cage_message
stop_pid "$game_pid"
game_pid=""
stop_compositor
