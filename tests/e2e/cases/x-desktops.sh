# A whole match on X window managers other than openbox, each with its stock settings on the bare
# Xvfb bare-x.sh left: the splash with no title bar and an edge, the catch's message over the
# field with its text and its button, the results window in the middle of the screen, and the
# close (game.sh's play_on_x_wm). The screen is bare again at the end, for the Wayland cases.

xfwm4_version=$(xfwm4 --version 2>/dev/null | sed -n 's/.*version \([0-9.]*\) .*/\1/p')
i3_version=$(i3 --version 2>/dev/null | awk '{ print $3; exit }')
fluxbox_version=$(fluxbox -version 2>/dev/null | awk '{ print $2; exit }')
i3_config=$tmp/i3.config
# i3's own settings but for its bar, which needs a status program of its own.
printf '# i3 config file (v4)\nfont pango:DejaVu Sans 8\n' >"$i3_config"
# Fluxbox's own settings but its style's wallpaper, which its overlay file in the window
# manager's home keeps off: fbsetbg sets it with ImageMagick's display, and then says it failed
# in a window over the middle of the screen.
mkdir -p "$tmp/wmhome/.fluxbox"
echo 'background: none' >"$tmp/wmhome/.fluxbox/overlay"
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
  "fluxbox $fluxbox_version|fluxbox"
)

for entry in "${desktop_wms[@]}"; do
  read -r -a wm_command <<<"${entry#*|}"
  play_on_x_wm "${entry%%|*}" "${wm_command[@]}"
done
