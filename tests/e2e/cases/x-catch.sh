# The catch and what follows it, in the game x-field.sh played: the user steers the seeker to
# the glisp, a message over the field, the field's scene repainted alike when uncovered, then
# the results window in place of the field and "Click to Continue" ending the game.
requires "field window (Form1) in play" has_window Form1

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

# The user plays for the catch: the seeker sweeps the field until the glisp shows near it, then
# runs to where the glisp's run takes it, from screenshot to screenshot. The seeker is faster than
# the glisp, so a catch, the user's or the opponents', comes within seconds.
check_catch_message() {
  field_origin
  # The opponents' seeker may have caught the glisp already, and its message holds the keyboard.
  wait_until 3 keys_or_message || { detail="Form1 does not have the keyboard"; return 1; }
  steer_to_catch has_message || return 1
  shot catch-message >/dev/null
  detail+="; field still shown: $(has_window Form1 && echo yes || echo no)"
  has_window Form1
}
# The sweep and the run after the glisp, on the field at $fgx,$fgy, until MESSAGE_UP holds.
steer_to_catch() { # MESSAGE_UP
  local message_up=$1 start shots=0 sightings=0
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
    [ "$(left_ms 120)" -gt 0 ] || { detail="no catch in $shots screenshots, the glisp seen in $sightings"; return 1; }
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
  detail="after $((($(now_ms) - start) / 1000)) s, the glisp seen in $sightings of $shots screenshots"
}

# On X the field's figures are drawn by the X server, in a window of the game's over the field:
# Form1's one child, of the field's size. Unmapped and mapped again while the field stands
# still under the message, it repaints the same pixels as the ticks left there.
scene_window() {
  x xwininfo -children -id "$field_window" 2>/dev/null | awk '$1 ~ /^0x/ && /\+0\+0 / { print $1; exit }'
}
# Down to Text1 (11040 twips), whose caret blinks: every figure, the captions' smoothed text and
# the scores. The message lies over the field alike in both screenshots.
scene_changed=""
scene_alike() {
  grab "$1" "$2" "$3" 736 "$tmp/scene-after.png"
  cp "$tmp/scene-after.png" "$artefacts/scene-after.png"
  scene_changed=$(x compare -metric AE "$tmp/scene-before.png" "$tmp/scene-after.png" null: 2>&1)
  [ "$scene_changed" = 0 ]
}
check_scene_repaints() {
  local scene gx gy gw gh
  scene=$(scene_window)
  [ -n "$scene" ] || { detail="no window of the game's over the field"; return 1; }
  read -r gx gy gw gh < <(geometry "$field_window")
  grab "$gx" "$gy" "$gw" 736 "$tmp/scene-before.png"
  cp "$tmp/scene-before.png" "$artefacts/scene-before.png"
  x xdotool windowunmap --sync "$scene" && x xdotool windowmap --sync "$scene"
  wait_until 3 scene_alike "$gx" "$gy" "$gw"
  local rc=$?
  detail="window $scene, $scene_changed pixels changed"
  return $rc
}

check_results() {
  x xdotool key Return
  wait_until 5 has_results || { detail="no results window"; return 1; }
  local w file gx gy gw gh
  w=$(results_window)
  window_still "$w"
  read -r gx gy gw gh < <(geometry "$w")
  file=$(shot results-screen)
  keep_window "$file" "$w" results
  results_win=$w
  # Its red between the scores and the button, and one verdict of three, each in its colour,
  # where they stand (3000 to 7000 twips across, 3600 down).
  local red win lose tie shown=0 fraction
  red=$(fraction_near "$file" $((gx + 20)) $((gy + 220)) 160 160 "192,0,0")
  win=$(fraction_near "$file" $((gx + 200)) $((gy + 240)) 270 59 "255,255,255" 40)
  lose=$(fraction_near "$file" $((gx + 200)) $((gy + 240)) 270 59 "128,0,0" 24)
  tie=$(fraction_near "$file" $((gx + 200)) $((gy + 240)) 270 59 "0,192,192" 24)
  for fraction in "$win" "$lose" "$tie"; do
    at_least "$fraction" 0.03 && shown=$((shown + 1))
  done
  detail="${gw}x${gh}, red $red, verdict colours win $win lose $lose tie $tie"
  detail+=", field shown: $(has_window Form1 && echo yes || echo no)"
  [ "$gw" -ge 650 ] && [ "$gh" -ge 548 ] && no_window Form1 && at_least "$red" 0.95 &&
    [ $shown -eq 1 ]
}

# "Click to Continue" (1935x1095 twips at 3840,5880) thanks the user and ends the game.
check_results_continue() {
  click_in "$results_win" $((3840 / 15 + 60)) $((5880 / 15 + 36))
  wait_until 5 has_message || { detail="no closing message"; return 1; }
  x xdotool key Return
  wait_until 5 game_ended || { detail="still running"; return 1; }
  detail="exit status $(game_status)"
  [ "$(game_status)" = 0 ]
}

check "steering the seeker to the glisp: a catch shows its message over the field" 130 \
  check_catch_message || blocks "no catch's message"
check "the field under the message: drawn by the X server, repainted alike when uncovered" 15 \
  check_scene_repaints
check "results window in place of the field" 10 check_results || blocks "no results window"
check "'Click to Continue' ends the game, status 0" 15 check_results_continue
stop_game
