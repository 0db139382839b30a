# The start window of the game x-splash.sh started: maximized as the game opens it, in its own
# red, with the pale panel; "play" on the panel opens the field, a click beside it nothing.
requires "start window of the game" has_window "Vantle Demo"
start_window=$(game_window "Vantle Demo")

start_gx=0 start_gy=0
check_start_looks() {
  local file gw gh state
  wait_until 3 is_active "$start_window" || { detail="the start window never had the focus"; return 1; }
  window_still "$start_window"
  read -r start_gx start_gy gw gh < <(geometry "$start_window")
  state=$(prop "$start_window" _NET_WM_STATE)
  file=$(shot start-screen)
  keep_window "$file" "$start_window" start
  local red panel
  red=$(fraction_near "$file" $((start_gx + 20)) $((start_gy + 200)) 200 60 "192,0,0")
  # The panel's left strip, clear of its rounded corners and of "play".
  panel=$(fraction_near "$file" $((start_gx + 292)) $((start_gy + 312)) 24 126 "192,255,192")
  detail="${gw}x${gh}, red $red, panel $panel"
  grep -q MAXIMIZED_VERT <<<"$state" && grep -q MAXIMIZED_HORZ <<<"$state" &&
    at_least "$red" 0.95 && at_least "$panel" 0.95
}

check_wm_class() {
  local class want
  class=$(prop "$start_window" WM_CLASS | sed -n 's/.*= //p')
  want=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
  detail="WM_CLASS $class, desktop entry's StartupWMClass '${want}'"
  [ -n "$want" ] && grep -q "\"$want\"" <<<"$class"
}

# Clicks on the pale panel beside "play" start nothing. Nothing happening has no sign to wait
# for: the start window must stay, and no field come, for 1.5 s after the clicks.
start_only() { has_window "Vantle Demo" && no_window Form1 && ! game_ended; }
check_click_beside_play() {
  # Right of "play", above "exit"; below "play", left of "exit": both on the pale panel.
  click_in "$start_window" 410 338
  click_in "$start_window" 350 372
  holds_for 1.5 start_only
  local rc=$?
  detail="start window shown: $(has_window "Vantle Demo" && echo yes || echo no)"
  detail+=", field shown: $(has_window Form1 && echo yes || echo no)"
  return $rc
}

check_play_opens_field() {
  click_in "$start_window" $play_x $play_y
  wait_until 5 has_window Form1 || { detail="no Form1 window"; return 1; }
  field_window=$(game_window Form1)
  field_origin
  # Shot as soon as the first paint is on the screen: the chasers reach the pombel in a second.
  wait_until 2 painted
  field_shot=$(shot field-first)
  local gx gy gw gh state
  read -r gx gy gw gh < <(geometry "$field_window")
  state=$(prop "$field_window" _NET_WM_STATE)
  detail="${gw}x${gh} at $gx,$gy, start window shown: $(has_window 'Vantle Demo' && echo yes || echo no)"
  grep -q MAXIMIZED_VERT <<<"$state" && grep -q MAXIMIZED_HORZ <<<"$state" &&
    [ "$gw" -ge 1260 ] && [ "$gh" -ge 900 ] && no_window "Vantle Demo"
}

check "start window maximized, red, with its pale panel" 10 check_start_looks
check "windows carry the desktop entry's StartupWMClass" 5 check_wm_class
check "a click beside 'play' on the panel does nothing" 10 check_click_beside_play
check "'play' opens Form1 maximized" 10 check_play_opens_field
