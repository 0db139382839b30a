# The game natively on a real Wayland compositor: weston with the pixman renderer and its X11
# backend in the run's own Xvfb (its headless backend has no input devices), driven by xdotool
# through that Xvfb. What each window asks the compositor for is read from WAYLAND_DEBUG, what
# weston drew from screenshots of the Xvfb's root.
#
# Sourced by run.sh, whose helpers it uses, once the Xvfb has no window manager: weston's output
# window then covers the screen at 0,0, so screen and output places are one.

wl_socket=vantle-e2e
# The background weston paints, as "r,g,b", from its settings (tests/e2e/weston.ini).
wl_hex=$(sed -n 's/^background-color=0xff//p' "$root/tests/e2e/weston.ini")
wl_background=$(printf '%d,%d,%d' "0x${wl_hex:0:2}" "0x${wl_hex:2:2}" "0x${wl_hex:4:2}")

start_weston() {
  weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 --socket="$wl_socket" \
    --config="$root/tests/e2e/weston.ini" >"$artefacts/weston.log" 2>&1 &
  weston_pid=$!
  wait_until 10 test -S "$XDG_RUNTIME_DIR/$wl_socket" || { detail="no socket $wl_socket"; return 1; }
  # The pointer is left where the cases before put it: out of the middle, where the check looks.
  x xdotool mousemove 0 0
  if ! wait_until 15 weston_background; then
    detail="weston drew no background: $(pixel "$(shot wl-weston)" 640 512) at 640,512"
    return 1
  fi
  detail="weston $(weston --version 2>&1 | awk '{ print $2 }'), socket $wl_socket on $DISPLAY"
}
weston_background() {
  x import -window root -crop 1x1+640+512 "$tmp/dot.png" &&
    [ "$(pixel "$tmp/dot.png" 0 0)" = "${wl_background//,/ }" ]
}
stop_weston() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  weston_pid=""
}

# Weston turns the X pointer's moves into relative motion, clamped at the screen's edges: the
# pointer goes to a far corner first, so that it ends where it was sent.
wl_park_pointer() { x xdotool mousemove 1279 1023 sleep 0.1 mousemove 0 0 sleep 0.1; }
wl_click() {
  wl_park_pointer
  x xdotool mousemove "$1" "$2" sleep 0.1 click 1
}

# A run of the game on weston, its protocol traffic in NAME.stderr. DISPLAY stays set, as in a
# session with Xwayland: the game must still choose Wayland.
start_wayland_game() {
  WAYLAND_DISPLAY=$wl_socket WAYLAND_DEBUG=1 start_game "$1" "$tmp/prefix"
}

# What the last xdg toplevel of a title asked for and was told, from a WAYLAND_DEBUG log:
# "toplevel min max geometry parent maximized configured", sizes as WxH, "-" where none.
wl_window() {
  local title=$1 log=${2:-$artefacts/$run_name.stderr}
  sed -n -E 's/^\[[^]]*\] +(-> )?([a-z_0-9]+)@([0-9]+)\.([a-z_]+)\((.*)\)$/\1|\2|\3|\4|\5/p' "$log" |
    awk -F'|' -v want="\"$title\"" '
      function size(args, n, a) { n = split(args, a, ", "); return a[n - 1] "x" a[n] }
      $2 == "xdg_surface" && $4 == "get_toplevel" {
        t = $5; sub(/.*@/, "", t); surface[t] = $3
        title[t] = ""; min[t] = max[t] = parent[t] = conf[t] = "-"; maxd[t] = "no"; born[t] = NR
      }
      $2 == "xdg_toplevel" && $1 == "-> " {
        t = $3
        if ($4 == "set_title") title[t] = $5
        if ($4 == "set_min_size") min[t] = size($5)
        if ($4 == "set_max_size") max[t] = size($5)
        if ($4 == "set_parent") { p = $5; sub(/.*@/, "", p); parent[t] = (p == "nil" ? "-" : p) }
        if ($4 == "set_maximized") maxd[t] = "yes"
      }
      $2 == "xdg_toplevel" && $1 == "" && $4 == "configure" {
        split($5, a, ", "); if (a[1] > 0) conf[$3] = a[1] "x" a[2]
      }
      $2 == "xdg_surface" && $4 == "set_window_geometry" { geom[$3] = size($5) }
      END {
        for (t in title) if (title[t] == want && born[t] > best) { best = born[t]; pick = t }
        if (pick == "") exit 1
        g = geom[surface[pick]]
        print pick, min[pick], max[pick], (g == "" ? "-" : g), parent[pick], maxd[pick], conf[pick]
      }'
}
has_wl_window() { wl_window "$1" >/dev/null; }

# Where a region of one colour lies on the screen, as "x y width height" of its bounding box.
region_of() {
  x convert "$1" -fuzz 1% -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -format '%@' info: | awk -F'[x+]' '{ print $3, $4, $1, $2 }'
}
# What is drawn over weston's background, the pointer's corner left out.
drawn_region() {
  x convert "$1" -fill "rgb($wl_background)" -draw 'rectangle 0,0 24,24' -fuzz 1% \
    -fill black -opaque "rgb($wl_background)" -format '%@' info: | awk -F'[x+]' '{ print $3, $4, $1, $2 }'
}

no_x_window() { [ -z "$(game_window)" ]; }

# The splash natively: 820x282, its window geometry no larger (no frame of Qt's around it, so no
# title bar, buttons or resize handles), fixed, and on the screen the picture in its own edge.
check_wl_splash() {
  start_wayland_game wl-main || { detail="the game did not start"; return 1; }
  wl_park_pointer
  wait_until 15 has_wl_window vantle || { detail="no splash toplevel in WAYLAND_DEBUG"; return 1; }
  sleep 0.4
  local t min max geom file gx gy gw gh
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
  sleep 0.5
  file=$(shot wl-start)
  local dx dy dw dh gw gh red panel
  read -r dx dy dw dh < <(drawn_region "$file")
  read -r wl_client_x wl_client_y gw gh < <(region_of "$file" "192,0,0")
  # Its red and its pale panel where they are on X.
  red=$(fraction_near "$file" $((wl_client_x + 20)) $((wl_client_y + 200)) 200 60 "192,0,0")
  panel=$(fraction_near "$file" $((wl_client_x + 292)) $((wl_client_y + 312)) 24 126 "192,255,192")
  detail="set_maximized: $maximized, configured $conf; drawn ${dw}x${dh} at $dx,$dy, its client"
  detail+=" area ${gw}x${gh} at $wl_client_x,$wl_client_y, red $red, panel $panel"
  [ "$maximized" = yes ] && [ "$conf" = 1280x1024 ] && [ "$dw $dh" = "1280 1024" ] &&
    [ "$gw" -ge 1270 ] && at_least "$red" 0.95 && at_least "$panel" 0.95
}
wl_configured() { [ "$(wl_window "$1" | awk '{ print $7 }')" != - ]; }

# "play" at 340,338 of the client area opens Form1, maximized; the seeker stands at its place.
check_wl_play() {
  wl_click $((wl_client_x + 340)) $((wl_client_y + 338))
  wait_until 5 has_wl_window Form1 || { detail="no Form1 toplevel after the click"; return 1; }
  wait_until 3 wl_configured Form1 || { detail="Form1 never configured to a size"; return 1; }
  sleep 0.3
  local maximized conf file match
  read -r _ _ _ _ _ maximized conf < <(wl_window Form1)
  # Maximized in the same frame as the start window, its client area starts where that one's did.
  fgx=$wl_client_x fgy=$wl_client_y
  file=$(shot wl-field-first)
  match=$(seeker_match_at "$file" 14640 7440 "$seeker_up")
  detail="set_maximized: $maximized, configured $conf; the seeker's up picture at its place: $match"
  [ "$maximized" = yes ] && [ "$conf" = 1280x1024 ] && at_least "$match" 0.9
}

# Arrow keys through weston move the seeker: the first Up a step and into its box (Left 13560),
# three more 210 twips up; nothing of it is left where it stood.
check_wl_keys() {
  x xdotool key Up
  sleep 0.3
  local file first three left
  file=$(shot wl-key-first)
  first=$(seeker_match_at "$file" 13560 7370 "$seeker_up")
  x xdotool key --delay 80 Up Up Up
  sleep 0.3
  file=$(shot wl-key-three)
  three=$(seeker_match_at "$file" 13560 7160 "$seeker_up")
  left=$(seeker_match_at "$file" 14640 7440 "$seeker_up")
  detail="after one Up at 13560,7370: $first; after three more at 13560,7160: $three; still"
  detail+=" at its first place, 14640,7440: $left"
  at_least "$first" 0.9 && at_least "$three" 0.9 && below "$left" 0.5
}

# Text1 (3960,11040 twips, 1815x285) on the screen follows the box: its caret blinks (the box's
# pixels take at least two forms within 1.5 s), and three letters typed into it change a glyph's
# worth of its pixels each.
text1_pixels() { # file
  x import -window root -crop "121x19+$((fgx + 3960 / 15))+$((fgy + 11040 / 15))" +repage "$1"
}
check_wl_text1() {
  local forms i
  for i in $(seq 10); do
    text1_pixels "$tmp/text1-$i.png"
    sleep 0.15
  done
  forms=$(for i in $(seq 10); do x convert "$tmp/text1-$i.png" rgb:- | md5sum; done | sort -u | wc -l)
  text1_pixels "$tmp/text1-before.png"
  x xdotool key --delay 80 x y z
  sleep 0.3
  text1_pixels "$artefacts/wl-text1-typed.png"
  local changed
  changed=$(x compare -metric AE "$tmp/text1-before.png" "$artefacts/wl-text1-typed.png" null: 2>&1)
  detail="Text1's pixels in $forms form(s) over 1.5 s; $changed changed by typing 'xyz'"
  [ "$forms" -ge 2 ] && [ "${changed%% *}" -ge 60 ]
}

# No on-screen keyboard after the keys and a click into Text1: the game asked for no input panel
# (text-input's show_input_panel, or enable where that starts one), and the bottom of the screen,
# where weston's keyboard comes up, is still the field.
check_wl_no_keyboard() {
  wl_click $((fgx + 324)) $((fgy + 745))
  x xdotool key Down
  sleep 0.5
  local file requests field
  requests=$(grep -cE -- '-> zwp_text_input_v[0-9]+@[0-9]+\.(show_input_panel|enable)\(' \
    "$artefacts/$run_name.stderr")
  file=$(shot wl-no-keyboard)
  field=$(fraction_near "$file" 300 880 680 120 "$field_rgb" 6)
  detail="$requests input panel requests; the field's colour where the keyboard would be: $field"
  [ "$requests" -eq 0 ] && at_least "$field" 0.8
}

# The catch's message: a dialog of Form1, of its own size alone (so no frame of Qt's with its
# minimize and maximize buttons), fixed; Return, then the results window.
check_wl_catch_message() {
  local form1 start
  form1=$(wl_window Form1 | awk '{ print $1 }')
  start=$(now_ms)
  if ! wait_until 240 has_wl_window Vantle; then
    detail="no catch within $((($(now_ms) - start) / 1000)) s"
    return 2
  fi
  sleep 0.5
  shot wl-catch-message >/dev/null
  local min max geom parent
  read -r _ min max geom parent _ < <(wl_window Vantle)
  detail="after $((($(now_ms) - start) / 1000)) s: parent toplevel $parent (Form1 $form1), min $min,"
  detail+=" max $max, window geometry $geom"
  [ "$parent" = "$form1" ] && [ "$min" = "$max" ] && [ "$geom" = "$min" ]
}

# Return closes the message; the results window comes, and its "Click to Continue" (316,428 of
# its client area) thanks the user and ends the game with status 0.
check_wl_results() {
  x xdotool key Return
  wait_until 5 wl_results_shown || { detail="no results window"; return 1; }
  sleep 0.5
  local file gx gy gw gh
  file=$(shot wl-results)
  read -r gx gy gw gh < <(region_of "$file" "192,0,0")
  wl_click $((gx + 316)) $((gy + 428))
  wait_until 5 wl_thanks_shown || { detail="no closing message"; return 1; }
  sleep 0.3
  x xdotool key Return
  wait_until 5 game_ended || { detail="still running"; return 1; }
  detail="results ${gw}x${gh} at $gx,$gy; exit status $(game_status)"
  [ "$(game_status)" = 0 ]
}
wl_results_shown() { [ "$(wl_window Vantle | awk '{ print $5 }')" = - ]; }
wl_thanks_shown() { [ "$(wl_window Vantle | awk '{ print $5 }')" != - ]; }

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

# The compositor dies under a match: Qt's line, status 1.
check_wl_compositor_dies() {
  start_wayland_game wl-dies || { detail="the game did not start"; return 1; }
  wait_until 10 has_wl_window "Vantle Demo" || { detail="no start window"; return 1; }
  sleep 0.8
  local file gx gy
  file=$(shot wl-dies-start)
  read -r gx gy _ _ < <(region_of "$file" "192,0,0")
  wl_click $((gx + 340)) $((gy + 338))
  wait_until 5 has_wl_window Form1 || { detail="no Form1 toplevel"; return 1; }
  sleep 1
  stop_weston
  wait_until 10 game_ended || { detail="still running 10 s after weston died"; return 1; }
  detail="exit status $(game_status), stderr: $(grep -v '^\[' "$artefacts/wl-dies.stderr" | head -1)"
  [ "$(game_status)" = 1 ] &&
    grep -qx 'The Wayland connection broke. Did the Wayland compositor die?' "$artefacts/wl-dies.stderr"
}

# The checks of a match in play natively; as on X, made again in a new game when a catch comes
# before they are through.
wl_in_play_checks=(
  "Wayland: arrow keys move the seeker|10|check_wl_keys"
  "Wayland: Text1 shows its caret's blink and what is typed into it|10|check_wl_text1"
  "Wayland: no on-screen keyboard after keys and a click into Text1|10|check_wl_no_keyboard"
)
wl_message_up() { has_wl_window Vantle; }
# A new game natively, up to Form1 in play, its windows where the first game's were.
wl_open_field() {
  start_wayland_game "$1" || { detail="the game did not start"; return 1; }
  if ! wait_until 15 has_wl_window "Vantle Demo" || ! wait_until 3 wl_configured "Vantle Demo"; then
    detail="no start window configured"
    return 1
  fi
  sleep 0.5
  local _
  for _ in 1 2 3; do
    wl_click $((wl_client_x + 340)) $((wl_client_y + 338))
    wait_until 3 has_wl_window Form1 && wait_until 2 wl_configured Form1 && break
  done
  has_wl_window Form1 && wl_configured Form1 ||
    { detail="no Form1 configured after three clicks on 'play'"; return 1; }
  sleep 0.3
}

wayland_cases() {
  check "weston (pixman) with its X11 backend in the run's Xvfb" 25 start_weston || return
  if check "Wayland: the splash 820x282, in no frame of Qt's, the picture in its own edge" 20 \
    check_wl_splash &&
    check "Wayland: the start window asks to be maximized and covers the screen" 10 \
      check_wl_start_maximized &&
    check "Wayland: 'play' opens Form1 maximized, the seeker at its place" 10 check_wl_play; then
    run_in_play_checks wl_in_play_checks wl_message_up
    local in_play=$?
    check "Wayland: the catch's message is a fixed dialog of Form1 without Qt's frame" 250 \
      check_wl_catch_message &&
      check "Wayland: results, 'Click to Continue' ends the game, status 0" 20 check_wl_results
    stop_game
    in_play_again $in_play wl_in_play_checks wl_message_up wl_open_field wl-match
  fi
  stop_game
  check "Wayland without Qt's plugin and no X display: one line, status 1" 15 check_wl_no_plugin
  check "Wayland without Qt's plugin, X display set: the game opens on X" 20 check_wl_no_plugin_x
  check "the compositor dies under a match: Qt's line, status 1" 30 check_wl_compositor_dies
  stop_game
  stop_weston
}
