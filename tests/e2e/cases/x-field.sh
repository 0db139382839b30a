# The field of the game x-start-window.sh opened, in play: the user's seeker under the arrow
# keys, the pombel on its spot, then the field's drawing in the first screenshot, which holds
# still while the match runs on. A catch before the in-play checks are through sends them to a
# new game (x-catch.sh).
requires "field window (Form1) in play" has_window Form1
field_window=$(game_window Form1)

# The seeker's picture has reached a place, and left another: one screenshot after another
# until both hold, the last one's figures in `now` and `old`.
now=0 old=0
seeker_moved() { # name left top picture old-left old-top
  local file
  file=$(shot "$1")
  now=$(seeker_match_at "$file" "$2" "$3" "$4")
  old=$(seeker_match_at "$file" "$5" "$6" "$4")
  at_least "$now" 0.9 && below "$old" 0.5
}

# The user's seeker: its up picture, 30x106 at 14640,7440 twips = 976,496 px.
check_seeker_start() {
  field_origin
  local match
  match=$(picture_match "$field_shot" $((fgx + 976)) $((fgy + 496)) "$pictures_dir/$seeker_up")
  detail="up picture match $match"
  at_least "$match" 0.9
}

seeker_top=7440
check_first_key() {
  field_origin
  keys_focused || { detail="Form1 does not have the keyboard"; return 1; }
  x xdotool key Up
  seeker_top=$((7440 - 70))
  # The first step also holds the seeker inside its box: Left 14640 becomes 13560.
  wait_until 3 seeker_moved key-first 13560 $seeker_top "$seeker_up" 14640 7440
  local rc=$?
  detail="at 13560,$seeker_top: $now, at the start place: $old"
  return $rc
}

check_three_keys() {
  field_origin
  x xdotool key --delay 80 Up Up Up
  wait_until 3 seeker_moved key-three 13560 $((seeker_top - 210)) "$seeker_up" 13560 $seeker_top
  local rc=$?
  detail="210 twips up: $now, where it was: $old"
  seeker_top=$((seeker_top - 210))
  return $rc
}

check_left_key() {
  field_origin
  x xdotool key Left
  wait_until 3 seeker_moved key-left $((13560 - 70)) $seeker_top "$seeker_left" 13560 $seeker_top
  local rc=$?
  detail="left picture 70 twips left: $now"
  # Up again, and its step on the screen, before the held key counts steps from there.
  x xdotool key Up
  wait_until 3 seeker_moved key-left-up $((13560 - 70)) $((seeker_top - 70)) "$seeker_up" \
    $((13560 - 70)) $seeker_top
  return $rc
}

# Held down, the key repeats, and each repeat is one more step. It is held until the seeker has
# left its first three step places (the X server's repeat has begun), then let go; the seeker
# is then looked for a whole number of steps on, all the way up its column.
held_left=13490
seeker_y() { echo $(((($1) * 2 + 15) / 30)); } # a top in twips, as the field draws it
# The seeker's box from two steps on down to its place, in one small capture: none of the three
# places holds its picture.
left_first_steps() { # top
  local y2 s
  y2=$(seeker_y "$1 - 140")
  grab $((fgx + $(seeker_y $held_left))) $((fgy + y2)) 30 $(($(seeker_y "$1") - y2 + 106)) \
    "$tmp/held-near.png"
  for s in 0 1 2; do
    below "$(picture_match "$tmp/held-near.png" 0 $(($(seeker_y "$1 - 70 * s") - y2)) \
      "$pictures_dir/$seeker_up")" 0.5 || return 1
  done
}
check_held_key() {
  field_origin
  local top=$((seeker_top - 70)) steps best=0 best_steps=0 match file cx cw=40 ch
  x xdotool keydown Up
  wait_until 5 left_first_steps $top
  x xdotool keyup Up
  # The column the seeker runs up, once the last repeat is painted there (a chaser crossing it
  # may keep it moving: then on after the limit).
  cx=$((fgx + held_left / 15 - 5)) ch=$((top / 15 + 120))
  wait_still 2 $cx "$fgy" $cw $ch
  file=$(shot key-held)
  x convert "$file" -crop "${cw}x$ch+$cx+$fgy" +repage "$tmp/column.png"
  for ((steps = 0; top - 70 * steps >= 0; steps++)); do
    match=$(picture_match "$tmp/column.png" 5 "$(seeker_y "$top - 70 * steps")" "$pictures_dir/$seeker_up")
    if below "$best" "$match"; then
      best=$match
      best_steps=$steps
    fi
    at_least "$best" 0.99 && break
  done
  detail="$best_steps steps of 70 twips (match $best)"
  seeker_top=$((top - 70 * best_steps))
  [ $best_steps -ge 3 ] && at_least "$best" 0.9
}

# The pombel (36x36 at 7560,5040 twips = 504,336 px) sits on the centre spot at the start and
# after every goal. The chasers reach it within a second and stand over it, so most but not
# all of it must show, in the first screenshot or in one taken later after a goal.
check_pombel() {
  field_origin
  local file match tries=0 best=0 best_file=""
  file=$field_shot
  while :; do
    match=$(picture_match "$file" $((fgx + 504)) $((fgy + 336)) "$root/art/$red_ball")
    tries=$((tries + 1))
    if below "$best" "$match"; then
      best=$match
      best_file=$file
    fi
    at_least "$match" 0.6 && break
    [ "$(left_ms 20)" -le 500 ] && break
    has_message && break
    file=$(shot "pombel-$tries")
  done
  detail="best match $best in $tries screenshots"
  at_least "$best" 0.6 || return 1
  # Part of it may be hidden, so the place is told by no shifted place matching as well.
  local dx dy shifted
  for dx in -1 0 1; do
    for dy in -1 0 1; do
      [ $dx -eq 0 ] && [ $dy -eq 0 ] && continue
      shifted=$(picture_match "$best_file" $((fgx + 504 + dx)) $((fgy + 336 + dy)) "$root/art/$red_ball")
      below "$shifted" "$best" || { detail+=", as good 1 px off ($dx,$dy): $shifted"; return 1; }
    done
  done
}

# The field in play as the docs show it, once the match has moved on from its first paint.
field_moved_on() {
  x convert "$(shot field-play-screen)" -crop "1033x736+$fgx+$fgy" +repage "$tmp/now.png" &&
    x convert "$field_shot" -crop "1033x736+$fgx+$fgy" +repage "$tmp/first.png" &&
    [ "$(x compare -metric AE "$tmp/now.png" "$tmp/first.png" null: 2>&1)" != 0 ]
}
check_field_in_play() {
  field_origin
  wait_until 3 field_moved_on || { detail="the field stands as first painted"; return 1; }
  keep_window "$artefacts/field-play-screen.png" "$field_window" field
  has_window Form1 && ! game_ended
}

x_in_play_checks=(
  "the user's seeker in its up picture at 976,496 px|10|check_seeker_start"
  "first arrow key: one step, held to Left 13560|10|check_first_key"
  "three Up presses: 210 twips up|10|check_three_keys"
  "Left press: left picture, 70 twips left|10|check_left_key"
  "held Up key repeats, one step each|15|check_held_key"
  "pombel on the centre spot|25|check_pombel"
  "the field in play|10|check_field_in_play"
)

check_field_colour() {
  field_origin
  local a b c
  # Three patches no figure starts on; a wandering ball may cross one.
  a=$(fraction_near "$field_shot" $((fgx + 20)) $((fgy + 400)) 180 240 "$field_rgb" 6)
  b=$(fraction_near "$field_shot" $((fgx + 700)) $((fgy + 380)) 180 240 "$field_rgb" 6)
  c=$(fraction_near "$field_shot" $((fgx + 1040)) $((fgy + 100)) 200 600 "$field_rgb" 6)
  detail="$a, $b, $c of three patches"
  at_least "$a" 0.85 && at_least "$b" 0.85 && at_least "$c" 0.85
}

# The centre ring: Shape2, a disc of the window colour 2175 twips across at 6720,4245, under
# Shape3, a field-coloured disc 1935 across at 6840,4320: a ring about 8 px wide, radius ~68 px.
check_centre_ring() {
  field_origin
  local cx=7807 cy=5332 angle ok=0 bad=""
  for angle in 30 60 120 150 210 240 300 330; do
    local ring outside inside
    read -r ring outside inside < <(awk -v a="$angle" -v cx=$cx -v cy=$cy 'BEGIN {
      r = a * 3.14159265 / 180
      for (i = 0; i < 3; i++) {
        d = (i == 0) ? 1030 : (i == 1) ? 1200 : 880
        printf "%d,%d ", int((cx + d * cos(r)) / 15), int((cy - d * sin(r)) / 15)
      }
    }')
    local p_ring p_out p_in
    p_ring=$(pixel "$field_shot" $((fgx + ${ring%,*})) $((fgy + ${ring#*,})))
    p_out=$(pixel "$field_shot" $((fgx + ${outside%,*})) $((fgy + ${outside#*,})))
    p_in=$(pixel "$field_shot" $((fgx + ${inside%,*})) $((fgy + ${inside#*,})))
    if whitish "$p_ring" && field_coloured "$p_out" && field_coloured "$p_in"; then
      ok=$((ok + 1))
    else
      bad+=" ${angle}°: ring $p_ring, out $p_out, in $p_in;"
    fi
  done
  detail="$ok of 8 places$bad"
  # A figure may stand on one or two of the places.
  [ $ok -ge 6 ]
}

# The halfway bar: Top 5280, 135 twips (9 px) high, 0 to 15495 twips across.
check_halfway_bar() {
  field_origin
  local left right above below end beyond
  left=$(fraction_near "$field_shot" $((fgx + 0)) $((fgy + 352)) 440 9 "255,255,255" 40)
  right=$(fraction_near "$field_shot" $((fgx + 600)) $((fgy + 352)) 433 9 "255,255,255" 40)
  # The two rows either side of rows 352 to 360 are the field's, so the bar is 9 px high.
  above=$(fraction_near "$field_shot" $((fgx + 0)) $((fgy + 350)) 1033 2 "$field_rgb" 6)
  below=$(fraction_near "$field_shot" $((fgx + 0)) $((fgy + 361)) 1033 2 "$field_rgb" 6)
  end=$(pixel "$field_shot" $((fgx + 1030)) $((fgy + 356)))
  beyond=$(pixel "$field_shot" $((fgx + 1040)) $((fgy + 356)))
  detail="bar $left / $right, rows above $above below $below, x=1030 $end, x=1040 $beyond"
  at_least "$left" 0.9 && at_least "$right" 0.9 && at_least "$above" 0.8 &&
    at_least "$below" 0.8 && whitish "$end" && field_coloured "$beyond"
}

run_in_play_checks x_in_play_checks has_message
x_in_play=$?
check "field colour RGB 64,64,0" 10 check_field_colour
check "centre ring" 10 check_centre_ring
check "halfway bar" 10 check_halfway_bar
