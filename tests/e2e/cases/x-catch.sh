# The catch and what follows it, in the game x-field.sh played: the user steers the seeker to
# the glisp, a message over the field, the field's scene repainted alike when uncovered, then
# the results window in place of the field and "Click to Continue" ending the game.
requires "field window (Form1) in play" has_window Form1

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
