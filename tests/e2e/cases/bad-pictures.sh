# A copy of the install whose $damaged is damaged by $2 (a shell command run on it); the message
# on standard error names the file, and the folders it looked in (the program's own, then the
# installed one) when $3 is "folder". The field never opens.
check_bad_picture() {
  local name=$1 damage=$2 names=${3:-}
  rm -rf "$tmp/$name"
  cp -a "$tmp/prefix" "$tmp/$name"
  local copy_dir=$tmp/$name${pictures_dir#"$tmp/prefix"}
  (cd "$copy_dir" && eval "$damage") || { detail="could not damage the picture"; return 1; }
  start_game "$name" "$tmp/$name" || { detail="the game did not start"; return 1; }
  local start
  start=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  click_in "$start" $play_x $play_y
  local field_seen=no
  field_or_message() {
    has_window Form1 && field_seen=yes
    [ $field_seen = yes ] || has_message
  }
  wait_until 5 field_or_message || { detail="no message box within 5 s"; return 1; }
  shot "$name-message" >/dev/null
  if [ $field_seen = yes ]; then
    detail="the field opened with the damaged picture; stderr: $(tr '\n' ' ' <"$artefacts/$name.stderr")"
    return 1
  fi
  x xdotool key Return
  ended() {
    has_window Form1 && field_seen=yes
    game_ended
  }
  wait_until 5 ended || { detail="still running after the message"; return 1; }
  [ $field_seen = yes ] && { detail="the field opened after the message"; return 1; }
  local said
  said=$(tr '\n' ' ' <"$artefacts/$name.stderr")
  detail="exit status $(game_status), stderr: $said"
  [ "$(game_status)" != 0 ] && grep -qF "$damaged" <<<"$said" &&
    { [ "$names" != folder ] || grep -qF "not found in $tmp/$name/games or $copy_dir" <<<"$said"; }
}

check "missing $damaged: message naming both folders, exit non-zero, no field" 30 \
  check_bad_picture missing 'rm "$damaged"' folder
stop_game
check "emptied $damaged: message, exit non-zero, no field" 30 \
  check_bad_picture emptied ': >"$damaged"'
stop_game
# Cut where a copy broken off halfway would end: the header and part of the picture remain.
check "$damaged cut to half its length: message, exit non-zero, no field" 30 \
  check_bad_picture cut 'head -c $(($(stat -c %s "$damaged") / 2)) "$damaged" >part && mv part "$damaged"'
stop_game
