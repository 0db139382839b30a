# The game's windows, places and pictures as the case files see them, on X and on Wayland;
# sourced by run.sh after the harness. Places on the field are in twips in the game's layout:
# 15 twips to the pixel.

field_rgb="64,64,0"
# Qt's window colour, the message box's ground.
box_ground="239,239,239"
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

# Two boxes' middles ("x y w h" each) at most $3 pixels apart on each axis: a frame's title bar
# shifts a client by less.
centred_on() {
  local ax ay aw ah bx by bw bh
  read -r ax ay aw ah <<<"$1"
  read -r bx by bw bh <<<"$2"
  local dx=$((2 * ax + aw - 2 * bx - bw)) dy=$((2 * ay + ah - 2 * by - bh)) most=$((2 * $3))
  [ ${dx#-} -le $most ] && [ ${dy#-} -le $most ]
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

# A new game up to its first screenshot of the field; the installed one unless PREFIX says.
open_field() { # NAME [PREFIX]
  start_game "$1" "${2:-$tmp/prefix}" || { detail="the game did not start"; return 1; }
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
# The catch, steered by the user, on X or natively (x-catch.sh, x-desktops.sh, the compositors'
# cases).

# The glisp as a screenshot shows it: the colour most of its picture is painted in, and the
# middle of that colour's pixels in the picture, in half pixels.
glisp_picture=$root/art/$("$root/scripts/pictures" goldBall)
glisp_colour=$(x convert "$glisp_picture" -format '%c' histogram:info: |
  awk '$2 ~ /,255\)$/ { print $1, $2 }' | sort -rn | head -1 | sed 's/.*(\([0-9]*,[0-9]*,[0-9]*\),.*/\1/')
# "width height left top" of a colour's pixels in an image read by convert, "0 0 ..." for none.
colour_box() {
  local box
  box=$(x convert "$@" -fill black -fuzz 2% +opaque "rgb($glisp_colour)" -format '%@' info: 2>/dev/null)
  echo "${box//[x+]/ }"
}
read -r glisp_w glisp_h glisp_x glisp_y < <(colour_box "$glisp_picture" -background black -alpha remove)
glisp_mid_x=$((2 * glisp_x + glisp_w)) glisp_mid_y=$((2 * glisp_y + glisp_h))

# The user's seeker's place, in twips, as the keys sent since it was pressed into a corner put it.
steered_left=0 steered_top=0
# Up to $3 arrow keys that bring the seeker towards Left $1, Top $2, held in its box (Left 0 to
# 13560, Top 0 to 8760), 70 twips each.
steer_towards() {
  local left=$1 top=$2 most=$3 keys=()
  [ "$left" -lt 0 ] && left=0
  [ "$left" -gt 13560 ] && left=13560
  [ "$top" -lt 0 ] && top=0
  [ "$top" -gt 8760 ] && top=8760
  while [ ${#keys[@]} -lt "$most" ]; do
    if [ $((left - steered_left)) -ge 70 ]; then
      keys+=(Right) steered_left=$((steered_left + 70))
    elif [ $((steered_left - left)) -ge 70 ]; then
      keys+=(Left) steered_left=$((steered_left - 70))
    fi
    if [ $((top - steered_top)) -ge 70 ]; then
      keys+=(Down) steered_top=$((steered_top + 70))
    elif [ $((steered_top - top)) -ge 70 ]; then
      keys+=(Up) steered_top=$((steered_top - 70))
    else
      [ $((left - steered_left)) -lt 70 ] && [ $((steered_left - left)) -lt 70 ] && break
    fi
  done
  [ ${#keys[@]} -eq 0 ] || x xdotool key --delay 2 "${keys[@]}"
  [ ${#keys[@]} -lt "$most" ]
}

# The user plays for the catch: the seeker sweeps the field (its client area at fgx, fgy, with
# the keyboard) until the glisp shows near it, then runs to where the glisp's run takes it, from
# screenshot to screenshot, until MESSAGE-TEST holds, for at most SECS (120). The seeker is
# faster than the glisp, so a catch, the user's or the opponents', comes within seconds.
steer_to_catch() { # MESSAGE-TEST [SECS]
  local message_up=$1 most=${2:-120} start shots=0 sightings=0
  start=$(now_ms)
  # Into the top-left corner of its box first, so every later place is known.
  x xdotool key --delay 1 $(printf 'Up %.0s' $(seq $((8760 / 70 + 1)))) \
    $(printf 'Left %.0s' $(seq $((13560 / 70 + 1))))
  steered_left=0 steered_top=0
  # Rows 3760 twips apart, along each of which the seeker sees the glisp 1240 above it to 2500
  # below it, and from 1380 left to 1500 right of it.
  local sweep=(1380,1240 12900,1240 12900,5000 1380,5000 1380,8760 12900,8760 12900,5000 1380,5000)
  local next=0 seen_ms=0 seen_left=0 seen_top=0 w h bx by now left top dl dt
  while ! "$message_up"; do
    [ "$(left_ms "$most")" -gt 0 ] || { detail="no catch in $shots screenshots, the glisp seen in $sightings"; return 1; }
    now=$(now_ms)
    read -r w h bx by < <(colour_box x:root -crop "1040x760+$fgx+$fgy" +repage)
    shots=$((shots + 1))
    if [ "$w" -gt 0 ]; then
      sightings=$((sightings + 1))
      # Its place in twips, and its run's direction from the last sighting a moment before:
      # 150 twips a tick along each axis it moves on.
      left=$(((2 * bx + w - glisp_mid_x) * 15 / 2)) top=$(((2 * by + h - glisp_mid_y) * 15 / 2))
      dl=0 dt=0
      if [ $((now - seen_ms)) -lt 500 ]; then
        local half=$((150 * (now - seen_ms) / 50 / 2))
        [ $((left - seen_left)) -gt $half ] && dl=1
        [ $((seen_left - left)) -gt $half ] && dl=-1
        [ $((top - seen_top)) -gt $half ] && dt=1
        [ $((seen_top - top)) -gt $half ] && dt=-1
      fi
      seen_ms=$now seen_left=$left seen_top=$top
      # Where it will be once the keys are in, 200 ms on, held where the catch window (from 100
      # above to 400 below the seeker, from 100 left to 400 right of it) has it in its middle.
      steer_towards $((left + dl * 600 - 150)) $((top + dt * 600 - 150)) 40
    elif [ $((now - seen_ms)) -lt 600 ]; then
      # Hidden for a moment behind a figure in front of it: on to where it was.
      steer_towards $((seen_left - 150)) $((seen_top - 150)) 20
    else
      steer_towards "${sweep[next]%,*}" "${sweep[next]#*,}" 14 && next=$(((next + 1) % ${#sweep[@]}))
    fi
  done
  shot "$run_name-catch-message" >/dev/null
  detail="after $((($(now_ms) - start) / 1000)) s, the glisp seen in $sightings of $shots screenshots"
}
# The catch on X, Form1 still shown under its message.
check_catch_message() {
  field_origin
  # The opponents' seeker may have caught the glisp already, and its message holds the keyboard.
  wait_until 3 keys_or_message || { detail="Form1 does not have the keyboard"; return 1; }
  steer_to_catch has_message || return 1
  detail+="; field still shown: $(has_window Form1 && echo yes || echo no)"
  has_window Form1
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

# Where a region of one colour lies on the screen, as "x y width height" of its bounding box. A
# black border first, so that what is trimmed away is never the colour, whatever the corners show.
region_of() {
  x convert "$1" -fuzz 1% -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -bordercolor black -border 1 -format '%@' info: | awk -F'[x+]' '{ print $3 - 1, $4 - 1, $1, $2 }'
}
# What is drawn over weston's background (or BACKGROUND), the pointer's corner left out.
drawn_region() { # FILE [BACKGROUND]
  local px py pw ph background=${2:-$wl_background}
  read -r px py pw ph <<<"$pointer_box"
  x convert "$1" -fill "rgb($background)" -draw "rectangle $px,$py $((px + pw - 1)),$((py + ph - 1))" \
    -fuzz 1% -fill black -opaque "rgb($background)" -format '%@' info: |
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

# ------------------------------------------------------------------------------------------
# A whole match on an X window manager other than openbox, as x-desktops.sh and kwin.sh play it:
# the splash, the catch's message over the field, the results in the middle of the screen and
# the close. The results' button is x-catch.sh's.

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

# The checks on one window manager, from its command line, on the bare X screen it leaves bare.
play_on_x_wm() { # "NAME VERSION" COMMAND...
  local wm=$1
  shift
  local name=${wm%% *}
  check "$wm: takes over the bare X screen" 30 start_other_wm "$name" "$@" || return
  check "$wm: the splash 820x282 centred, no title bar, the picture in an edge" 20 \
    check_desktop_splash "$name"
  check "$wm: the catch's message over the field, its text and its button shown" 140 \
    check_desktop_message &&
    check "$wm: the results window in the middle of the screen" 10 check_desktop_results &&
    check "$wm: 'Click to Continue' ends the game, status 0" 15 check_results_continue
  stop_game
  check "$wm: stopped, the X screen bare" 10 stop_wm
}

# ------------------------------------------------------------------------------------------
# A match natively on a Wayland compositor other than weston, nested in the Xvfb, as kwin.sh and
# wl-desktops.sh's mutter play it: the game as the user (start_user_game, wl-desktops.sh's), what
# it asked for from WAYLAND_DEBUG, what the compositor showed from screenshots of its output.

# What is drawn over the output's background, as "x y w h" of its bounding box.
drawn_box() { x convert "$1" -format '%@' info: | awk -F'[x+]' '{ print $3, $4, $1, $2 }'; }

# The game natively on the compositor of $user_socket, up to its splash's toplevel.
start_wl_desktop_game() { # NAME
  start_user_game "$1" "WAYLAND_DISPLAY=$user_socket WAYLAND_DEBUG=1" ||
    { detail="the game did not start"; return 1; }
  wait_until 15 has_wl_window vantle || { detail="no splash toplevel in WAYLAND_DEBUG"; return 1; }
}
# The splash alone on the output: 820x282 with nothing above it (no title bar), the picture in
# the game's own edge, in the middle of the output to within SLACK pixels.
check_wl_desktop_splash() { # NAME SLACK
  start_wl_desktop_game "$1" || return 1
  wait_still 3 0 0 $screen_w $screen_h
  local file gx gy gw gh dx dy
  file=$(shot "$1-splash")
  read -r gx gy gw gh < <(drawn_box "$file")
  splash_pixels "$file" "$gx" "$gy" "$gw" "$gh"
  dx=$((gx - (screen_w - 820) / 2)) dy=$((gy - (screen_h - 282) / 2))
  detail="drawn ${gw}x${gh} at $gx,$gy, edge of $((ring_colours - 1)) colour(s), $inner pixels"
  detail+=" inside not the picture's"
  [ "$gw" -eq 820 ] && [ "$gh" -eq 282 ] && [ "$ring_colours" -eq 2 ] && [ "$inner" -eq 0 ] &&
    [ ${dx#-} -le "$2" ] && [ ${dy#-} -le "$2" ]
}

# The start window's red client area on the screen ("x y w h"), once it is drawn maximized.
wl_start_box=""
wl_start_red() {
  local box
  read -r -a box < <(region_of "$(shot "$run_name-start")" "192,0,0" 2>/dev/null)
  # Inside a frame of the compositor's or Qt's own, a few pixels thick at the sides and bottom.
  [ ${#box[@]} -eq 4 ] && [ "${box[2]}" -ge $((screen_w - 16)) ] &&
    [ $((box[1] + box[3])) -ge $((screen_h - 8)) ] && wl_start_box="${box[*]}"
}
# From the start window to the catch's message, by the user's steering: a dialog of Form1, its
# light ground the size it asked for, its text and its button drawn dark on it, over the field.
check_wl_desktop_message() {
  wait_until 10 wl_start_red || { detail="no start window drawn"; return 1; }
  read -r fgx fgy _ _ <<<"$wl_start_box"
  # The pointer comes from outside the window, as a compositor gives a new window the pointer
  # on a motion; a click the compositor passes on before the window takes it is clicked again.
  play_clicked() {
    x xdotool mousemove --sync 0 $((screen_h - 1)) \
      mousemove --sync $((fgx + play_x)) $((fgy + play_y)) click 1
    has_wl_window Form1 && wait_until 1 painted
  }
  wait_until 8 play_clicked || { detail="no field drawn after 'play'"; return 1; }
  steer_to_catch wl_message_up || return 1
  local form1 parent geom file bx by bw bh dark
  form1=$(wl_window Form1 | awk '{ print $1 }')
  read -r _ _ _ geom parent _ < <(wl_window Vantle)
  # The box's light ground (box_ground) inside its one-pixel edge: of the patches of that colour
  # on the screen (title bars and the field's score boxes have some too), the one of the box's
  # size less the edge.
  wait_still 3 0 0 $screen_w $screen_h
  file=$(shot "$run_name-message")
  read -r bw bh bx by < <(x convert "$file" -fuzz 1% -fill black +opaque "rgb($box_ground)" \
    -fill white -opaque "rgb($box_ground)" -define connected-components:verbose=true \
    -connected-components 8 null: | awk -v w="${geom%x*}" -v h="${geom#*x}" '
      { split($2, box, /[x+]/) } box[1] == w - 2 && box[2] == h - 2 { print box[1], box[2], box[3], box[4]; exit }')
  [ -n "$bx" ] || { detail+="; no patch of the message's size, its window geometry $geom"; return 1; }
  dark=$(fraction_near "$file" "$bx" "$by" "$bw" "$bh" "0,0,0" 60)
  detail+="; message ${bw}x${bh} at $bx,$by (its window geometry $geom), dark $dark"
  detail+="; field ${wl_start_box// /,}; set_parent to $parent (Form1 $form1)"
  [ "$parent" = "$form1" ] && at_least "$dark" 0.01 && over_field "$bx $by $bw $bh" "$wl_start_box"
}
# A box inside the field and across its middle to within 40 pixels: KWin centres a dialog over
# its parent, mutter puts it a third of the way down.
over_field() { # BOX FIELD, "x y w h" each
  local ax ay aw ah bx by bw bh dx
  read -r ax ay aw ah <<<"$1"
  read -r bx by bw bh <<<"$2"
  dx=$((2 * ax + aw - 2 * bx - bw))
  [ "$ax" -ge "$bx" ] && [ "$ay" -ge "$by" ] && [ $((ax + aw)) -le $((bx + bw)) ] &&
    [ $((ay + ah)) -le $((by + bh)) ] && [ ${dx#-} -le 80 ]
}

play_wl_desktop_to_message() { start_wl_desktop_game "$1" && check_wl_desktop_message; }

# Return, then the results window in the middle of the output; its "Click to Continue" thanks the
# user, and Return ends the game with status 0.
check_wl_desktop_results() {
  x xdotool key Return
  wait_until 5 wl_results_shown || { detail="no results window"; return 1; }
  wait_still 3 0 0 $screen_w $screen_h
  local gx gy gw gh
  read -r gx gy gw gh < <(region_of "$(shot "$run_name-results")" "192,0,0")
  detail="results ${gw}x${gh} at $gx,$gy"
  x xdotool mousemove --sync $((gx + 316)) $((gy + 428)) click 1
  wait_until 5 wl_thanks_shown || { detail+="; no closing message"; return 1; }
  wait_still 3 0 0 $screen_w $screen_h
  x xdotool key Return
  wait_until 5 game_ended || { detail+="; still running"; return 1; }
  detail+="; exit status $(game_status)"
  [ "$(game_status)" = 0 ] && centred_on "$gx $gy $gw $gh" "0 0 $screen_w $screen_h" 40
}
# Return closes the message; the results window comes, and its "Click to Continue" (316,428 of
# its client area) thanks the user and ends the game with status 0.
check_wl_results() {
  x xdotool key Return
  wait_until 5 wl_results_shown || { detail="no results window"; return 1; }
  screen_still
  local file gx gy gw gh
  file=$(shot wl-results)
  read -r gx gy gw gh < <(region_of "$file" "192,0,0")
  wl_click $((gx + 316)) $((gy + 428))
  wait_until 5 wl_thanks_shown || { detail="no closing message"; return 1; }
  screen_still
  x xdotool key Return
  wait_until 5 game_ended || { detail="still running"; return 1; }
  detail="results ${gw}x${gh} at $gx,$gy; exit status $(game_status)"
  [ "$(game_status)" = 0 ]
}
