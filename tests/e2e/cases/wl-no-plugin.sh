# Qt's Wayland plugin missing, as where qt6-wayland is not installed, with weston answering on
# WAYLAND_DISPLAY: the game says so in one line, or opens on X where there is a display.
requires "weston" weston_running

# Qt's Wayland plugin as if qt6-wayland were not installed: the command (in place of the calling
# subshell) runs in a mount namespace of its own, where Qt's platform plugin folder holds the other
# plugins alone.
without_wayland_plugin() {
  local plugins
  plugins=$(qtpaths6 --plugin-dir)/platforms
  rm -rf "$tmp/platforms"
  cp -a "$plugins" "$tmp/platforms"
  (cd "$tmp/platforms" && dpkg -L qt6-wayland | sed -n "s|^$plugins/||p" | xargs -r rm -f)
  exec unshare --map-root-user --mount sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh \
    "$tmp/platforms" "$plugins" "$@"
}

# With WAYLAND_DISPLAY answering but no plugin and no X display: one line saying what is missing,
# status 1, no abort.
check_wl_no_plugin() {
  local said status
  said=$(cd "$tmp/elsewhere" && WAYLAND_DISPLAY=$wl_socket DISPLAY= PATH=$tmp/prefix/games:$PATH \
    without_wayland_plugin timeout 10 $game_command 2>&1 >/dev/null </dev/null)
  status=$?
  detail="status $status, said: $said"
  [ $status -eq 1 ] && [ "$(wc -l <<<"$said")" -eq 1 ] &&
    grep -qx "vantle: cannot open a window: Qt's Wayland support (Debian package qt6-wayland) is not installed and DISPLAY is not set" <<<"$said"
}

# The same with an X display: the game opens on X.
check_wl_no_plugin_x() {
  (cd "$tmp/elsewhere" && WAYLAND_DISPLAY=$wl_socket PATH=$tmp/prefix/games:$PATH \
    without_wayland_plugin $game_command </dev/null >"$artefacts/wl-x.stdout" \
    2>"$artefacts/wl-x.stderr") &
  local game=$! shown=no
  wait_until 15 x_window_of "$game" && shown=yes
  kill "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  detail="a window on X: $shown"
  [ $shown = yes ]
}
x_window_of() { [ -n "$(x xdotool search --all --onlyvisible --pid "$1" --name '' 2>/dev/null)" ]; }

check "Wayland without Qt's plugin and no X display: one line, status 1" 15 check_wl_no_plugin
check "Wayland without Qt's plugin, X display set: the game opens on X" 20 check_wl_no_plugin_x
