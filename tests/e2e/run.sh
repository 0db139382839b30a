#!/usr/bin/env bash
# The installed game on a real X server, then natively on a Wayland compositor (wayland.sh),
# played as a user plays it: started from the desktop entry's command, found on the PATH in
# games/ of the prefix, from an unrelated directory, with real clicks and key presses, checked on
# screenshots.
#
#   tests/e2e/run.sh [BUILD_DIR] [--update-screenshots] [--sanitized]
#
# Without BUILD_DIR it configures and builds build/e2e. Screenshots stay in
# BUILD_DIR/e2e-artefacts; --update-screenshots also copies the start window, the field in play
# and the results window to docs/screenshots/. --sanitized runs a short set of cases on a build
# with the sanitizers (make e2e-asan), each failing on a report of theirs.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=""
update_screenshots=0
sanitized=0
for arg in "$@"; do
  case $arg in
    --update-screenshots) update_screenshots=1 ;;
    --sanitized) sanitized=1 ;;
    -h | --help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "run.sh: unknown option $arg" >&2; exit 2 ;;
    *) build=$arg ;;
  esac
done

passed=0
failed=0
skipped=0
unexplained_skips=0
started_at=$SECONDS
summary() {
  local line="$passed passed, $failed failed"
  [ "$skipped" -gt 0 ] && line+=", $skipped skipped"
  [ "$unexplained_skips" -gt 0 ] && line+=" ($unexplained_skips for no limit of the machine)"
  echo "e2e: $((SECONDS - started_at)) s"
  echo "$line"
}

"$root/scripts/install-deps" e2e || { echo "FAIL: scripts/install-deps e2e"; failed=1; summary; exit 1; }

if [ -z "$build" ]; then
  build=$root/build/e2e
  echo "e2e: building in $build"
  if ! cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTLE_TESTS=OFF \
    -DVANTLE_BENCH=OFF >/dev/null || ! cmake --build "$build" -j "$(nproc)" >/dev/null; then
    echo "FAIL: build in $build"
    failed=1
    summary
    exit 1
  fi
fi
build=$(cd "$build" && pwd)
artefacts=$build/e2e-artefacts
rm -rf "$artefacts"
mkdir -p "$artefacts"

tmp=$(mktemp -d /tmp/vantle-e2e.XXXXXX)
xvfb_pid=""
wm_pid=""
weston_pid=""
watchdog_pid=""
game_pid=""
game_wrapper=""

# Everything this run started is stopped by its own process id, never by name.
cleanup() {
  local pid
  for pid in "$game_pid" "$game_wrapper" "$wm_pid" "$weston_pid" "$xvfb_pid" "$watchdog_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  for pid in "$game_pid" "$game_wrapper" "$wm_pid" "$weston_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && wait "$pid" 2>/dev/null
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'echo "FAIL: interrupted (the whole run is bounded)"; failed=$((failed + 1)); summary; exit 1' TERM INT HUP
# A last bound on the whole run, should any single bound below fail to hold. A builtin read
# on a pipe nobody writes to waits without a child process that could outlive the run.
mkfifo "$tmp/never"
(read -r -t 1200 <>"$tmp/never"; kill -TERM $$) 2>/dev/null &
watchdog_pid=$!

# ---------------------------------------------------------------------------------------------
# Reporting. A check is a function that returns 0 (pass), 1 (fail) or 2 (skip) and may set
# `detail`; it runs under a time bound that every wait inside it respects.

detail=""
deadline_ms=0
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# Runs a check under its bound; sets `outcome` (0 pass, 1 fail, 2 skip) and `detail`.
measure() {
  local limit=$1
  shift
  detail=""
  local start
  start=$(now_ms)
  deadline_ms=$((start + limit * 1000))
  "$@"
  outcome=$?
  local took=$(($(now_ms) - start))
  if [ $outcome -eq 0 ] && [ $took -gt $((limit * 1000)) ]; then
    outcome=1
    detail+="${detail:+; }took ${took} ms, over its ${limit} s bound"
  fi
}

# A check skips only where the machine cannot run it, and its detail then begins with
# "$machine_limit"; any other skip is a check that did not happen, and fails the run.
machine_limit="machine limit:"
report() {
  local name=$1 rc=$2 text=$3
  case $rc in
    0) echo "PASS: $name${text:+ ($text)}"; passed=$((passed + 1)) ;;
    2)
      echo "SKIP: $name${text:+ ($text)}"
      skipped=$((skipped + 1))
      [[ $text == "$machine_limit"* ]] || unexplained_skips=$((unexplained_skips + 1))
      ;;
    *) echo "FAIL: $name${text:+ ($text)}"; failed=$((failed + 1)) ;;
  esac
}

check() {
  local name=$1
  shift
  measure "$@"
  report "$name" $outcome "$detail"
  return $outcome
}

# Milliseconds left before the running check's bound, at most $1 seconds.
left_ms() {
  local want=$(($1 * 1000)) left=$((deadline_ms - $(now_ms)))
  [ $left -lt $want ] && want=$left
  [ $want -lt 0 ] && want=0
  echo $want
}

# Retries a command every 50 ms until it succeeds or $1 seconds (or the check's bound) pass.
wait_until() {
  local end=$(($(now_ms) + $(left_ms "$1")))
  shift
  while ! "$@"; do
    [ "$(now_ms)" -ge $end ] && return 1
    sleep 0.05
  done
}

# ---------------------------------------------------------------------------------------------
# The X server, its window manager and the game.

x() { timeout 10 "$@"; }

start_x() {
  local cookie
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  # The server takes every cookie in its file; the client's entry needs the display number,
  # which Xvfb only tells once it has picked a free one.
  : >"$tmp/server.auth"
  : >"$tmp/client.auth"
  xauth -q -f "$tmp/server.auth" add :0 . "$cookie"
  : >"$tmp/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -auth "$tmp/server.auth" \
    3>"$tmp/display" 2>"$artefacts/xvfb.log" &
  xvfb_pid=$!
  wait_until 10 test -s "$tmp/display" || { detail="Xvfb did not start"; return 1; }
  export DISPLAY=":$(tr -d '\n' <"$tmp/display")"
  export XAUTHORITY=$tmp/client.auth
  xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
  x xdpyinfo >/dev/null || { detail="cannot connect to $DISPLAY"; return 1; }

  # Openbox with its stock settings and a home of its own, so no personal configuration counts.
  mkdir -p "$tmp/wmhome"
  HOME=$tmp/wmhome XDG_CONFIG_HOME=$tmp/wmhome/.config XDG_CACHE_HOME=$tmp/wmhome/.cache \
    openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$artefacts/openbox.log" 2>&1 &
  wm_pid=$!
  wait_until 10 wm_running || { detail="openbox did not take over $DISPLAY"; return 1; }
  detail="display $DISPLAY"
}

wm_running() { x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Starts a run of the game; its output goes to the artefacts as NAME.stdout and NAME.stderr.
start_game() {
  local name=$1 prefix=$2
  run_name=$name
  rm -f "$tmp/$name.pid" "$tmp/$name.status"
  (
    cd "$tmp/elsewhere" || exit 1
    PATH=$prefix/games:$PATH $game_command </dev/null >"$artefacts/$name.stdout" \
      2>"$artefacts/$name.stderr" &
    echo $! >"$tmp/$name.pid"
    wait $!
    echo $? >"$tmp/$name.status"
  ) &
  game_wrapper=$!
  wait_until 5 test -s "$tmp/$name.pid" || return 1
  game_pid=$(<"$tmp/$name.pid")
}

game_ended() { test -s "$tmp/$run_name.status"; }
game_status() { cat "$tmp/$run_name.status" 2>/dev/null; }
# The game has ended with status 0 and left none of its windows shown.
ended_cleanly() {
  local left
  left=$(x xdotool search --onlyvisible --name '^(Vantle Demo|Form1|Vantle)$' 2>/dev/null | wc -l)
  detail="exit status $(game_status), $left game windows left"
  [ "$(game_status)" = 0 ] && [ "$left" -eq 0 ]
}

# Ends a run whatever state it is in, by its process id.
stop_game() {
  if [ -n "$game_pid" ] && ! game_ended; then
    kill "$game_pid" 2>/dev/null
    wait_until 5 game_ended || kill -KILL "$game_pid" 2>/dev/null
  fi
  [ -n "$game_wrapper" ] && wait "$game_wrapper" 2>/dev/null
  game_pid=""
  game_wrapper=""
}

# Visible windows of the running game, optionally by exact title.
game_windows() {
  if [ $# -gt 0 ]; then
    x xdotool search --all --onlyvisible --pid "$game_pid" --name "^$1\$" 2>/dev/null
  else
    x xdotool search --all --onlyvisible --pid "$game_pid" --name '' 2>/dev/null
  fi
}
game_window() { game_windows "$@" | head -1; }
has_window() { [ -n "$(game_window "$@")" ]; }
no_window() { [ -z "$(game_window "$@")" ]; }

# Client area of a window on the screen: "x y width height".
geometry() {
  x xwininfo -id "$1" | awk '
    /Absolute upper-left X/ { X = $NF } /Absolute upper-left Y/ { Y = $NF }
    /^ *Width:/ { W = $NF } /^ *Height:/ { H = $NF }
    END { print X, Y, W, H }'
}

# The window manager's frame around a client (the client itself when it has none).
frame_of() {
  local w=$1 rootw parent
  rootw=$(x xwininfo -root | awk '/Window id:/ { print $4 }')
  while :; do
    parent=$(x xwininfo -tree -id "$w" | awk '/Parent window id:/ { print $4 }')
    [ -z "$parent" ] || [ $((parent)) -eq $((rootw)) ] && break
    w=$parent
  done
  echo "$w"
}

# _NET_FRAME_EXTENTS as "left right top bottom"; 0 0 0 0 when the window manager set none.
frame_extents() {
  local v
  v=$(x xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
  echo "${v:-0 0 0 0}"
}

prop() { x xprop -id "$1" "$2" 2>/dev/null; }
is_active() { [ "$(x xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# The start window of the running game once it is up and has the focus, as a user sees it.
ready_start_window() {
  wait_until 10 has_window "Vantle Demo" || return 1
  local w
  w=$(game_window "Vantle Demo")
  wait_until 3 is_active "$w" || return 1
  sleep 0.2
  echo "$w"
}

# The pointer comes from beside the place, as a hand on a mouse would bring it.
click_at() { x xdotool mousemove --sync $(($1 + 7)) $(($2 + 5)) mousemove --sync "$1" "$2" click 1; }

# Clicks a point of a window's client area.
click_in() {
  local w=$1 px=$2 py=$3 gx gy gw gh
  read -r gx gy gw gh < <(geometry "$w")
  click_at $((gx + px)) $((gy + py))
}

# ---------------------------------------------------------------------------------------------
# Screenshots and what is in them. Colours are compared per channel within a tolerance.

shot() {
  x import -window root "$artefacts/$1.png" && echo "$artefacts/$1.png"
}

# Copies the part of a screenshot a window's frame covers, for the docs and the artefacts.
keep_window() {
  local file=$1 w=$2 out=$3 fx fy fw fh
  read -r fx fy fw fh < <(geometry "$(frame_of "$w")")
  x convert "$file" -crop "${fw}x${fh}+${fx}+${fy}" +repage "$artefacts/$out.png"
}

# A tolerance in channel steps as ImageMagick's percentage of the full range.
threshold() { awk -v t="$1" 'BEGIN { printf "%.2f%%", t * 100 / 255 }'; }

# Fraction of a region's pixels within TOL of colour "r,g,b" (screen coordinates).
fraction_near() {
  local file=$1 rx=$2 ry=$3 rw=$4 rh=$5 colour=$6 tol=${7:-12}
  x convert "$file" -crop "${rw}x${rh}+${rx}+${ry}" +repage \
    \( +clone -fill "rgb($colour)" -colorize 100 \) -compose difference -composite \
    -separate -evaluate-sequence max -threshold "$(threshold "$tol")" \
    -format '%[fx:1-mean]' info:
}

# Fraction of a picture's opaque pixels found on the screen with its corner at (px, py).
declare -A picture_sizes picture_opaque
picture_match() {
  local file=$1 px=$2 py=$3 picture=$4 tol=${5:-12}
  if [ -z "${picture_sizes[$picture]:-}" ]; then
    picture_sizes[$picture]=$(x identify -format '%wx%h' "$picture")
    picture_opaque[$picture]=$(x convert "$picture" -alpha extract -format '%[fx:mean*w*h]' info:)
  fi
  local size=${picture_sizes[$picture]} opaque=${picture_opaque[$picture]}
  x convert "$file" -crop "${size}+${px}+${py}" +repage \( +clone "$picture" -composite \) \
    -compose difference -composite -separate -evaluate-sequence max \
    -threshold "$(threshold "$tol")" -format "%[fx:1-mean*w*h/$opaque]" info:
}

# "r g b" of one pixel.
pixel() {
  x convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)] %[fx:int(255*p{$2,$3}.g+.5)] %[fx:int(255*p{$2,$3}.b+.5)]" info:
}

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 >= b + 0) }'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 < b + 0) }'; }

# White-ish: every channel high and no strong tint.
whitish() {
  local r g b
  read -r r g b <<<"$1"
  [ "$r" -ge 200 ] && [ "$g" -ge 200 ] && [ "$b" -ge 200 ] &&
    [ $((r - g)) -le 24 ] && [ $((g - r)) -le 24 ] && [ $((g - b)) -le 24 ] && [ $((b - g)) -le 24 ]
}
field_coloured() {
  local r g b
  read -r r g b <<<"$1"
  [ $((r - 64)) -le 12 ] && [ $((64 - r)) -le 12 ] && [ $((g - 64)) -le 12 ] &&
    [ $((64 - g)) -le 12 ] && [ "$b" -le 12 ]
}

# ---------------------------------------------------------------------------------------------
# The checks. Places on the field are in twips in the game's layout: 15 twips to the pixel.

field_rgb="64,64,0"
pictures_dir=""  # the installed folder of the figures' pictures
# The pictures the checks look for on the screen, by their names in art/pictures.txt.
red_ball=$("$root/scripts/pictures" redBall)
seeker_up=$("$root/scripts/pictures" team1Up)
seeker_left=$("$root/scripts/pictures" team1Left)
damaged=$("$root/scripts/pictures" team2Left)  # the picture the bad-picture checks break

# Installed as a Debian game: the program in games/ of the prefix, the figures' pictures in
# share/games/vantle, where the program finds them from its own folder.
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

# The splash's client area against its picture, in a screenshot at "x y width height": sets
# ring_colours (of its one-pixel edge, counted with one colour of the picture's), ring_kept (edge
# pixels that are the picture's) and inner (pixels inside the edge that are not the picture's).
ring_colours=0 ring_kept=0 inner=0
splash_pixels() {
  local file=$1 gx=$2 gy=$3 gw=$4 gh=$5 f
  x convert "$file" -crop "${gw}x${gh}+${gx}+${gy}" +repage "$tmp/splash.png"
  x convert "$root/art/splash.png" -crop "${gw}x${gh}+0+0" +repage "$tmp/picture.png"
  # The ring alone: the inside painted over in one colour of the picture's, on both.
  for f in splash picture; do
    x convert "$tmp/$f.png" -fill 'rgb(64,64,0)' -draw "rectangle 1,1 $((gw - 2)),$((gh - 2))" \
      "$tmp/$f-ring.png"
  done
  ring_colours=$(x convert "$tmp/splash-ring.png" -format '%k' info:)
  for f in splash picture; do
    x convert "$tmp/$f.png" -crop "$((gw - 2))x$((gh - 2))+1+1" +repage "$tmp/$f-inside.png"
  done
  inner=$(x compare -metric AE -fuzz 1% "$tmp/splash-inside.png" "$tmp/picture-inside.png" null: 2>&1)
  ring_kept=$((2 * (gw + gh) - 4 - $(x compare -metric AE -fuzz 1% "$tmp/splash-ring.png" \
    "$tmp/picture-ring.png" null: 2>&1)))
}

# The splash: shown first, centred, its client area 820x282 in a thin fixed border without a title
# bar (Motif's hints: moving alone, a border alone), not resizable, out of the taskbar and pager;
# replaced by the start window after ~1.5 s.
splash_window=""
splash_seen_ms=0
check_splash() {
  start_game main "$tmp/prefix" || { detail="the game did not start"; return 1; }
  wait_until 15 has_window || { detail="no window within 15 s"; return 1; }
  splash_seen_ms=$(now_ms)
  splash_window=$(game_window)
  local name gx gy gw gh l r t b file motif state sizes actions
  name=$(x xdotool getwindowname "$splash_window" 2>/dev/null)
  read -r gx gy gw gh < <(geometry "$splash_window")
  read -r l r t b < <(frame_extents "$splash_window")
  motif=$(prop "$splash_window" _MOTIF_WM_HINTS | sed -n 's/.*= *//p')
  state=$(prop "$splash_window" _NET_WM_STATE)
  sizes=$(prop "$splash_window" WM_NORMAL_HINTS)
  actions=$(prop "$splash_window" _NET_WM_ALLOWED_ACTIONS)
  sleep 0.3
  file=$(shot splash)
  splash_pixels "$file" "$gx" "$gy" "$gw" "$gh"
  detail="'$name' ${gw}x${gh} at $gx,$gy, frame $l $r $t $b, Motif hints $motif"
  detail+=", $((inner + 2 * (gw + gh) - 4 - ring_kept)) pixels not the picture's"
  local problems=()
  [ "$name" != "Vantle Demo" ] || problems+=("the start window's title")
  [ "$gw" -eq 820 ] && [ "$gh" -eq 282 ] || problems+=("not 820x282")
  [ "$gx" -eq $(((1280 - 820) / 2)) ] && [ "$gy" -eq $(((1024 - 282) / 2)) ] || problems+=("not centred")
  # The same thin border on every side: no title bar.
  [ "$l" -ge 1 ] && [ "$l" -le 3 ] && [ "$r" -eq "$l" ] && [ "$t" -eq "$l" ] && [ "$b" -eq "$l" ] ||
    problems+=("no thin border alone")
  [ "$motif" = "0x3, 0x4, 0x2, 0x0, 0x0" ] || problems+=("Motif hints")
  grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state" && grep -q _NET_WM_STATE_SKIP_PAGER <<<"$state" ||
    problems+=("in the taskbar or pager")
  grep -q 'minimum size: 820 by 282' <<<"$sizes" && grep -q 'maximum size: 820 by 282' <<<"$sizes" &&
    ! grep -qE 'ACTION_RESIZE|ACTION_MAXIMIZE' <<<"$actions" || problems+=("resizable")
  # The window manager's border is outside: the whole client area is the picture.
  [ "$inner" -eq 0 ] && [ "$ring_kept" -eq $((2 * (gw + gh) - 4)) ] || problems+=("not the picture")
  [ ${#problems[@]} -eq 0 ] || { detail+="; ${problems[*]}"; return 1; }
}

start_window=""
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

# The start window: maximized as the game opens it, in its own red, with the pale panel.
start_gx=0 start_gy=0
check_start_looks() {
  local file gw gh state
  wait_until 3 is_active "$start_window" || { detail="the start window never had the focus"; return 1; }
  sleep 0.2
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

# Clicks on the pale panel beside "play" start nothing.
check_click_beside_play() {
  # Right of "play", above "exit"; below "play", left of "exit": both on the pale panel.
  click_in "$start_window" 410 338
  click_in "$start_window" 350 372
  sleep 1.5
  detail="start window shown: $(has_window "Vantle Demo" && echo yes || echo no)"
  has_window "Vantle Demo" && no_window Form1 && ! game_ended
}

# "play" is a label at 4800,4800 twips = 320,320 px of the start window's client area.
field_window=""
field_shot=""
check_play_opens_field() {
  click_in "$start_window" $((320 + 20)) $((320 + 18))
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

field_origin() { read -r fgx fgy _ _ < <(geometry "$field_window"); }
painted() {
  x import -window root -crop "1x1+$((fgx + 100))+$((fgy + 500))" "$tmp/dot.png" &&
    field_coloured "$(pixel "$tmp/dot.png" 0 0)"
}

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
    sleep 0.1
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

# The user's seeker: its up picture, 30x106 at 14640,7440 twips = 976,496 px.
check_seeker_start() {
  field_origin
  local match
  match=$(picture_match "$field_shot" $((fgx + 976)) $((fgy + 496)) "$pictures_dir/$seeker_up")
  detail="up picture match $match"
  at_least "$match" 0.9
}

keys_focused() { wait_until 3 is_active "$field_window"; }
keys_or_message() { has_message || is_active "$field_window"; }

# Where the seeker's picture is, as a match fraction, after a key and a repaint.
seeker_match_at() {
  local file=$1 left=$2 top=$3 picture=$4
  # The field draws a sprite at its place in twips divided by 15, rounded.
  picture_match "$file" $((fgx + (left * 2 + 15) / 30)) $((fgy + (top * 2 + 15) / 30)) \
    "$pictures_dir/$picture"
}

seeker_top=7440
check_first_key() {
  field_origin
  keys_focused || { detail="Form1 does not have the keyboard"; return 1; }
  x xdotool key Up
  sleep 0.2
  local file now old
  file=$(shot key-first)
  seeker_top=$((7440 - 70))
  # The first step also holds the seeker inside its box: Left 14640 becomes 13560.
  now=$(seeker_match_at "$file" 13560 $seeker_top "$seeker_up")
  old=$(seeker_match_at "$file" 14640 7440 "$seeker_up")
  detail="at 13560,$seeker_top: $now, at the start place: $old"
  at_least "$now" 0.9 && below "$old" 0.5
}

check_three_keys() {
  field_origin
  x xdotool key --delay 80 Up Up Up
  sleep 0.2
  local file now before
  file=$(shot key-three)
  now=$(seeker_match_at "$file" 13560 $((seeker_top - 210)) "$seeker_up")
  before=$(seeker_match_at "$file" 13560 $seeker_top "$seeker_up")
  detail="210 twips up: $now, where it was: $before"
  seeker_top=$((seeker_top - 210))
  at_least "$now" 0.9 && below "$before" 0.5
}

check_left_key() {
  field_origin
  x xdotool key Left
  sleep 0.2
  local file now
  file=$(shot key-left)
  now=$(seeker_match_at "$file" $((13560 - 70)) $seeker_top "$seeker_left")
  detail="left picture 70 twips left: $now"
  x xdotool key Up
  sleep 0.1
  at_least "$now" 0.9
}

# Held down, the key repeats, and each repeat is one more step.
check_held_key() {
  field_origin
  local left=13490 top=$((seeker_top - 70))
  x xdotool keydown Up
  sleep 1.2
  x xdotool keyup Up
  sleep 0.3
  local file steps best=0 best_steps=0 match
  file=$(shot key-held)
  x convert "$file" -crop "40x$((top / 15 + 120))+$((fgx + left / 15 - 5))+$fgy" +repage \
    "$tmp/column.png"
  for steps in $(seq 0 40); do
    local t=$((top - 70 * steps))
    [ $t -lt 0 ] && break
    match=$(picture_match "$tmp/column.png" 5 $(((t * 2 + 15) / 30)) "$pictures_dir/$seeker_up")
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

check_field_in_play() {
  sleep 0.5
  local file
  file=$(shot field-play-screen)
  keep_window "$file" "$field_window" field
  has_window Form1 && ! game_ended
}

# A catch ends the match: a message, then the results window titled "Vantle" in place of
# the field.
message_window() {
  local w
  for w in $(game_windows Vantle); do
    prop "$w" _NET_WM_WINDOW_TYPE | grep -q DIALOG && { echo "$w"; return 0; }
  done
  return 1
}
has_message() { [ -n "$(message_window)" ]; }
results_window() {
  local w
  for w in $(game_windows Vantle); do
    prop "$w" _NET_WM_WINDOW_TYPE | grep -q DIALOG || { echo "$w"; return 0; }
  done
  return 1
}
has_results() { [ -n "$(results_window)" ]; }

# The glisp as a screenshot shows it: the colour most of its picture is painted in, and the
# middle of that colour's pixels in the picture, in half pixels.
glisp_picture=$root/art/$("$root/scripts/pictures" goldBall)
glisp_colour=$(x convert "$glisp_picture" -format '%c' histogram:info: |
  awk '$2 ~ /,255\)$/ { print $1, $2 }' | sort -rn | head -1 | sed 's/.*(\([0-9]*,[0-9]*,[0-9]*\),.*/\1/')
# "width height left top" of a colour's pixels in an image read by convert, "0 0 ..." for none.
colour_box() {
  local box
  box=$(x convert "$@" -fill black -fuzz 2% +opaque "rgb($glisp_colour)" -format '%@' info: 2>/dev/null)
  echo "${box//[x+]/ }"
}
read -r glisp_w glisp_h glisp_x glisp_y < <(colour_box "$glisp_picture" -background black -alpha remove)
glisp_mid_x=$((2 * glisp_x + glisp_w)) glisp_mid_y=$((2 * glisp_y + glisp_h))

# The user's seeker's place, in twips, as the keys sent since it was pressed into a corner put it.
steered_left=0 steered_top=0
# Up to $3 arrow keys that bring the seeker towards Left $1, Top $2, held in its box (Left 0 to
# 13560, Top 0 to 8760), 70 twips each.
steer_towards() {
  local left=$1 top=$2 most=$3 keys=()
  [ "$left" -lt 0 ] && left=0
  [ "$left" -gt 13560 ] && left=13560
  [ "$top" -lt 0 ] && top=0
  [ "$top" -gt 8760 ] && top=8760
  while [ ${#keys[@]} -lt "$most" ]; do
    if [ $((left - steered_left)) -ge 70 ]; then
      keys+=(Right) steered_left=$((steered_left + 70))
    elif [ $((steered_left - left)) -ge 70 ]; then
      keys+=(Left) steered_left=$((steered_left - 70))
    fi
    if [ $((top - steered_top)) -ge 70 ]; then
      keys+=(Down) steered_top=$((steered_top + 70))
    elif [ $((steered_top - top)) -ge 70 ]; then
      keys+=(Up) steered_top=$((steered_top - 70))
    else
      [ $((left - steered_left)) -lt 70 ] && [ $((steered_left - left)) -lt 70 ] && break
    fi
  done
  [ ${#keys[@]} -eq 0 ] || x xdotool key --delay 2 "${keys[@]}"
  [ ${#keys[@]} -lt "$most" ]
}

# The user plays for the catch: the seeker sweeps the field until the glisp shows near it, then
# runs to where the glisp's run takes it, from screenshot to screenshot. The seeker is faster than
# the glisp, so a catch, the user's or the opponents', comes within seconds.
check_catch_message() {
  field_origin
  # The opponents' seeker may have caught the glisp already, and its message holds the keyboard.
  wait_until 3 keys_or_message || { detail="Form1 does not have the keyboard"; return 1; }
  local start shots=0 sightings=0
  start=$(now_ms)
  # Into the top-left corner of its box first, so every later place is known.
  x xdotool key --delay 1 $(printf 'Up %.0s' $(seq $((8760 / 70 + 1)))) \
    $(printf 'Left %.0s' $(seq $((13560 / 70 + 1))))
  steered_left=0 steered_top=0
  # Rows 3760 twips apart, along each of which the seeker sees the glisp 1240 above it to 2500
  # below it, and from 1380 left to 1500 right of it.
  local sweep=(1380,1240 12900,1240 12900,5000 1380,5000 1380,8760 12900,8760 12900,5000 1380,5000)
  local next=0 seen_ms=0 seen_left=0 seen_top=0 w h bx by now left top dl dt
  while ! has_message; do
    [ "$(left_ms 120)" -gt 0 ] || { detail="no catch in $shots screenshots, the glisp seen in $sightings"; return 1; }
    now=$(now_ms)
    read -r w h bx by < <(colour_box x:root -crop "1040x760+$fgx+$fgy" +repage)
    shots=$((shots + 1))
    if [ "$w" -gt 0 ]; then
      sightings=$((sightings + 1))
      # Its place in twips, and its run's direction from the last sighting a moment before:
      # 150 twips a tick along each axis it moves on.
      left=$(((2 * bx + w - glisp_mid_x) * 15 / 2)) top=$(((2 * by + h - glisp_mid_y) * 15 / 2))
      dl=0 dt=0
      if [ $((now - seen_ms)) -lt 500 ]; then
        local half=$((150 * (now - seen_ms) / 50 / 2))
        [ $((left - seen_left)) -gt $half ] && dl=1
        [ $((seen_left - left)) -gt $half ] && dl=-1
        [ $((top - seen_top)) -gt $half ] && dt=1
        [ $((seen_top - top)) -gt $half ] && dt=-1
      fi
      seen_ms=$now seen_left=$left seen_top=$top
      # Where it will be once the keys are in, 200 ms on, held where the catch window (from 100
      # above to 400 below the seeker, from 100 left to 400 right of it) has it in its middle.
      steer_towards $((left + dl * 600 - 150)) $((top + dt * 600 - 150)) 40
    elif [ $((now - seen_ms)) -lt 600 ]; then
      # Hidden for a moment behind a figure in front of it: on to where it was.
      steer_towards $((seen_left - 150)) $((seen_top - 150)) 20
    else
      steer_towards "${sweep[next]%,*}" "${sweep[next]#*,}" 14 && next=$(((next + 1) % ${#sweep[@]}))
    fi
  done
  shot catch-message >/dev/null
  detail="after $((($(now_ms) - start) / 1000)) s, the glisp seen in $sightings of $shots screenshots"
  detail+="; field still shown: $(has_window Form1 && echo yes || echo no)"
  has_window Form1
}

# On X the field's figures are drawn by the X server, in a window of the game's over the field:
# Form1's one child, of the field's size. Unmapped and mapped again while the field stands
# still under the message, it repaints the same pixels as the ticks left there.
scene_window() {
  x xwininfo -children -id "$field_window" 2>/dev/null | awk '$1 ~ /^0x/ && /\+0\+0 / { print $1; exit }'
}
check_scene_repaints() {
  local scene gx gy gw gh before after changed
  scene=$(scene_window)
  [ -n "$scene" ] || { detail="no window of the game's over the field"; return 1; }
  read -r gx gy gw gh < <(geometry "$field_window")
  before=$(shot scene-before)
  x xdotool windowunmap --sync "$scene" && x xdotool windowmap --sync "$scene"
  sleep 0.3
  after=$(shot scene-after)
  # Down to Text1 (11040 twips), whose caret blinks: every figure, the captions' smoothed text
  # and the scores. The message lies over the field alike in both screenshots.
  x convert "$before" -crop "${gw}x736+$gx+$gy" +repage "$tmp/scene-before.png"
  x convert "$after" -crop "${gw}x736+$gx+$gy" +repage "$tmp/scene-after.png"
  changed=$(x compare -metric AE "$tmp/scene-before.png" "$tmp/scene-after.png" null: 2>&1)
  detail="window $scene, $changed pixels changed"
  [ "$changed" = 0 ]
}

check_results() {
  x xdotool key Return
  wait_until 5 has_results || { detail="no results window"; return 1; }
  sleep 0.5
  local w file gx gy gw gh
  w=$(results_window)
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

# Closing the field with the window manager's close control (openbox: Alt+F4) ends the game.
check_close_field() {
  if ! has_window Form1; then
    start_game close "$tmp/prefix" || { detail="the game did not start"; return 1; }
    local start
    start=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
    click_in "$start" 340 338
    wait_until 5 has_window Form1 || { detail="no Form1 window"; return 1; }
  fi
  field_window=$(game_window Form1)
  sleep 0.3
  keys_focused || { detail="Form1 is not the active window"; return 1; }
  x xdotool key alt+F4
  wait_until 5 game_ended || { detail="still running 5 s after the close"; return 1; }
  ended_cleanly
}

# Another program destroying a window of the game (a crashed window manager, a session tearing
# windows down) counts as a close: the start window, or the field mid-match ($1).
check_destroyed_window() {
  start_game "destroy-$1" "$tmp/prefix" || { detail="the game did not start"; return 1; }
  local start target
  start=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  target=$start
  if [ "$1" = field ]; then
    click_in "$start" 340 338
    wait_until 5 has_window Form1 || { detail="no Form1 window"; return 1; }
    target=$(game_window Form1)
    sleep 0.5
  fi
  x xdotool windowclose "$target"
  wait_until 5 game_ended || { detail="still running 5 s after the window was destroyed"; return 1; }
  ended_cleanly
}

# What the sanitizer build wrote on standard error holds no report of theirs.
no_sanitizer_report() {
  ! grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$artefacts/$run_name.stderr"
}

# The sanitizer build played a little: start, play, a few keys, closed by the window manager.
check_sanitized_play() {
  start_game sanitized "$tmp/prefix" || { detail="the game did not start"; return 1; }
  local start
  start=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  click_in "$start" 340 338
  wait_until 10 has_window Form1 || { detail="no Form1 window"; return 1; }
  field_window=$(game_window Form1)
  keys_focused || { detail="Form1 is not the active window"; return 1; }
  x xdotool key Up Up Left Down Right
  sleep 1
  x xdotool key alt+F4
  wait_until 10 game_ended || { detail="still running 10 s after the close"; return 1; }
  ended_cleanly || return 1
  no_sanitizer_report || { detail+="; a sanitizer report in sanitized.stderr"; return 1; }
}

# The X server dies under a match: the game says so and ends with status 1, and nothing leaks.
check_x_server_dies() {
  start_game xdies "$tmp/prefix" || { detail="the game did not start"; return 1; }
  local start
  start=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  click_in "$start" 340 338
  wait_until 10 has_window Form1 || { detail="no Form1 window"; return 1; }
  sleep 1
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
  wait_until 10 game_ended || { detail="still running 10 s after the X server died"; return 1; }
  detail="exit status $(game_status), stderr: $(grep -v '^QStandardPaths' "$artefacts/xdies.stderr" | head -1)"
  [ "$(game_status)" = 1 ] && grep -q 'X11 connection broke' "$artefacts/xdies.stderr" &&
    { no_sanitizer_report || { detail+="; a sanitizer report in xdies.stderr"; false; }; }
}

# "exit" is a label at 6480,5760 twips = 432,384 px.
check_exit() {
  start_game exit "$tmp/prefix" || { detail="the game did not start"; return 1; }
  local start
  start=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  click_in "$start" $((432 + 18)) $((384 + 18))
  wait_until 5 game_ended || { detail="still running 5 s after the click"; return 1; }
  ended_cleanly
}

# As a screen reader reads it, over the desktop's accessibility bus in a D-Bus session of its own:
# "play" and "exit" are push buttons, "play" pressed through its action opens the field, whose
# boxes say what they are.
check_screen_reader() {
  local said rc
  (cd "$tmp/elsewhere" && PATH=$tmp/prefix/games:$PATH timeout 70 dbus-run-session -- \
    timeout 60 /usr/bin/python3 "$root/tests/e2e/atspi_check.py" "$artefacts/atspi.txt" \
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

# Without a window manager nobody draws the splash's border or maximizes a window: the game does
# both itself.
stop_wm() {
  kill "$wm_pid" 2>/dev/null
  wait "$wm_pid" 2>/dev/null
  wm_pid=""
  wait_until 5 bare_x || { detail="a window manager still runs"; return 1; }
  detail="openbox stopped"
}
bare_x() { ! wm_running || ! x xprop -id "$(x xprop -root _NET_SUPPORTING_WM_CHECK |
  sed -n 's/.*window id # //p')" >/dev/null 2>&1; }

# The splash's one-pixel frame in its client area's edge, one colour all round, and inside it
# the picture from the top-left corner.
check_bare_splash() {
  start_game bare "$tmp/prefix" || { detail="the game did not start"; return 1; }
  wait_until 15 has_window || { detail="no window within 15 s"; return 1; }
  local w gx gy gw gh file
  w=$(game_window)
  sleep 0.3
  read -r gx gy gw gh < <(geometry "$w")
  file=$(shot bare-splash)
  splash_pixels "$file" "$gx" "$gy" "$gw" "$gh"
  detail="${gw}x${gh} at $gx,$gy; edge of $((ring_colours - 1)) colour(s), $ring_kept of its pixels"
  detail+=" the picture's; $inner pixels inside not the picture's"
  [ "$gw" -eq 820 ] && [ "$gh" -eq 282 ] && [ "$ring_colours" -eq 2 ] && [ "$ring_kept" -lt 100 ] &&
    [ "$inner" -eq 0 ]
}

# The start window, then the field after a click on "play", cover the screen.
check_bare_maximized() {
  wait_until 6 has_window "Vantle Demo" || { detail="no 'Vantle Demo' window"; return 1; }
  local start field gx gy gw gh fx fy fw fh
  start=$(game_window "Vantle Demo")
  sleep 0.3
  read -r gx gy gw gh < <(geometry "$start")
  click_in "$start" 340 338
  wait_until 5 has_window Form1 || { detail="start ${gw}x${gh} at $gx,$gy; no Form1 after 'play'"; return 1; }
  field=$(game_window Form1)
  read -r fx fy fw fh < <(geometry "$field")
  detail="start ${gw}x${gh} at $gx,$gy, field ${fw}x${fh} at $fx,$fy"
  detail+=", start window shown: $(has_window 'Vantle Demo' && echo yes || echo no)"
  [ "$gx $gy $gw $gh" = "0 0 1280 1024" ] && [ "$fx $fy $fw $fh" = "0 0 1280 1024" ] &&
    no_window "Vantle Demo"
}

# A copy of the install whose $damaged is damaged by $2 (a shell command run on it); the message
# on standard error names the file, and the folders it looked in when $3 is "folder": the
# program's own, then the installed one.
check_bad_picture() {
  local name=$1 damage=$2 names=${3:-}
  rm -rf "$tmp/$name"
  cp -a "$tmp/prefix" "$tmp/$name"
  local copy_dir=$tmp/$name${pictures_dir#"$tmp/prefix"}
  (cd "$copy_dir" && eval "$damage") || { detail="could not damage the picture"; return 1; }
  start_game "$name" "$tmp/$name" || { detail="the game did not start"; return 1; }
  local start
  start=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  click_in "$start" 340 338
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

# The game keeps nothing: no settings or data under its home, nothing in its current directory.
check_stores_nothing() {
  local kept
  kept=$(cd "$tmp/home" && find . -mindepth 1 -not -path './.cache' -not -path './.cache/*' | head)
  kept+=$(cd "$tmp/elsewhere" && find . -mindepth 1 | head)
  detail="${kept:-nothing kept}"
  [ -z "$kept" ]
}

# The checks of a match in play, as quick as they can be made: the computer's seeker finds
# the glisp within ten seconds in about one match of five, and ends it before they are
# through. Such a round says nothing about them, so it is dropped and the checks are made
# again in a new game.
in_play_checks=(
  "the user's seeker in its up picture at 976,496 px|10|check_seeker_start"
  "first arrow key: one step, held to Left 13560|10|check_first_key"
  "three Up presses: 210 twips up|10|check_three_keys"
  "Left press: left picture, 70 twips left|10|check_left_key"
  "held Up key repeats, one step each|15|check_held_key"
  "pombel on the centre spot|25|check_pombel"
  "the field in play|10|check_field_in_play"
)
# 0 when every check ran and was reported, 3 when a catch came in between.
run_in_play_checks() { # list-name message-test
  local -n checks=$1
  local message_up=$2 entry name limit fn rc text results=()
  for entry in "${checks[@]}"; do
    IFS='|' read -r name limit fn <<<"$entry"
    measure "$limit" "$fn"
    "$message_up" && return 3
    results+=("$outcome|$name|$detail")
  done
  for entry in "${results[@]}"; do
    IFS='|' read -r rc name text <<<"$entry"
    report "$name" "$rc" "$text"
  done
}
# While a catch came first, the in-play checks again in a new game, four matches at most.
in_play_again() { # status list-name message-test opener run-name
  local in_play=$1 list=$2 message_up=$3 opener=$4 name=$5 matches=1
  while [ "$in_play" -eq 3 ] && [ $matches -lt 4 ]; do
    echo "e2e: a catch ended match $matches before the in-play checks were through; a new game"
    matches=$((matches + 1))
    measure 30 "$opener" "$name$matches"
    if [ $outcome -ne 0 ]; then
      report "a new game for the in-play checks" 1 "$detail"
      return
    fi
    run_in_play_checks "$list" "$message_up"
    in_play=$?
    stop_game
  done
  [ "$in_play" -eq 3 ] && report "the in-play checks" 2 "a catch came first in $matches matches"
}

# A new game up to its first screenshot of the field.
open_field() {
  start_game "$1" "$tmp/prefix" || { detail="the game did not start"; return 1; }
  local start
  start=$(ready_start_window) || { detail="no start window with the focus"; return 1; }
  click_in "$start" 340 338
  wait_until 5 has_window Form1 || { detail="no Form1 window"; return 1; }
  field_window=$(game_window Form1)
  field_origin
  wait_until 2 painted
  field_shot=$(shot "$1-field-first")
}

# The cases on a Wayland compositor, run once the X server has no window manager.
. "$root/tests/e2e/wayland.sh"

# ---------------------------------------------------------------------------------------------

mkdir -p "$tmp/home" "$tmp/elsewhere" "$tmp/runtime"
chmod 700 "$tmp/runtime"

if ! check "installed into a temporary prefix" 120 check_install ||
  ! check "own Xvfb and openbox" 30 start_x; then
  summary
  exit 1
fi

# The game's session: nothing from the caller's desktop may change what it shows.
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR \
  QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
  DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER DESKTOP_STARTUP_ID
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share \
  XDG_STATE_HOME=$tmp/home/.local/state XDG_CACHE_HOME=$tmp/home/.cache \
  XDG_RUNTIME_DIR=$tmp/runtime LANG=C.UTF-8

if [ $sanitized -eq 1 ]; then
  check "the sanitizer build plays and closes with no report" 60 check_sanitized_play
  stop_game
  check "the X server dies under the sanitizer build: status 1, no report" 40 check_x_server_dies
  stop_game
  summary
  [ $failed -eq 0 ]
  exit
fi

if check "splash: 820x282 centred in a thin border without title, fixed, not in the taskbar" 20 check_splash &&
  check "start window 'Vantle Demo' replaces the splash after 1.3 to 3 s" 10 check_start_window; then
  check "start window maximized, red, with its pale panel" 10 check_start_looks
  check "windows carry the desktop entry's StartupWMClass" 5 check_wm_class
  check "a click beside 'play' on the panel does nothing" 10 check_click_beside_play
  if check "'play' opens Form1 maximized" 10 check_play_opens_field; then
    run_in_play_checks in_play_checks has_message
    in_play=$?
    # The first screenshot holds still while the match runs on.
    check "field colour RGB 64,64,0" 10 check_field_colour
    check "centre ring" 10 check_centre_ring
    check "halfway bar" 10 check_halfway_bar
    if check "steering the seeker to the glisp: a catch shows its message over the field" 130 \
      check_catch_message; then
      check "the field under the message: drawn by the X server, repainted alike when uncovered" 15 \
        check_scene_repaints
      check "results window in place of the field" 10 check_results &&
        check "'Click to Continue' ends the game, status 0" 15 check_results_continue
    fi
    stop_game
    in_play_again $in_play in_play_checks has_message open_field match
  fi
fi
stop_game
check "closing the field window (Alt+F4) ends the game, no window left" 30 check_close_field
stop_game
check "'exit' ends the game, status 0" 20 check_exit
stop_game
check "the start window destroyed by another program ends the game, status 0" 20 \
  check_destroyed_window start
stop_game
check "a screen reader finds play and exit as buttons, presses play and reads the field" 75 \
  check_screen_reader
stop_game
check "the field destroyed mid-match by another program ends the game, status 0" 20 \
  check_destroyed_window field
stop_game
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
if check "stopping the window manager: bare Xvfb" 10 stop_wm; then
  check "no window manager: the splash draws its one-pixel frame around the picture" 20 \
    check_bare_splash &&
    check "no window manager: start window and, after 'play', the field cover the screen" 15 \
      check_bare_maximized
  stop_game
  wayland_cases
fi
check "the game stores nothing" 5 check_stores_nothing

if [ $update_screenshots -eq 1 ]; then
  missing=()
  for f in start field results; do
    [ -s "$artefacts/$f.png" ] || missing+=("$f")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    mkdir -p "$root/docs/screenshots"
    cp "$artefacts"/{start,field,results}.png "$root/docs/screenshots/"
    echo "e2e: copied start.png, field.png and results.png to docs/screenshots/"
  else
    echo "e2e: docs/screenshots/ left as it was: no fresh ${missing[*]} screenshot"
  fi
fi

summary
[ "$failed" -eq 0 ] && [ "$unexplained_skips" -eq 0 ]
