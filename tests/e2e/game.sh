# The game's windows, places and pictures as the case files see them, on X and on Wayland;
# sourced by run.sh after the harness. Places on the field are in twips in the game's layout:
# 15 twips to the pixel.

field_rgb="64,64,0"
pictures_dir="" # the installed folder of the figures' pictures (cases/install.sh)
# The pictures the checks look for on the screen, by their names in art/pictures.txt.
red_ball=$("$root/scripts/pictures" redBall)
seeker_up=$("$root/scripts/pictures" team1Up)
seeker_left=$("$root/scripts/pictures" team1Left)
damaged=$("$root/scripts/pictures" team2Left) # the picture the bad-picture checks break

# "play" is a label at 4800,4800 twips = 320,320 px of the start window's client area.
play_x=340 play_y=338

field_coloured() {
  local r g b
  read -r r g b <<<"$1"
  [ $((r - 64)) -le 12 ] && [ $((64 - r)) -le 12 ] && [ $((g - 64)) -le 12 ] &&
    [ $((64 - g)) -le 12 ] && [ "$b" -le 12 ]
}

# The start window of the running game once it is up, has the focus and is painted.
ready_start_window() {
  wait_until 10 has_window "Vantle Demo" || return 1
  local w
  w=$(game_window "Vantle Demo")
  wait_until 3 is_active "$w" || return 1
  window_still "$w"
  echo "$w"
}
# What a window shows has stopped changing (a window of still pictures).
window_still() {
  local gx gy gw gh
  read -r gx gy gw gh < <(geometry "$1")
  wait_still 3 "$gx" "$gy" "$gw" "$gh"
}

# The field window's client area on the screen, and its first paint there.
field_window="" field_shot="" fgx=0 fgy=0
field_origin() { read -r fgx fgy _ _ < <(geometry "$field_window"); }
painted() {
  x import -window root -crop "1x1+$((fgx + 100))+$((fgy + 500))" "$tmp/dot.png" &&
    field_coloured "$(pixel "$tmp/dot.png" 0 0)"
}

keys_focused() { wait_until 3 is_active "$field_window"; }
keys_or_message() { has_message || is_active "$field_window"; }

# Where the seeker's picture is, as a match fraction. The field draws a sprite at its place in
# twips divided by 15, rounded.
seeker_match_at() {
  local file=$1 left=$2 top=$3 picture=$4
  picture_match "$file" $((fgx + (left * 2 + 15) / 30)) $((fgy + (top * 2 + 15) / 30)) \
    "$pictures_dir/$picture"
}

# A catch ends the match: a message, then the results window titled "Vantle" in place of
# the field.
message_window() {
  local w
  for w in $(game_windows Vantle); do
    prop "$w" _NET_WM_WINDOW_TYPE | grep -q DIALOG && { echo "$w"; return 0; }
  done
  return 1
}
has_message() { [ -n "$(message_window)" ]; }
results_window() {
  local w
  for w in $(game_windows Vantle); do
    prop "$w" _NET_WM_WINDOW_TYPE | grep -q DIALOG || { echo "$w"; return 0; }
  done
  return 1
}
has_results() { [ -n "$(results_window)" ]; }

# What the sanitizer build wrote on standard error holds no report of theirs.
no_sanitizer_report() {
  ! grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$artefacts/$run_name.stderr"
}

# A new game up to its first screenshot of the field.
open_field() {
  start_game "$1" "$tmp/prefix" || { detail="the game did not start"; return 1; }
  local start
  start=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  click_in "$start" $play_x $play_y
  wait_until 5 has_window Form1 || { detail="no Form1 window"; return 1; }
  field_window=$(game_window Form1)
  field_origin
  wait_until 2 painted
  field_shot=$(shot "$1-field-first")
}

# The splash's client area against its picture, in a screenshot at "x y width height": sets
# ring_colours (of its one-pixel edge, counted with one colour of the picture's), ring_kept (edge
# pixels that are the picture's) and inner (pixels inside the edge that are not the picture's).
ring_colours=0 ring_kept=0 inner=0
splash_pixels() {
  local file=$1 gx=$2 gy=$3 gw=$4 gh=$5 f
  x convert "$file" -crop "${gw}x${gh}+${gx}+${gy}" +repage "$tmp/splash.png"
  x convert "$root/art/splash.png" -crop "${gw}x${gh}+0+0" +repage "$tmp/picture.png"
  # The ring alone: the inside painted over in one colour of the picture's, on both.
  for f in splash picture; do
    x convert "$tmp/$f.png" -fill 'rgb(64,64,0)' -draw "rectangle 1,1 $((gw - 2)),$((gh - 2))" \
      "$tmp/$f-ring.png"
  done
  ring_colours=$(x convert "$tmp/splash-ring.png" -format '%k' info:)
  for f in splash picture; do
    x convert "$tmp/$f.png" -crop "$((gw - 2))x$((gh - 2))+1+1" +repage "$tmp/$f-inside.png"
  done
  inner=$(x compare -metric AE -fuzz 1% "$tmp/splash-inside.png" "$tmp/picture-inside.png" null: 2>&1)
  ring_kept=$((2 * (gw + gh) - 4 - $(x compare -metric AE -fuzz 1% "$tmp/splash-ring.png" \
    "$tmp/picture-ring.png" null: 2>&1)))
}

# What a user sees of the splash window W on an X screen, whatever the window manager: its client
# area 820x282 in the middle of the screen, no title bar (a frame, if any, as thin on every side),
# and the picture inside a one-pixel edge, the game's own where nothing frames it. Centred to
# within SLACK pixels (default 0), for window managers that place a window themselves. Sets detail
# and splash_problems (empty when all hold).
splash_problems=()
splash_seen() { # W [SLACK]
  local w=$1 slack=${2:-0} gx gy gw gh l r t b file dx dy
  read -r gx gy gw gh < <(geometry "$w")
  read -r l r t b < <(frame_extents "$w")
  wait_still 1 "$gx" "$gy" "$gw" "$gh"
  file=$(shot "splash-$run_name")
  splash_pixels "$file" "$gx" "$gy" "$gw" "$gh"
  detail="${gw}x${gh} at $gx,$gy, frame $l $r $t $b, edge of $((ring_colours - 1)) colour(s)"
  detail+=", $ring_kept edge pixels the picture's, $inner inside not the picture's"
  splash_problems=()
  [ "$gw" -eq 820 ] && [ "$gh" -eq 282 ] || splash_problems+=("not 820x282")
  dx=$((gx - (screen_w - 820) / 2)) dy=$((gy - (screen_h - 282) / 2))
  [ ${dx#-} -le "$slack" ] && [ ${dy#-} -le "$slack" ] || splash_problems+=("not centred")
  [ "$l" -le 3 ] && [ "$r" -eq "$l" ] && [ "$t" -eq "$l" ] && [ "$b" -eq "$l" ] ||
    splash_problems+=("a title bar or a thick frame")
  # Inside a frame of the window manager's the whole client area is the picture; in none, the
  # game's edge is one colour all round.
  if [ "$l" -gt 0 ]; then
    [ "$inner" -eq 0 ] && [ "$ring_kept" -eq $((2 * (gw + gh) - 4)) ] || splash_problems+=("not the picture")
  else
    [ "$ring_colours" -eq 2 ] && [ "$ring_kept" -lt 100 ] && [ "$inner" -eq 0 ] ||
      splash_problems+=("no edge of its own around the picture")
  fi
}

# ------------------------------------------------------------------------------------------
# Matches in play. The computer's seeker finds the glisp within ten seconds in about one match
# of five and ends it before the in-play checks are through. Such a round says nothing about
# them, so it is dropped and the checks are made again in a new game, four matches at most.
# Each case file with such checks lists them as "name|bound|function" entries.

in_play_matches=0 # matches the in-play checks took over the whole run, for its closing lines
# 0 when every check ran and was reported, 3 when a catch came in between.
run_in_play_checks() { # list-name message-test
  local -n checks=$1
  local message_up=$2 entry name limit fn rc text results=()
  in_play_matches=$((in_play_matches + 1))
  for entry in "${checks[@]}"; do
    IFS='|' read -r name limit fn <<<"$entry"
    if [ -n "${run_blocked:-$file_blocked}" ]; then
      report "$name" 1 "not run: ${run_blocked:-$file_blocked}"
      continue
    fi
    measure "$limit" "$fn"
    "$message_up" && return 3
    results+=("$outcome|$name|$detail")
  done
  for entry in "${results[@]}"; do
    IFS='|' read -r rc name text <<<"$entry"
    report "$name" "$rc" "$text"
  done
}
in_play_again() { # status list-name message-test opener run-name
  local in_play=$1 list=$2 message_up=$3 opener=$4 name=$5 matches=1
  while [ "$in_play" -eq 3 ] && [ $matches -lt 4 ]; do
    echo "e2e: a catch ended match $matches before the in-play checks were through; a new game"
    matches=$((matches + 1))
    measure 30 "$opener" "$name$matches"
    if [ $outcome -ne 0 ]; then
      report "a new game for the in-play checks" 1 "$detail"
      return
    fi
    run_in_play_checks "$list" "$message_up"
    in_play=$?
    stop_game
  done
  [ "$in_play" -eq 3 ] && report "the in-play checks" 2 "a catch came first in $matches matches"
}

# ------------------------------------------------------------------------------------------
# The game natively on weston, driven by xdotool through weston's Xvfb. What each window asks
# the compositor for is read from WAYLAND_DEBUG, what weston drew from screenshots.

wl_socket=vantle-e2e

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
wl_configured() { [ "$(wl_window "$1" | awk '{ print $7 }')" != - ]; }

# Where a region of one colour lies on the screen, as "x y width height" of its bounding box.
region_of() {
  x convert "$1" -fuzz 1% -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -format '%@' info: | awk -F'[x+]' '{ print $3, $4, $1, $2 }'
}
# What is drawn over weston's background, the pointer's corner left out.
drawn_region() {
  local px py pw ph
  read -r px py pw ph <<<"$pointer_box"
  x convert "$1" -fill "rgb($wl_background)" -draw "rectangle $px,$py $((px + pw - 1)),$((py + ph - 1))" \
    -fuzz 1% -fill black -opaque "rgb($wl_background)" -format '%@' info: |
    awk -F'[x+]' '{ print $3, $4, $1, $2 }'
}
# The whole output has stopped changing.
screen_still() { wait_still 3 0 0 $screen_w $screen_h; }
# The start window's red is on the screen, at the top-left of the output.
wl_start_drawn() {
  local file gx
  file=$(shot wl-start-drawn) && read -r gx _ _ _ < <(region_of "$file" "192,0,0") &&
    [ -n "$gx" ] && [ "$gx" -lt 20 ]
}

no_x_window() { [ -z "$(game_window)" ]; }
wl_message_up() { has_wl_window Vantle; }
# The last window titled "Vantle": the results have no parent, the closing message is theirs.
wl_results_shown() { [ "$(wl_window Vantle | awk '{ print $5 }')" = - ]; }
wl_thanks_shown() { [ "$(wl_window Vantle | awk '{ print $5 }')" != - ]; }
