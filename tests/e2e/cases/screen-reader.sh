# As a screen reader reads it, over the desktop's accessibility bus in a D-Bus session of its own,
# played from the keyboard (atspi_check.py): each window a frame by its title, "play" and "exit"
# push buttons that Tab reaches, the field's score boxes read-only text that takes no focus, a
# goal and the catch's points spoken as notices with the new score. A game may take a few
# matches: one can end before a goal.
check_screen_reader() {
  local said rc
  (cd "$tmp/elsewhere" && PATH=$tmp/prefix/games:$PATH timeout 600 dbus-run-session -- \
    timeout 590 /usr/bin/python3 "$here/atspi_check.py" "$artefacts/atspi.txt" \
    $game_command >"$artefacts/atspi.log" 2>&1)
  rc=$?
  said=$(cat "$artefacts/atspi.txt" 2>/dev/null)
  detail="$(grep -c '^\(start\|field\|results\): ' <<<"$said") lines read (atspi.txt)"
  detail+=", $(grep -c '^game ' <<<"$said") games"
  local problems
  problems=$(grep -v '^\(start\|field\|results\|game\)' <<<"$said" | tr '\n' ';')
  [ -n "$problems" ] && detail+="; $problems"
  [ -n "$said" ] || detail+="; $(tail -1 "$artefacts/atspi.log")"
  [ $rc -eq 0 ]
}

check "a screen reader reads each window, Tabs to play, hears a goal and the catch's points" 600 \
  check_screen_reader
