# KWin with its stock settings and the Breeze decoration, on the bare Xvfb wl-desktops.sh left:
# as the X screen's window manager, then nested as a Wayland compositor run by wl-desktops.sh's
# user, natively and through its Xwayland. A whole match on each: the splash with no title bar
# and an edge, the catch's message over the field with its text and its button, the results
# window in the middle of the screen, and the close. The X screen is bare again at the end.
requires "the user of wl-desktops.sh" test -d "$user_runtime"

kwin_version=$(dpkg-query -W -f '${Version}' kwin-common 2>/dev/null | sed 's/^[0-9]*://; s/-.*//')
kwin="KWin $kwin_version"

play_on_x_wm "$kwin on X" kwin_x11

# The package lets kwin_wayland raise its limits (a file capability) that a container's bounding
# set may lack, and then the binary cannot be run at all: a copy carries no capability.
cp /usr/bin/kwin_wayland "$tmp/kwin_wayland"
chmod 755 "$tmp/kwin_wayland"
# Its output is a window of its own name: the compositors before it may have left theirs.
kwin_output_shown() { x xwininfo -root -children | grep -q '"KDE Wayland Compositor'; }
start_kwin_wayland() { # ARG...
  start_compositor kwin "$tmp/kwin_wayland" --x11-display "$DISPLAY" --width $screen_w \
    --height $screen_h "$@" || return 1
  wait_until 10 kwin_output_shown || { detail="no output window of KWin's"; return 1; }
  detail="socket $user_socket"
}

if check "$kwin on Wayland: takes the bare X screen" 30 start_kwin_wayland; then
  check "$kwin natively: the splash 820x282 centred, no title bar, the picture in an edge" 20 \
    check_wl_desktop_splash kwin-wl 24 &&
    check "$kwin natively: the catch's message over the field, its text and its button shown" 150 \
      check_wl_desktop_message &&
    check "$kwin natively: the results window in the middle, 'Click to Continue' ends the game" 20 \
      check_wl_desktop_results
  stop_game
  stop_compositor
fi

# KWin starts its Xwayland with the compositor, and hands its display to the programs it starts.
kwin_xwayland() {
  cat >"$tmp/kwin-child" <<CHILD
#!/bin/sh
echo "\$DISPLAY" >"$user_runtime/x-display.tmp" && mv "$user_runtime/x-display.tmp" "$user_runtime/x-display"
CHILD
  chmod 755 "$tmp/kwin-child"
  start_kwin_wayland --xwayland "$tmp/kwin-child" || return 1
  wait_until 10 test -s "$user_runtime/x-display" || { detail="KWin started no Xwayland"; return 1; }
  xwayland_display=$(<"$user_runtime/x-display")
  detail+=", Xwayland $xwayland_display"
}
check_kwin_xwayland_splash() {
  start_user_game kwin-x "DISPLAY=$xwayland_display" || { detail="the game did not start"; return 1; }
  wait_until 15 has_window || { detail="no window within 15 s"; return 1; }
  splash_seen "$(game_window)" 24
  [ ${#splash_problems[@]} -eq 0 ] || { detail+="; ${splash_problems[*]}"; return 1; }
}

if check "$kwin on Wayland with its Xwayland: takes the bare X screen" 40 kwin_xwayland; then
  check "$kwin through its Xwayland: the splash 820x282 centred, no title bar, in an edge" 20 \
    on_xwayland check_kwin_xwayland_splash &&
    check "$kwin through its Xwayland: the catch's message over the field, text and button" 150 \
      on_xwayland check_desktop_message &&
    check "$kwin through its Xwayland: the results window in the middle of the screen" 10 \
      on_xwayland check_desktop_results &&
    check "$kwin through its Xwayland: 'Click to Continue' ends the game, status 0" 15 \
      on_xwayland check_results_continue
  stop_game
  stop_compositor
fi
