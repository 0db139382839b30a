# The start window from the keyboard alone, each in a game of its own: it looks as it always did
# until a key is pressed, whatever the mouse does; Tab goes round "play" and "exit", marking the
# focused one, Return on "play" starts the match and Space on "exit" ends the game.

# "play" at 4800,4800 twips and "exit" at 6480,5760 (320,320 and 432,384 px), each in a box
# that holds its text and its focus mark and no part of the other.
play_box=(320 320) exit_box=(432 384) label_w=90 label_h=45

keys_window="" keys_gx=0 keys_gy=0 keys_gw=0 keys_gh=0
# The start window as it opened, the first key not yet pressed.
keys_ready() {
  start_game "$1" "$tmp/prefix" || { detail="the game did not start"; return 1; }
  keys_window=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  read -r keys_gx keys_gy keys_gw keys_gh < <(geometry "$keys_window")
  grab "$keys_gx" "$keys_gy" "$keys_gw" "$keys_gh" "$tmp/keys-before.png"
}
# Pixels that differ between two pictures, in the box "w h x y" of both where one is given.
differing() {
  local a=$1 b=$2
  if [ $# -gt 2 ]; then
    x convert "$1" -crop "$3x$4+$5+$6" +repage "$tmp/keys-a.png"
    x convert "$2" -crop "$3x$4+$5+$6" +repage "$tmp/keys-b.png"
    a=$tmp/keys-a.png b=$tmp/keys-b.png
  fi
  x compare -metric AE "$a" "$b" null: 2>&1
}
keys_now() { grab "$keys_gx" "$keys_gy" "$keys_gw" "$keys_gh" "$tmp/keys-now.png"; }
unchanged() { keys_now && [ "$(differing "$tmp/keys-before.png" "$tmp/keys-now.png")" = 0 ]; }
# The window differs from how it opened, and only in the box of the label at $1 $2.
marked_only() {
  keys_now || return 1
  local all inside
  all=$(differing "$tmp/keys-before.png" "$tmp/keys-now.png")
  inside=$(differing "$tmp/keys-before.png" "$tmp/keys-now.png" $label_w $label_h "$1" "$2")
  detail="$all pixels changed, $inside of them on the label"
  [ "$all" -gt 0 ] && [ "$all" = "$inside" ]
}

check_keys_start_match() {
  keys_ready keys-play || return 1
  # A click on the panel beside "play" and the pointer left over "exit": nothing to see.
  click_in "$keys_window" 410 338
  x xdotool mousemove --sync $((keys_gx + exit_box[0] + 20)) $((keys_gy + exit_box[1] + 15))
  holds_for 1 unchanged ||
    { detail="the mouse changed the start window: $(differing "$tmp/keys-before.png" "$tmp/keys-now.png") pixels"; return 1; }
  x xdotool key Tab
  wait_until 3 marked_only "${exit_box[@]}" || { detail="after Tab, 'exit': $detail"; return 1; }
  cp "$tmp/keys-now.png" "$artefacts/start-exit-focused.png"
  x xdotool key Tab
  wait_until 3 marked_only "${play_box[@]}" || { detail="after Tab again, 'play': $detail"; return 1; }
  cp "$tmp/keys-now.png" "$artefacts/start-play-focused.png"
  x xdotool key Return
  wait_until 5 has_window Form1 || { detail="no Form1 after Return on 'play'"; return 1; }
  detail="unchanged until the first key; the mark on 'exit', then 'play'; Form1 shown"
}

check_keys_exit() {
  keys_ready keys-exit || return 1
  x xdotool key Tab
  wait_until 3 marked_only "${exit_box[@]}" || { detail="after Tab, 'exit': $detail"; return 1; }
  x xdotool key space
  wait_until 5 game_ended || { detail="still running 5 s after Space on 'exit'"; return 1; }
  ended_cleanly
}

check "start window unchanged until a key; Tab to 'play' and Return start the match" 30 \
  check_keys_start_match
stop_game
check "Tab to 'exit' and Space end the game, status 0" 20 check_keys_exit
stop_game
