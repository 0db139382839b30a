# Installed as a Debian game: the program in games/ of the prefix, the figures' pictures in
# share/games/vantle, where the program finds them from its own folder. Every later case runs
# the game from this prefix.
check_install() {
  rm -rf "$tmp/prefix"
  if ! timeout 60 cmake --install "$build" --prefix "$tmp/prefix" >"$artefacts/install.log" 2>&1; then
    detail="cmake --install failed, see install.log"
    return 1
  fi
  local missing=() f entries
  for f in games/vantle bin/vantle-sim; do
    [ -e "$tmp/prefix/$f" ] || missing+=("$f")
  done
  # The game's one desktop entry, named by its application id.
  entries=("$tmp/prefix/share/applications/"*.desktop)
  [ ${#entries[@]} -eq 1 ] && [ -e "${entries[0]}" ] || missing+=("share/applications/*.desktop")
  for f in $("$root/scripts/pictures" beside); do
    [ -e "$tmp/prefix/share/games/vantle/$f" ] || missing+=("share/games/vantle/$f")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    detail="missing after install: ${missing[*]} (is packaging/ added to the root CMakeLists.txt?)"
    return 1
  fi
  pictures_dir=$tmp/prefix/share/games/vantle
  desktop_file=${entries[0]}
  game_command=$(sed -n 's/^Exec=//p' "$desktop_file")
  detail="prefix $tmp/prefix, started as \"$game_command\" from the desktop entry"
}

check "installed into a temporary prefix" 120 check_install || blocks_run "the game is not installed"
