#!/usr/bin/env bash
# The game in a running match on a private X server, side by side in one run with the project's
# reference programs (bench/reference, which the build makes into BUILD_DIR/bench/reference):
# CPU per tick (the game's and the X server's), peak RSS, start-up to the first window mapped,
# and the interval of the field window's Timer1. With --wayland, the game's CPU per tick on X and
# natively on a nested weston (pixman), side by side in one run. With --against=OTHER_BUILD_DIR,
# the game's CPU per tick against another build's game (on X, and on weston with --wayland),
# in turn in each round: the check that a change lost nothing. bench/README.md has the method.
#
#   bench/desktop.sh [BUILD_DIR] [--wayland] [--against=OTHER_BUILD_DIR]
#   BUILD_DIR holds bin/vantle (default: build/release)
#
# Knobs (environment): ROUNDS=3 STARTS=10 CPU_SECS=30 WINDOW_SECS=5 JIT_EVENTS=400
#   REFERENCE (a folder of other reference programs' sources, built here and measured instead)
# The game's tick interval needs root, for a uprobe; without it those rows stay empty.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
wayland=0
against=""
for arg in "$@"; do
  case $arg in
    --wayland) wayland=1 ;;
    --against=*) against=${arg#--against=} ;;
    *) build=$arg ;;
  esac
done
build=$(cd "$build" && pwd) || exit 2
game=$build/bin/vantle
other=""
if [ -n "$against" ]; then
  other=$(cd "$against" && pwd)/bin/vantle || exit 2
fi
# The reference programs, the start-ups and the tick intervals belong to the run of the game
# alone on X.
alone=$([ $wayland -eq 0 ] && [ -z "$other" ] && echo 1 || echo 0)
reference=${REFERENCE:-}
rounds=${ROUNDS:-3}
starts=${STARTS:-10}
cpu_secs=${CPU_SECS:-30}
window_secs=${WINDOW_SECS:-5}
jit_events=${JIT_EVENTS:-400}
out=$build/desktop-bench
[ $wayland -eq 1 ] && out+=-wayland
[ -n "$other" ] && out+=-against
raw=$out/raw

log() { printf '[%s] %s\n' "$(date +%T)" "$*" >&2; }
die() {
  log "desktop.sh: $*"
  exit 1
}

[ -x "$game" ] || die "no game at $game: build it first"
[ -z "$other" ] || [ -x "$other" ] || die "no game at $other: build it first"
if [ $alone -eq 1 ]; then
  if [ -n "$reference" ]; then
    [ -f "$reference/CMakeLists.txt" ] || die "no reference programs' sources in $reference"
  else
    for program in floor floortext naive jitter mapwait; do
      [ -x "$build/bench/reference/$program" ] ||
        die "no $program in $build/bench/reference: build the bench with the game (make bench)"
    done
  fi
fi
for tool in Xvfb openbox xdotool xprop perf nm readelf cmake $([ $wayland -eq 1 ] && echo weston convert); do
  command -v "$tool" >/dev/null || die "$tool is missing: scripts/install-deps bench"
done

# The servers, waits and clicks are the end-to-end run's (its harness); every process this run
# starts is stopped by its own id.
. "$root/tests/e2e/harness.sh"
rm -rf "$out"
harness_init "$raw"
app_pid="" probe="" tracefs_mounted=0
tracing=/sys/kernel/tracing
cleanup() {
  stop_app
  [ -n "$probe" ] && echo "-:$probe" >>"$tracing/uprobe_events"
  [ "$tracefs_mounted" -eq 1 ] && umount "$tracing"
}
at_exit cleanup
trap 'exit 1' INT TERM HUP

# ------------------------------------------------------------------------- reference programs
# The Wayland comparison measures the game alone, and of it the CPU alone.
ref=$build/bench/reference
if [ $alone -eq 1 ] && [ -n "$reference" ]; then
  log "building the reference programs from $reference"
  { cmake -S "$reference" -B "$tmp/ref" -DCMAKE_BUILD_TYPE=Release &&
    cmake --build "$tmp/ref" -j "$(nproc)"; } >"$raw/reference-build.log" 2>&1 ||
    die "the reference programs did not build: $raw/reference-build.log"
  ref=$tmp/ref
fi

# ------------------------------------------------------------------------- the game's tick
# FieldWindow::tick is Timer1's event and runs nowhere else: a uprobe on its entry stamps each
# tick without a change to the game. The kernel wants the symbol's offset in the file.
place_tick_probe() {
  local tick_at tick_offset="" type offset vaddr memsize
  [ "$(id -u)" -eq 0 ] || return 1
  tick_at=$(nm "$game" | awk '$3 == "_ZN6vantle11FieldWindow4tickEv" { print $1 }')
  [ -n "$tick_at" ] || return 1
  while read -r type offset vaddr _ _ memsize _; do
    if [ "$type" = LOAD ] && ((16#$tick_at >= vaddr && 16#$tick_at < vaddr + memsize)); then
      tick_offset=$(printf '0x%x' $((16#$tick_at - vaddr + offset)))
    fi
  done < <(readelf -lW "$game")
  [ -n "$tick_offset" ] || return 1
  if [ ! -e "$tracing/uprobe_events" ]; then
    mount -t tracefs nodev "$tracing" 2>/dev/null && tracefs_mounted=1
  fi
  echo "p:vantle_desktop_$$/tick $game:$tick_offset" 2>/dev/null >>"$tracing/uprobe_events" ||
    return 1
  probe="vantle_desktop_$$/tick"
}
if [ $alone -eq 1 ] && place_tick_probe; then
  tick_event=vantle_desktop_$$:tick
else
  [ $alone -eq 0 ] || log "no uprobe on the game's tick (not root, or no uprobes here): no tick intervals"
  jit_events=0
fi

# ------------------------------------------------------------------------- X server
start_xvfb || die "Xvfb did not start: $raw/xvfb.log"
use_display
game_x_pid=$xvfb_pid
export XDG_RUNTIME_DIR=$tmp/runtime QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
log "Xvfb on $DISPLAY, pid $game_x_pid"

# ------------------------------------------------------------------------- helpers
# stdin: numbers, one a line -> "median min max"
stats() {
  sort -g | awk '{ a[NR] = $1 } END {
    if (NR == 0) { print "NA NA NA"; exit }
    m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
    print m, a[1], a[NR] }'
}
# The CPU a process had over a window, user and system, in ms: its task clock.
cpu_window() { # pid seconds
  perf stat -x, -e task-clock -p "$1" -- sleep "$2" 2>&1 | awk -F, '
    $3 == "task-clock" { ms = ($1 ~ /^[0-9.]+$/) ? $1 : 0 }
    END { print ms + 0 }'
}
# Runs a window on a program and its display server at once (the X server unless other ids,
# comma-separated, are given); appends "client_ms server_ms seconds".
measure_window() { # pid seconds file [server-pids]
  local t0 t1
  t0=$EPOCHREALTIME
  cpu_window "${4:-$game_x_pid}" "$2" >"$tmp/x.ms" &
  local x=$!
  cpu_window "$1" "$2" >"$tmp/client.ms"
  wait "$x"
  t1=$EPOCHREALTIME
  echo "$(cat "$tmp/client.ms") $(cat "$tmp/x.ms") $(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" >>"$3"
}
peak_rss_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
stop_app() {
  stop_pid "$app_pid"
  app_pid=""
}
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# nearest-rank percentiles of |interval - 50 ms|, as the jitter program prints them
jitter_of() { # file of intervals in ms -> "p50 p95 p99"
  awk '{ d = $1 - 50; print (d < 0 ? -d : d) }' "$1" | sort -g | awk '{ a[NR] = $1 } END {
    if (NR == 0) { print "NA NA NA"; exit }
    split("0.50 0.95 0.99", q, " ")
    for (i = 1; i <= 3; i++) { k = int(q[i] * NR); if (k < q[i] * NR) k++; if (k < 1) k = 1
      printf "%s%.4f", (i > 1 ? " " : ""), a[k] }
    print "" }'
}

# ------------------------------------------------------------------------- start-up
# Before any window manager runs, so top-level windows are the root's children, as mapwait
# expects. The splash has no title; Qt names it after the program, "vantle".
startup() { # title program [env...]
  local title=$1 program=$2
  shift 2
  env "$@" "$ref/mapwait" "$title" 1.2 "$program" 2>/dev/null | sed -n 's/^map_ms=//p'
}
if [ $alone -eq 1 ]; then
  log "start-up: $starts runs each, interleaved, after one warm-up each"
  startup bench-floor "$ref/floor" BENCH_QUIT_AFTER=1 >/dev/null
  startup bench-floortext "$ref/floortext" BENCH_QUIT_AFTER=1 >/dev/null
  (cd "$tmp" && startup vantle "$game") >/dev/null
  for _ in $(seq "$starts"); do
    startup bench-floor "$ref/floor" BENCH_QUIT_AFTER=1 >>"$raw/startup_ms_floor.txt"
    startup bench-floortext "$ref/floortext" BENCH_QUIT_AFTER=1 >>"$raw/startup_ms_floortext.txt"
    (cd "$tmp" && startup vantle "$game") >>"$raw/startup_ms_game.txt"
  done
fi

# ------------------------------------------------------------------------- window manager
start_wm || die "openbox did not start: $raw/openbox.log"

# ------------------------------------------------------------------------- the game
# A match ends when a seeker catches the glisp: then a message box titled "Vantle" comes up
# and the timers stop. Windows in which that happened are dropped, and the game is started
# again, until the round has cpu_secs of a running match and jit_events tick intervals.
match_running() { ! shown Vantle && shown Form1; }
# The field's colour at 100,500 of Form1's client area: its first paint is on the screen.
field_painted() {
  local gx gy
  read -r gx gy _ _ < <(geometry "$(xdotool search --onlyvisible --name '^Form1$' | head -1)")
  x import -window root -crop "1x1+$((gx + 100))+$((gy + 500))" "$tmp/dot.png" &&
    [ "$(pixel "$tmp/dot.png" 0 0)" = "64 64 0" ]
}
start_match() { # program
  (cd "$tmp" && exec "$1") >>"$raw/game.log" 2>&1 &
  app_pid=$!
  local start gx gy gw gh
  wait_until 10 shown 'Vantle Demo' || return 1
  start=$(xdotool search --onlyvisible --name '^Vantle Demo$' | head -1)
  wait_until 3 is_active "$start"
  # The "play" label's middle, in the start window, once it is painted; clicked again if the
  # first click came before the window was ready for it.
  read -r gx gy gw gh < <(geometry "$start")
  wait_still 3 "$gx" "$gy" "$gw" "$gh"
  for _ in 1 2 3 4 5; do
    click_in "$start" 351 338 2>/dev/null
    wait_until 1 shown Form1 && break
  done
  shown Form1 || return 1
  wait_until 3 field_painted
}
game_round() { # round [label program]
  local r=$1 label=${2:-game} program=${3:-$game} have=0 intervals=0 launches=0 peak=0 p n
  : >"$tmp/windows" && : >"$tmp/window" && : >"$tmp/intervals"
  while [ "$(awk -v s="$cpu_secs" -v h="$have" 'BEGIN { print (h < s) }')" -eq 1 ] ||
    [ "$intervals" -lt "$jit_events" ]; do
    launches=$((launches + 1))
    [ "$launches" -le 20 ] || die "20 launches of the game did not fill a round"
    if ! start_match "$program"; then
      stop_app
      continue
    fi
    while [ "$(awk -v s="$cpu_secs" -v h="$have" 'BEGIN { print (h < s) }')" -eq 1 ]; do
      measure_window "$app_pid" "$window_secs" "$tmp/window"
      if match_running; then
        cat "$tmp/window" >>"$tmp/windows"
        have=$(awk '{ s += $3 } END { print s + 0 }' "$tmp/windows")
        # The peak of a running match, before a catch's message box adds its own.
        p=$(peak_rss_kib "$app_pid")
        [ "${p:-0}" -gt "$peak" ] && peak=$p
      fi
      : >"$tmp/window"
      match_running || break
    done
    if match_running && [ "$intervals" -lt "$jit_events" ]; then
      n=$(((jit_events - intervals) / 20 + 2))
      perf record -q -e "$tick_event" -p "$app_pid" -o "$tmp/ticks.data" -- sleep "$n" \
        >/dev/null 2>&1
      perf script -i "$tmp/ticks.data" -F time --ns 2>/dev/null | tr -d ' :' |
        awk 'NR > 1 { printf "%.4f\n", ($1 - last) * 1000 } { last = $1 }' >>"$tmp/intervals"
      intervals=$(wc -l <"$tmp/intervals")
    fi
    stop_app
  done
  head -n "$jit_events" "$tmp/intervals" >"$raw/intervals_${label}_$r.txt"
  cp "$tmp/windows" "$raw/windows_${label}_$r.txt"
  echo "$peak" >>"$raw/rss_kib_$label.txt"
  echo "$launches" >>"$raw/launches_$label.txt"
  record_cpu "$label" "$tmp/windows"
  jitter_of "$raw/intervals_${label}_$r.txt" >>"$raw/jitter_$label.txt"
}
# per tick of 50 ms: client, X server, sum (ms)
record_cpu() { # name windows-file
  awk '{ c += $1; x += $2; t += $3 * 20 } END {
    printf "%.4f %.4f %.4f\n", c / t, x / t, (c + x) / t }' "$2" >>"$raw/cpu_tick_$1.txt"
}

# ------------------------------------------------------------------------- Wayland
# Weston with the pixman renderer and its X11 backend in a second private Xvfb, with the end-to-end
# run's settings (tests/e2e/weston.ini); the game natively on it, driven through that Xvfb. The
# compositor's CPU is weston's and its Xvfb's together.
wl_socket=vantle-bench
bench_weston() {
  start_xvfb || die "no Xvfb for weston: $raw/xvfb.log"
  weston_x=$xvfb_display weston_auth=$xvfb_auth weston_x_pid=$xvfb_pid
  on_weston start_weston "$wl_socket" || die "weston did not start ($detail): $raw/weston.log"
  log "weston on $weston_x, pid $weston_pid"
}
on_weston() { DISPLAY=$weston_x XAUTHORITY=$weston_auth "$@"; }
wl_shot() { on_weston import -window root "$1"; }
# Where a colour's region starts on weston's output: "x y", or nothing (where it has none,
# ImageMagick warns that the bounding box is empty).
wl_region_at() { # file "r,g,b"
  convert "$1" -fuzz 1% -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" -format '%@' \
    info: 2>/dev/null | awk -F'[x+]' '$1 > 0 { print $3, $4 }'
}
wl_origin=""
# The start window's red at the top-left of the output: "x y" of its corner in wl_origin.
wl_start_shown() {
  local x y
  wl_shot "$tmp/wl.png" && read -r x y < <(wl_region_at "$tmp/wl.png" "192,0,0") &&
    [ -n "$x" ] && [ "$x" -lt 20 ] && wl_origin="$x $y"
}
wl_start_match() { # program
  (cd "$tmp" && WAYLAND_DISPLAY=$wl_socket QT_QPA_PLATFORM=wayland exec "$1") \
    >>"$raw/game-wayland.log" 2>&1 &
  app_pid=$!
  wl_origin=""
  wait_until 10 wl_start_shown || return 1
  local x y
  read -r x y <<<"$wl_origin"
  # "play", as on X (through weston, from its pointer's corner); the field's colour at 100,500
  # of the client area tells Form1 is up.
  for _ in 1 2 3 4 5; do
    on_weston wl_click $((x + 351)) $((y + 338))
    wait_until 1 wl_field_shown && break
  done
  wl_field_shown
}
wl_field_shown() {
  local x y
  read -r x y <<<"$wl_origin"
  [ "$(on_weston import -window root -crop "1x1+$((x + 100))+$((y + 500))" txt:- 2>/dev/null |
    sed -n 's/.*srgb(\([0-9,]*\)).*/\1/p')" = 64,64,0 ]
}
# A running match moves the field within a second; a catch's message stops it.
wl_field_moved() {
  wl_shot "$tmp/b.png" &&
    [ "$(compare -metric AE -crop "1033x760+$1+$2" "$tmp/a.png" "$tmp/b.png" null: 2>&1)" != 0 ]
}
wl_match_running() {
  local x y
  read -r x y <<<"$wl_origin"
  kill -0 "$app_pid" 2>/dev/null && wl_shot "$tmp/a.png" && wait_until 1 wl_field_moved "$x" "$y"
}
wayland_round() { # round [label program]
  local r=$1 label=${2:-wayland} program=${3:-$game} have=0 launches=0
  : >"$tmp/wl-windows"
  while [ "$(awk -v s="$cpu_secs" -v h="$have" 'BEGIN { print (h < s) }')" -eq 1 ]; do
    launches=$((launches + 1))
    [ "$launches" -le 20 ] || die "20 launches of the game on weston did not fill a round"
    if ! wl_start_match "$program"; then
      stop_app
      continue
    fi
    while [ "$(awk -v s="$cpu_secs" -v h="$have" 'BEGIN { print (h < s) }')" -eq 1 ]; do
      : >"$tmp/window"
      measure_window "$app_pid" "$window_secs" "$tmp/window" "$weston_pid,$weston_x_pid"
      wl_match_running || break
      cat "$tmp/window" >>"$tmp/wl-windows"
      have=$(awk '{ s += $3 } END { print s + 0 }' "$tmp/wl-windows")
    done
    stop_app
  done
  cp "$tmp/wl-windows" "$raw/windows_${label}_$r.txt"
  echo "$launches" >>"$raw/launches_$label.txt"
  record_cpu "$label" "$tmp/wl-windows"
}

# ------------------------------------------------------------------------- references
naive_round() {
  local windows=$tmp/naive_windows
  : >"$windows"
  BENCH_QUIT_AFTER=$((cpu_secs + 5)) "$ref/naive" 2>>"$raw/naive.log" &
  app_pid=$!
  wait_until 10 shown bench-naive || die "no bench-naive window"
  while [ "$(awk '{ s += $3 } END { print (s + 0 < '"$cpu_secs"') }' "$windows")" -eq 1 ]; do
    measure_window "$app_pid" "$window_secs" "$windows"
  done
  peak_rss_kib "$app_pid" >>"$raw/rss_kib_naive.txt"
  record_cpu naive "$windows"
  cat "$windows" >>"$raw/windows_naive.txt"
  stop_app
}
floors_round() {
  # Maximized, as the field window is, so each holds a backing store of the same size: the bare
  # floor, and the floor with the field window's text, as every window of the game has text.
  local floor
  for floor in floor floortext; do
    BENCH_MAXIMIZED=1 BENCH_QUIT_AFTER=10 "$ref/$floor" &
    app_pid=$!
    # Its peak once it has painted the whole screen, maximized, and stands still.
    wait_until 10 shown "bench-$floor" || die "no bench-$floor window"
    wait_still 5 0 0 "$screen_w" "$screen_h"
    peak_rss_kib "$app_pid" >>"$raw/rss_kib_$floor.txt"
    stop_app
  done
}
jitter_round() {
  [ "$jit_events" -gt 0 ] || return 0
  "$ref/jitter" precise "$jit_events" 2>/dev/null | tee -a "$raw/jitter_precise.log" |
    awk '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] } }
      END { print v["p50"], v["p95"], v["p99"] }' >>"$raw/jitter_precise.txt"
}

[ $wayland -eq 1 ] && bench_weston
# This build and the other in turn, each round starting with the one the last ended with, so
# that a drift of the machine's load falls on both alike.
compare_round() { # round which
  local label=game program=$game where=
  [ "$2" = other ] && label=against program=$other where=" of $against"
  log "round $1 of $rounds: the game$where"
  game_round "$1" "$label" "$program"
  [ $wayland -eq 1 ] || return 0
  log "round $1 of $rounds: the game$where on weston"
  wayland_round "$1" "wayland-$label" "$program"
}
if [ -n "$other" ]; then
  for r in $(seq "$rounds"); do
    if [ $((r % 2)) -eq 1 ]; then
      compare_round "$r" this && compare_round "$r" other
    else
      compare_round "$r" other && compare_round "$r" this
    fi
  done
fi
for r in $(seq "$([ -z "$other" ] && echo "$rounds" || echo 0)"); do
  log "round $r of $rounds: the game"
  game_round "$r"
  if [ $wayland -eq 1 ]; then
    log "round $r of $rounds: the game on weston"
    wayland_round "$r"
    continue
  fi
  log "round $r of $rounds: naive"
  naive_round
  log "round $r of $rounds: floor and floortext"
  floors_round
  log "round $r of $rounds: a precise timer alone"
  jitter_round
done

# ------------------------------------------------------------------------- table
column_of() { # file column -> one number a line
  [ -f "$1" ] && awk -v c="$2" '{ print $c }' "$1"
}
cell() { # numbers on stdin, scale, format -> "median (min–max)"
  stats | awk -v s="$1" -v f="$2" '$1 == "NA" { print "NA"; next }
    { printf f " (" f "–" f ")\n", $1 * s, $2 * s, $3 * s }'
}
med_of() { stats | awk -v s="$1" '{ print ($1 == "NA") ? "NA" : $1 * s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "NA" || b == "NA" || b == 0) print "–"; else printf "%.2f", a / b }'; }
row() { # label game-file game-col ref-file ref-col reference-name scale format goal
  local g r
  g=$(column_of "$2" "$3" | med_of "$7")
  r=$(column_of "$4" "$5" | med_of "$7")
  printf '| %s | %s | %s: %s | %s | %s |\n' "$1" \
    "$(column_of "$2" "$3" | cell "$7" "$8")" "$6" "$(column_of "$4" "$5" | cell "$7" "$8")" \
    "$(ratio "$g" "$r")" "$9"
}
machine() {
  echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'),"
  echo "kernel $(uname -r), Qt $(qmake6 -query QT_VERSION 2>/dev/null || echo '?'), Xvfb 1280x1024x24 with openbox."
}
if [ -n "$other" ]; then
  {
    echo "# Vantle against the build of $against, $(date -u +'%F %H:%M UTC')"
    echo
    machine
    [ $wayland -eq 0 ] || echo "Wayland: $(weston --version 2>&1), pixman renderer, X11 backend in its own Xvfb, 1280x1024."
    echo "$rounds rounds of both builds, in turn. Cells: median over the rounds (min–max); ratios are"
    echo "of medians, this build to the other."
    echo
    echo "| figure | this build | the other | ratio | goal |"
    echo "| --- | --- | --- | --- | --- |"
    for where in "" wayland-; do
      [ -z "$where" ] || [ $wayland -eq 1 ] || continue
      on=$([ -z "$where" ] && echo "on X" || echo "natively on weston")
      row "CPU per tick $on, own process, ms" "$raw/cpu_tick_${where}game.txt" 1 "$raw/cpu_tick_${where}against.txt" 1 other 1 %.3f "–"
      row "CPU per tick $on, display server, ms" "$raw/cpu_tick_${where}game.txt" 2 "$raw/cpu_tick_${where}against.txt" 2 other 1 %.3f "–"
      row "CPU per tick $on, both, ms" "$raw/cpu_tick_${where}game.txt" 3 "$raw/cpu_tick_${where}against.txt" 3 other 1 %.3f "–"
    done
  } >"$out/summary.md"
  cat "$out/summary.md"
  log "raw figures in $raw"
  exit 0
fi
if [ $wayland -eq 1 ]; then
  {
    echo "# Vantle natively on Wayland and on X, $(date -u +'%F %H:%M UTC')"
    echo
    machine
    echo "Wayland: $(weston --version 2>&1), pixman renderer, X11 backend in its own Xvfb, 1280x1024."
    echo "$rounds rounds of the game on X and on weston, in turn. Cells: median over the rounds"
    echo "(min–max); ratios are of medians, Wayland to X."
    echo
    echo "| figure | natively on weston | on X | ratio | goal |"
    echo "| --- | --- | --- | --- | --- |"
    row "CPU per tick, own process, ms" "$raw/cpu_tick_wayland.txt" 1 "$raw/cpu_tick_game.txt" 1 X 1 %.3f "≤ 1.5"
    row "CPU per tick, display server, ms" "$raw/cpu_tick_wayland.txt" 2 "$raw/cpu_tick_game.txt" 2 X 1 %.3f "–"
    row "CPU per tick, both, ms" "$raw/cpu_tick_wayland.txt" 3 "$raw/cpu_tick_game.txt" 3 X 1 %.3f "–"
    echo
    echo "Game launches per round, on X: $(tr '\n' ' ' <"$raw/launches_game.txt")on weston: $(tr '\n' ' ' <"$raw/launches_wayland.txt")"
  } >"$out/summary.md"
  cat "$out/summary.md"
  log "raw figures in $raw"
  exit 0
fi
{
  echo "# Vantle on the desktop, $(date -u +'%F %H:%M UTC')"
  echo
  machine
  echo "$rounds rounds of game, naive, floor, floortext and a precise timer, in turn; $starts start-ups each."
  echo "Cells: median over the rounds (min–max); ratios are of medians."
  echo
  echo "| figure | game | reference | ratio | goal |"
  echo "| --- | --- | --- | --- | --- |"
  row "CPU per tick, own process, ms" "$raw/cpu_tick_game.txt" 1 "$raw/cpu_tick_naive.txt" 1 naive 1 %.3f "–"
  row "CPU per tick, X server, ms" "$raw/cpu_tick_game.txt" 2 "$raw/cpu_tick_naive.txt" 2 naive 1 %.3f "–"
  row "CPU per tick, both, ms" "$raw/cpu_tick_game.txt" 3 "$raw/cpu_tick_naive.txt" 3 naive 1 %.3f "≤ 0.24"
  row "peak RSS, MiB" "$raw/rss_kib_game.txt" 1 "$raw/rss_kib_floortext.txt" 1 "floortext, maximized" 0.0009765625 %.1f "≤ 1.05"
  row "peak RSS, MiB" "$raw/rss_kib_game.txt" 1 "$raw/rss_kib_floor.txt" 1 "floor, maximized" 0.0009765625 %.1f "–"
  row "start-up to first window mapped, ms" "$raw/startup_ms_game.txt" 1 "$raw/startup_ms_floor.txt" 1 floor 1 %.1f "≤ 1.10"
  row "start-up to first window mapped, ms" "$raw/startup_ms_game.txt" 1 "$raw/startup_ms_floortext.txt" 1 floortext 1 %.1f "–"
  row "Timer1 \|interval − 50 ms\| p50, ms" "$raw/jitter_game.txt" 1 "$raw/jitter_precise.txt" 1 "precise timer" 1 %.3f "–"
  row "Timer1 \|interval − 50 ms\| p95, ms" "$raw/jitter_game.txt" 2 "$raw/jitter_precise.txt" 2 "precise timer" 1 %.3f "–"
  row "Timer1 \|interval − 50 ms\| p99, ms" "$raw/jitter_game.txt" 3 "$raw/jitter_precise.txt" 3 "precise timer" 1 %.3f "≤ 1 ms"
  echo
  echo "Game launches per round (a match that ended is started again): $(tr '\n' ' ' <"$raw/launches_game.txt")"
} >"$out/summary.md"
cat "$out/summary.md"
log "raw figures in $raw"
