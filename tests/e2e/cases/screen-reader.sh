# As a screen reader reads it, over the desktop's accessibility bus in a D-Bus session of its own:
# "play" and "exit" are push buttons, "play" pressed through its action opens the field, whose
# boxes say what they are (atspi_check.py).
check_screen_reader() {
  local said rc
  (cd "$tmp/elsewhere" && PATH=$tmp/prefix/games:$PATH timeout 70 dbus-run-session -- \
    timeout 60 /usr/bin/python3 "$here/atspi_check.py" "$artefacts/atspi.txt" \
    $game_command >"$artefacts/atspi.log" 2>&1)
  rc=$?
  said=$(cat "$artefacts/atspi.txt" 2>/dev/null)
  detail="$(grep -c '^\(start\|field\): ' <<<"$said") controls read (atspi.txt)"
  local problems
  problems=$(grep -v '^\(start\|field\): ' <<<"$said" | tr '\n' ';')
  [ -n "$problems" ] && detail+="; $problems"
  [ -n "$said" ] || detail+="; $(tail -1 "$artefacts/atspi.log")"
  [ $rc -eq 0 ]
}

check "a screen reader finds play and exit as buttons, presses play and reads the field" 75 \
  check_screen_reader
