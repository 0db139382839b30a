# Wayland compositors other than weston, nested in the bare Xvfb weston left, each run with the
# game beside it as an unprivileged user (sway and cage refuse to run as root) with a runtime
# folder of its own: mutter natively here, sway and cage in wl-sway.sh with the helpers below.
# Screenshots are of the compositor's output window. The X screen is bare again at the end.

user=nobody
user_runtime=$tmp/user-runtime user_home=$tmp/user-home
# The user's programs keep whatever they write in the user's home. A command, so that a program
# started with it in the background is the process whose id $! holds, which stop_pid then ends.
as_user_command=(setpriv --reuid="$user" --regid="$(id -gn "$user")" --clear-groups env
  HOME="$user_home" XDG_CONFIG_HOME="$user_home/.config" XDG_DATA_HOME="$user_home/.local/share"
  XDG_STATE_HOME="$user_home/.local/state" XDG_CACHE_HOME="$user_home/.cache")
as_user() { "${as_user_command[@]}" "$@"; }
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
# A compositor in the Xvfb, its output at 0,0, of the screen's size unless output_size ("WxH")
# says otherwise: sets wl_pid, user_socket.
start_compositor() { # NAME COMMAND...
  local name=$1 size=${output_size:-${screen_w}x${screen_h}}
  shift
  rm -rf "${user_runtime:?}"/*
  "${as_user_command[@]}" XDG_RUNTIME_DIR="$user_runtime" XAUTHORITY="$tmp/user.xauth" \
    WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 XCURSOR_PATH="$XCURSOR_PATH" \
    XCURSOR_THEME="$XCURSOR_THEME" "$@" >>"$artefacts/$name.log" 2>&1 </dev/null &
  wl_pid=$!
  started $wl_pid
  # Its output is a window of that size at 0,0, and the only one.
  output_up() { x xwininfo -root -children | grep -q " ${size}+0+0 "; }
  wait_until 15 output_up || { detail="$name showed no output"; return 1; }
  socket_up() { user_socket=$(cd "$user_runtime" && ls wayland-[0-9] 2>/dev/null | head -1); [ -n "$user_socket" ]; }
  wait_until 10 socket_up || { detail="no Wayland socket of $name's"; return 1; }
}
stop_compositor() {
  stop_pid "${wl_pid:-}"
  wl_pid=""
}

# Through a compositor's Xwayland the game's X windows are asked about on that display, as the
# user, while the screenshots stay the compositor's output in the Xvfb, and the clicks go through
# it there (the output shows the X screen at 0,0); x-catch.sh's steering then plays there as on X.
xwayland_display=""
xwayland_x() {
  case $1 in
    import | convert | identify | compare) timeout 10 "$@" ;;
    *) as_user env DISPLAY="$xwayland_display" timeout 10 "$@" ;;
  esac
}
on_xwayland() {
  x() { xwayland_x "$@"; }
  "$@"
  local rc=$?
  x() { timeout 10 "$@"; }
  return $rc
}

mutter_version=$(mutter --version 2>/dev/null | awk '{ print $2; exit }')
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
trails_once() { # NAME SCALE MATCH
  local name=$1-$3 scale=$2 start gx gy first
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
# FN ARG... MATCH for matches 1, 2 and 3 in turn, until one is not cut short by the opponents'
# early catch (FN's status 3).
over_matches() { # FN ARG...
  local match rc
  for match in 1 2 3; do
    "$@" "$match"
    rc=$?
    [ $rc -ne 3 ] && break
    stop_game
  done
  [ $rc -eq 3 ] && rc=1
  detail+=" (match $match)"
  return $rc
}
check_no_trails() { over_matches trails_once "$1" "$2"; } # NAME SCALE

check "$user runs the compositors and the game, with a runtime folder of its own" 5 prepare_user ||
  blocks "no unprivileged user"
if check "mutter $mutter_version: takes the bare X screen" 30 start_mutter; then
  check "mutter $mutter_version natively: the figures move without trails for 2 s" 40 \
    check_no_trails mutter 1
  stop_game
  check "mutter $mutter_version natively: the catch's message over the field, text and button" 150 \
    play_wl_desktop_to_message mutter-match
  stop_game
  stop_compositor
fi
