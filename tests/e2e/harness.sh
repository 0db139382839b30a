# The end-to-end run's harness, sourced by tests/e2e/run.sh and bench/desktop.sh: the servers
# (each started once, stopped by its id at exit), the game, waits on conditions, screenshots,
# pixel probes and the results line. A case file (tests/e2e/cases/NAME.sh, named for what it
# checks, listed in run.sh's run order) defines its checks and calls `check` once for each at its
# top level; the windows and places of the game it shares with others are in game.sh. The API:
#
# Run
#   harness_init DIR          a private $tmp, DIR for artefacts ($artefacts), cleanup at exit;
#                             the run's servers and games get an empty cursor theme
#   at_exit CMD               CMD runs at exit, before the servers stop
#   harness_bound SECS        a last bound on the whole run: TERM to the run after SECS
#   game_session              the environment the games run in: no desktop's, homes in $tmp
# Cases and results
#   check NAME LIMIT FN [ARG...]  FN under a bound of LIMIT s; FN returns 0 pass, 1 fail, 2 skip
#                             (a skip begins its detail with "$machine_limit", or it fails the
#                             run) and may set `detail`; one line reported; returns the outcome
#   measure LIMIT FN [ARG...] / report NAME RC TEXT   the two halves of check, sets `outcome`
#   blocks WHY                the later checks of this case file are reported failed, not run
#   blocks_run WHY            so are all later checks of the run
#   requires WHAT CMD [ARG...]  at a file's top: blocks the file unless CMD holds
#   summary                   the closing lines: time, counts, every failure by name
#   run_case_file FILE        sources a case file in the run's shell, its blocks its own
# Waits: every one on a condition, with a limit, never past the running check's bound
#   wait_until SECS CMD...    CMD holds within SECS
#   holds_for SECS CMD...     CMD holds all through SECS (what is not to happen has no sign)
#   wait_still SECS X Y W H   that box of the screen is the same in two captures in a row
#   now_ms, left_ms SECS
# Servers
#   start_xvfb                an Xvfb 1280x1024x24 on a free display, with a cookie of its own:
#                             sets xvfb_pid, xvfb_display, xvfb_auth; exports nothing
#   use_display               DISPLAY and XAUTHORITY of the last start_xvfb
#   start_wm / stop_wm        openbox, stock settings, on $DISPLAY (wm_pid); wm_running, bare_x;
#                             openbox_version
#   start_other_wm NAME CMD...  another window manager on $DISPLAY, as start_wm; stop_wm
#   start_weston SOCKET       weston (pixman, X11 backend) on $DISPLAY's Xvfb, its output at 0,0
#                             (weston_pid); stop_weston
#   started PID / stop_pid PID  a process of the caller's, stopped at exit / now, by its id
# The game (installed by cases/install.sh: $game_command, $tmp/prefix)
#   start_game NAME PREFIX    from $tmp/elsewhere, output in artefacts NAME.stdout/.stderr
#   stop_game, game_ended, game_status, ended_cleanly
#   game_windows [TITLE], game_window [TITLE], has_window [TITLE], no_window [TITLE]
# X helpers: x CMD (a bounded X client), geometry WIN, frame_of WIN, frame_extents WIN,
#   prop WIN NAME, is_active WIN, click_at X Y, click_in WIN X Y
# Pointer: no screenshot shows it. An X server leaves it out of its captures; weston draws
#   it, so it has no theme to draw from and waits in the corner $pointer_box ("x y w h"), which
#   whole-screen comparisons leave out: park_pointer, wl_click X Y (weston: back to the corner)
# Screens: shot NAME (-> path), grab X Y W H FILE, keep_window FILE WIN OUT,
#   fraction_near FILE X Y W H R,G,B [TOL], picture_match FILE X Y PICTURE [TOL],
#   pixel FILE X Y (-> "r g b"), at_least A B, below A B, whitish "r g b"

screen_w=1280 screen_h=1024

# ------------------------------------------------------------------------------------------
# The run

harness_pids=()
harness_exit_cmds=()
harness_cleanup() {
  local cmd i
  for cmd in "${harness_exit_cmds[@]}"; do eval "$cmd"; done
  local pids=("${harness_pids[@]}")
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop_pid "${pids[i]}"; done
  [ -n "${tmp:-}" ] && rm -rf "$tmp"
}
at_exit() { harness_exit_cmds+=("$1"); }

# A builtin read on a pipe nobody writes to waits without a child that could outlive the run.
harness_bound() {
  (read -r -t "$1" <>"$tmp/never"; kill -TERM $$) 2>/dev/null &
  started $!
}

# Ends a process this run started, by its id; waits for it where it is this shell's child.
stop_pid() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  # Stopped once: its id may be another's by the time the run ends.
  local i
  for i in "${!harness_pids[@]}"; do
    [ "${harness_pids[i]}" = "$1" ] && unset 'harness_pids[i]'
  done
  return 0
}
started() { harness_pids+=("$1"); }

harness_init() {
  artefacts=$1
  rm -rf "$artefacts"
  mkdir -p "$artefacts"
  tmp=$(mktemp -d /tmp/vantle-e2e.XXXXXX)
  mkdir -p "$tmp/home" "$tmp/elsewhere" "$tmp/runtime" "$tmp/no-cursors"
  chmod 700 "$tmp/runtime"
  mkfifo "$tmp/never"
  trap harness_cleanup EXIT
  # No cursor theme of the machine's: an X server leaves the pointer out of its captures, but
  # weston draws it into its output, at a size and shape each theme chooses.
  export XCURSOR_PATH=$tmp/no-cursors XCURSOR_THEME=none XCURSOR_SIZE=24
}

# The game's session: nothing from the caller's desktop may change what it shows, nor choose a
# desktop's platform theme for Qt (with its fonts, icons and palette). Homes in $tmp.
game_session() {
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR \
    QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
    DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER DESKTOP_STARTUP_ID XDG_CURRENT_DESKTOP \
    XDG_SESSION_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION KDE_FULL_SESSION KDE_SESSION_VERSION \
    GNOME_DESKTOP_SESSION_ID GTK_THEME XDG_DATA_DIRS XDG_CONFIG_DIRS
  export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share \
    XDG_STATE_HOME=$tmp/home/.local/state XDG_CACHE_HOME=$tmp/home/.cache \
    XDG_RUNTIME_DIR=$tmp/runtime LANG=C.UTF-8
}

# ------------------------------------------------------------------------------------------
# Cases and results

passed=0 failed=0 skipped=0 unexplained_skips=0
failures=()
started_at=$SECONDS
detail=""
deadline_ms=0
file_blocked="" run_blocked=""
# Seconds, with or without a fraction ("1.5"), in milliseconds.
to_ms() {
  local whole=${1%%.*} part=000
  [[ $1 == *.* ]] && part=${1#*.}000
  echo $((${whole:-0} * 1000 + 10#${part:0:3}))
}
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

summary() {
  local line="$passed passed, $failed failed" name
  [ "$skipped" -gt 0 ] && line+=", $skipped skipped"
  [ "$unexplained_skips" -gt 0 ] && line+=" ($unexplained_skips for no limit of the machine)"
  echo "e2e: $((SECONDS - started_at)) s"
  for name in "${failures[@]}"; do echo "failed: $name"; done
  echo "$line"
}

measure() {
  local limit=$1
  shift
  detail=""
  local start took
  start=$(now_ms)
  deadline_ms=$((start + limit * 1000))
  "$@"
  outcome=$?
  took=$(($(now_ms) - start))
  if [ $outcome -eq 0 ] && [ $took -gt $((limit * 1000)) ]; then
    outcome=1
    detail+="${detail:+; }took ${took} ms, over its ${limit} s bound"
  fi
}

machine_limit="machine limit:"
report() {
  local name=$1 rc=$2 text=$3
  case $rc in
    0) echo "PASS: $name${text:+ ($text)}"; passed=$((passed + 1)) ;;
    2)
      echo "SKIP: $name${text:+ ($text)}"
      skipped=$((skipped + 1))
      if [[ $text != "$machine_limit"* ]]; then
        unexplained_skips=$((unexplained_skips + 1))
        failures+=("$name (skipped: $text)")
      fi
      ;;
    *) echo "FAIL: $name${text:+ ($text)}"; failed=$((failed + 1)); failures+=("$name") ;;
  esac
}

check() {
  local name=$1 why=${run_blocked:-$file_blocked}
  shift
  if [ -n "$why" ]; then
    outcome=1
    report "$name" 1 "not run: $why"
    return 1
  fi
  measure "$@"
  report "$name" $outcome "$detail"
  return $outcome
}

blocks() { [ -n "$file_blocked" ] || file_blocked=$1; }
blocks_run() { [ -n "$run_blocked" ] || run_blocked=$1; }
requires() {
  local what=$1
  shift
  [ -n "$run_blocked$file_blocked" ] || "$@" || file_blocked="no $what"
}

# Sources one case file in the run's shell, its blocks its own.
run_case_file() {
  file_blocked=""
  echo "e2e: ${1##*/}"
  # shellcheck disable=SC1090
  . "$1"
}

# ------------------------------------------------------------------------------------------
# Waits

# Milliseconds left before the running check's bound, at most $1 seconds (no check: $1).
left_ms() {
  local want left=$((deadline_ms - $(now_ms)))
  want=$(to_ms "$1")
  [ "$deadline_ms" -eq 0 ] && left=$want
  [ $left -lt $want ] && want=$left
  [ $want -lt 0 ] && want=0
  echo $want
}

wait_until() {
  local end=$(($(now_ms) + $(left_ms "$1")))
  shift
  while ! "$@"; do
    [ "$(now_ms)" -ge $end ] && return 1
    # The poll of a condition, not a wait for time: the condition is asked again.
    sleep 0.05
  done
}

holds_for() {
  local end=$(($(now_ms) + $(left_ms "$1")))
  shift
  while "$@"; do
    [ "$(now_ms)" -ge $end ] && return 0
    # The poll of a condition, as in wait_until.
    sleep 0.05
  done
  return 1
}

# Two captures of a box in a row alike: whatever was being painted there is on the screen.
wait_still() {
  local limit=$1 box="$4x$5+$2+$3"
  x import -window root -crop "$box" +repage "$tmp/still-a.rgb" 2>/dev/null
  still() {
    x import -window root -crop "$box" +repage "$tmp/still-b.rgb" 2>/dev/null || return 1
    cmp -s "$tmp/still-a.rgb" "$tmp/still-b.rgb" && return 0
    mv "$tmp/still-b.rgb" "$tmp/still-a.rgb"
    return 1
  }
  wait_until "$limit" still
}

# ------------------------------------------------------------------------------------------
# Servers

# Every X client of the run's is bounded: a server that stops answering fails a check.
x() { timeout 10 "$@"; }

start_xvfb() {
  local cookie auth
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  # The server takes every cookie in its file; the client's entry needs the display number,
  # which Xvfb only tells once it has picked a free one.
  auth=$(mktemp "$tmp/xauth.XXXXXX")
  : >"$auth.server"
  xauth -q -f "$auth.server" add :0 . "$cookie"
  : >"$auth.display"
  # -noreset: an X server resets when its last client leaves, and turns away a client that
  # connects meanwhile; with no window manager connected, the run's short clients (xprop,
  # import) would leave it so again and again just as the game connects.
  Xvfb -displayfd 3 -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp -noreset -auth "$auth.server" \
    3>"$auth.display" 2>>"$artefacts/xvfb.log" &
  xvfb_pid=$!
  started $xvfb_pid
  wait_until 10 test -s "$auth.display" || { detail="Xvfb did not start"; return 1; }
  xvfb_display=":$(tr -d '\n' <"$auth.display")"
  xvfb_auth=$auth
  xauth -q -f "$xvfb_auth" add "$xvfb_display" . "$cookie"
  DISPLAY=$xvfb_display XAUTHORITY=$xvfb_auth x xdpyinfo >/dev/null ||
    { detail="cannot connect to $xvfb_display"; return 1; }
}
use_display() { export DISPLAY=$xvfb_display XAUTHORITY=$xvfb_auth; }

# Openbox with its stock settings and a home of its own, so no personal configuration counts.
start_wm() {
  mkdir -p "$tmp/wmhome"
  HOME=$tmp/wmhome XDG_CONFIG_HOME=$tmp/wmhome/.config XDG_CACHE_HOME=$tmp/wmhome/.cache \
    openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >>"$artefacts/openbox.log" 2>&1 &
  wm_pid=$!
  started $wm_pid
  wait_until 20 wm_running || { detail="openbox did not take over $DISPLAY"; return 1; }
}
openbox_version=$(openbox --version 2>/dev/null | awk 'NR == 1 { print $2 }')
# Any other window manager, from its command line, with a home of its own as openbox has.
start_other_wm() {
  local name=$1
  shift
  mkdir -p "$tmp/wmhome"
  HOME=$tmp/wmhome XDG_CONFIG_HOME=$tmp/wmhome/.config XDG_CACHE_HOME=$tmp/wmhome/.cache \
    XDG_DATA_HOME=$tmp/wmhome/.local/share XDG_STATE_HOME=$tmp/wmhome/.local/state \
    "$@" >>"$artefacts/$name.log" 2>&1 &
  wm_pid=$!
  started $wm_pid
  wait_until 20 wm_running || { detail="$name did not take over $DISPLAY"; return 1; }
}
wm_running() {
  local w
  w=$(x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$w" ] && x xprop -id "$w" >/dev/null 2>&1
}
# The server does not reset, so what openbox left on the root goes with it: the screen is then
# as a bare server's.
stop_wm() {
  stop_pid "$wm_pid"
  wm_pid=""
  wait_until 5 bare_x || { detail="a window manager still runs"; return 1; }
  local name
  for name in $(x xprop -root | sed -n -E 's/^(_NET_[A-Z_]*|_OB_[A-Z_]*|_OPENBOX_[A-Z_]*)[(:].*/\1/p'); do
    x xprop -root -remove "$name"
  done
}
bare_x() { ! wm_running; }

# The background weston paints, as "r,g,b", from its settings (tests/e2e/weston.ini).
harness_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
weston_ini=$harness_dir/weston.ini
wl_hex=$(sed -n 's/^background-color=0xff//p' "$weston_ini")
wl_background=$(printf '%d,%d,%d' "0x${wl_hex:0:2}" "0x${wl_hex:2:2}" "0x${wl_hex:4:2}")

# Weston in the Xvfb of $DISPLAY, which must have no window manager: its output window then
# covers the screen at 0,0, so screen and output places are one.
start_weston() {
  wl_socket=$1
  weston --backend=x11-backend.so --use-pixman --width=$screen_w --height=$screen_h \
    --socket="$wl_socket" --config="$weston_ini" >>"$artefacts/weston.log" 2>&1 &
  weston_pid=$!
  started $weston_pid
  wait_until 10 test -S "$XDG_RUNTIME_DIR/$wl_socket" || { detail="no socket $wl_socket"; return 1; }
  # Weston's pointer starts in the middle of its output, where its background is looked for.
  if ! wait_until 15 weston_background; then
    detail="weston drew no background: $(pixel "$(shot wl-weston)" 640 512) at 640,512"
    return 1
  fi
}
weston_background() {
  park_pointer
  x import -window root -crop 1x1+640+512 "$tmp/dot.png" &&
    [ "$(pixel "$tmp/dot.png" 0 0)" = "${wl_background//,/ }" ]
}
weston_running() { [ -n "${weston_pid:-}" ] && kill -0 "$weston_pid" 2>/dev/null; }
stop_weston() {
  stop_pid "${weston_pid:-}"
  weston_pid=""
}

# ------------------------------------------------------------------------------------------
# The pointer

# Weston turns the X pointer's moves into relative motion, clamped at its output's edges. A
# move across the whole screen always ends clamped at the far corner, so two of them (to the
# top-left, then to the bottom-right) leave weston's pointer where the X pointer is, in the
# corner: every later move lands where it is sent. The 64x64 box there is left out of every
# comparison that takes in the whole screen.
pointer_box="$((screen_w - 64)) $((screen_h - 64)) 64 64"
park_pointer() {
  x xdotool mousemove --sync 0 0 mousemove --sync $((screen_w - 1)) $((screen_h - 1))
}
# A click through weston: from the parked corner to the place, and back into the corner.
wl_click() {
  park_pointer
  x xdotool mousemove --sync "$1" "$2" click 1
  park_pointer
}

# ------------------------------------------------------------------------------------------
# The game

game_pid="" game_wrapper="" run_name=""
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
at_exit stop_game

# Visible windows of the running game, optionally by exact title.
game_windows() {
  [ -n "$game_pid" ] || return 0
  if [ $# -gt 0 ]; then
    x xdotool search --all --onlyvisible --pid "$game_pid" --name "^$1\$" 2>/dev/null
  else
    x xdotool search --all --onlyvisible --pid "$game_pid" --name '' 2>/dev/null
  fi
}
game_window() { game_windows "$@" | head -1; }
has_window() { [ -n "$(game_window "$@")" ]; }
no_window() { [ -z "$(game_window "$@")" ]; }

# ------------------------------------------------------------------------------------------
# X windows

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

# The pointer comes from beside the place, as a hand on a mouse would bring it.
click_at() { x xdotool mousemove --sync $(($1 + 7)) $(($2 + 5)) mousemove --sync "$1" "$2" click 1; }
click_in() {
  local w=$1 px=$2 py=$3 gx gy gw gh
  read -r gx gy gw gh < <(geometry "$w")
  click_at $((gx + px)) $((gy + py))
}

# ------------------------------------------------------------------------------------------
# Screenshots and what is in them. Colours are compared per channel within a tolerance.

shot() { x import -window root "$artefacts/$1.png" && echo "$artefacts/$1.png"; }
grab() { x import -window root -crop "$3x$4+$1+$2" +repage "$5"; }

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
