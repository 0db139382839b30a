# The splash: shown first, centred, its client area 820x282 with no title bar, the picture inside
# the game's own one-pixel edge (Motif's hints: moving alone, no decoration), not resizable, out
# of the taskbar and pager; replaced by the start window after ~1.5 s. The game it starts goes on
# in x-start-window.sh.
splash_window=""
splash_seen_ms=0
check_splash() {
  start_game main "$tmp/prefix" || { detail="the game did not start"; return 1; }
  wait_until 15 has_window || { detail="no window within 15 s"; return 1; }
  splash_seen_ms=$(now_ms)
  splash_window=$(game_window)
  local name motif state sizes actions
  name=$(x xdotool getwindowname "$splash_window" 2>/dev/null)
  motif=$(prop "$splash_window" _MOTIF_WM_HINTS | sed -n 's/.*= *//p')
  state=$(prop "$splash_window" _NET_WM_STATE)
  sizes=$(prop "$splash_window" WM_NORMAL_HINTS)
  actions=$(prop "$splash_window" _NET_WM_ALLOWED_ACTIONS)
  splash_seen "$splash_window"
  detail="'$name' $detail, Motif hints $motif"
  local problems=("${splash_problems[@]}")
  [ "$name" != "Vantle Demo" ] || problems+=("the start window's title")
  [ "$motif" = "0x3, 0x4, 0x0, 0x0, 0x0" ] || problems+=("Motif hints")
  grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state" && grep -q _NET_WM_STATE_SKIP_PAGER <<<"$state" ||
    problems+=("in the taskbar or pager")
  grep -q 'minimum size: 820 by 282' <<<"$sizes" && grep -q 'maximum size: 820 by 282' <<<"$sizes" &&
    ! grep -qE 'ACTION_RESIZE|ACTION_MAXIMIZE' <<<"$actions" || problems+=("resizable")
  [ ${#problems[@]} -eq 0 ] || { detail+="; ${problems[*]}"; return 1; }
}

check_start_window() {
  wait_until 6 has_window "Vantle Demo" || { detail="no 'Vantle Demo' window"; return 1; }
  local took=$(($(now_ms) - splash_seen_ms))
  start_window=$(game_window "Vantle Demo")
  local splash_left=no
  x xdotool search --onlyvisible --pid "$game_pid" --name '' 2>/dev/null | grep -qx "$splash_window" &&
    splash_left=yes
  detail="after ${took} ms, splash still shown: $splash_left"
  [ $took -ge 1300 ] && [ $took -le 3000 ] && [ "$splash_left" = no ]
}

check "splash (openbox $openbox_version): 820x282 centred in its own edge without title, fixed, not in the taskbar" 20 \
  check_splash
check "start window 'Vantle Demo' replaces the splash after 1.3 to 3 s" 10 check_start_window
