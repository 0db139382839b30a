# The field natively on weston, in the game wl-start.sh opened: the arrow keys, Text1 and no
# on-screen keyboard while the match is in play, then the catch's message and the results. A
# catch before the in-play checks are through sends them to a new game (wl-in-play-again.sh).
requires "Form1 on weston" has_wl_window Form1

now=0 old=0
wl_seeker_at() { # name left top
  local file
  file=$(shot "$1")
  now=$(seeker_match_at "$file" "$2" "$3" "$seeker_up")
  at_least "$now" 0.9
}

# Arrow keys through weston move the seeker: the first Up a step and into its box (Left 13560),
# three more 210 twips up; nothing of it is left where it stood.
check_wl_keys() {
  local first three left
  x xdotool key Up
  wait_until 3 wl_seeker_at wl-key-first 13560 7370
  first=$now
  x xdotool key --delay 80 Up Up Up
  wait_until 3 wl_seeker_at wl-key-three 13560 7160
  three=$now
  left=$(seeker_match_at "$artefacts/wl-key-three.png" 14640 7440 "$seeker_up")
  detail="after one Up at 13560,7370: $first; after three more at 13560,7160: $three; still"
  detail+=" at its first place, 14640,7440: $left"
  at_least "$first" 0.9 && at_least "$three" 0.9 && below "$left" 0.5
}

# Text1 (3960,11040 twips, 1815x285) on the screen follows the box: its caret blinks (the box's
# pixels take a second form within 1.5 s), and three letters typed into it change a glyph's
# worth of its pixels each.
text1_pixels() { grab $((fgx + 3960 / 15)) $((fgy + 11040 / 15)) 121 19 "$1"; }
text1_blinked() {
  text1_pixels "$tmp/text1-now.png"
  ! cmp -s <(x convert "$tmp/text1-first.png" rgb:-) <(x convert "$tmp/text1-now.png" rgb:-)
}
text1_changed=0
text1_typed() {
  text1_pixels "$artefacts/wl-text1-typed.png"
  text1_changed=$(x compare -metric AE "$tmp/text1-before.png" "$artefacts/wl-text1-typed.png" null: 2>&1)
  [ "${text1_changed%% *}" -ge 60 ]
}
check_wl_text1() {
  local forms=1
  text1_pixels "$tmp/text1-first.png"
  wait_until 1.5 text1_blinked && forms=2
  text1_pixels "$tmp/text1-before.png"
  x xdotool key --delay 80 x y z
  wait_until 3 text1_typed
  detail="Text1's pixels in $forms form(s) over 1.5 s; $text1_changed changed by typing 'xyz'"
  [ "$forms" -ge 2 ] && [ "${text1_changed%% *}" -ge 60 ]
}

# No on-screen keyboard after the keys and a click into Text1: the game asked for no input panel
# (text-input's show_input_panel, or enable where that starts one), and the bottom of the screen,
# where weston's keyboard comes up, is still the field. A keyboard not coming has no sign to
# wait for: neither may show for half a second after the click and the key.
input_panel_requests() {
  grep -cE -- '-> zwp_text_input_v[0-9]+@[0-9]+\.(show_input_panel|enable)\(' \
    "$artefacts/$run_name.stderr"
}
no_keyboard() {
  local file
  file=$(shot wl-no-keyboard)
  [ "$(input_panel_requests)" -eq 0 ] &&
    at_least "$(fraction_near "$file" 300 880 680 120 "$field_rgb" 6)" 0.8
}
check_wl_no_keyboard() {
  wl_click $((fgx + 324)) $((fgy + 745))
  x xdotool key Down
  holds_for 0.5 no_keyboard
  local rc=$? field
  field=$(fraction_near "$artefacts/wl-no-keyboard.png" 300 880 680 120 "$field_rgb" 6)
  detail="$(input_panel_requests) input panel requests; the field's colour where the keyboard"
  detail+=" would be: $field"
  return $rc
}

wl_in_play_checks=(
  "Wayland: arrow keys move the seeker|10|check_wl_keys"
  "Wayland: Text1 shows its caret's blink and what is typed into it|10|check_wl_text1"
  "Wayland: no on-screen keyboard after keys and a click into Text1|10|check_wl_no_keyboard"
)

# The catch's message: a dialog of Form1, of its own size alone (so no frame of Qt's with its
# minimize and maximize buttons), fixed; Return, then the results window. Here the computer's
# seeker makes the catch, most often within a minute, but 139 to 219 s in four of fifteen
# runs: the bound leaves room for the long tail.
check_wl_catch_message() {
  local form1 start
  form1=$(wl_window Form1 | awk '{ print $1 }')
  start=$(now_ms)
  if ! wait_until 480 has_wl_window Vantle; then
    detail="no catch within $((($(now_ms) - start) / 1000)) s"
    return 2
  fi
  screen_still
  shot wl-catch-message >/dev/null
  local min max geom parent
  read -r _ min max geom parent _ < <(wl_window Vantle)
  detail="after $((($(now_ms) - start) / 1000)) s: parent toplevel $parent (Form1 $form1), min $min,"
  detail+=" max $max, window geometry $geom"
  [ "$parent" = "$form1" ] && [ "$min" = "$max" ] && [ "$geom" = "$min" ]
}

run_in_play_checks wl_in_play_checks wl_message_up
wl_in_play=$?
check "Wayland: the catch's message is a fixed dialog of Form1 without Qt's frame" 490 \
  check_wl_catch_message || blocks "no catch's message on weston"
check "Wayland: results, 'Click to Continue' ends the game, status 0" 20 check_wl_results
stop_game
