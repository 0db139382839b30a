#!/usr/bin/env bash
# The compositor's CPU per tick of a running match on sway, the game natively against the game
# through sway's Xwayland (sway's and its Xwayland's together), side by side in one run, rounds
# interleaved. bench/README.md has the method.
#
#   bench/sway.sh [BUILD_DIR]   BUILD_DIR holds bin/vantle (default: build/release)
#
# Knobs (environment): ROUNDS=3 WINDOW_SECS=15
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd) || exit 2
game=$build/bin/vantle
rounds=${ROUNDS:-3}
window_secs=${WINDOW_SECS:-15}
out=$build/sway-bench
user=nobody

log() { printf '[%s] %s\n' "$(date +%T)" "$*" >&2; }
die() {
  log "sway.sh: $*"
  exit 1
}
[ -x "$game" ] || die "no game at $game: build it first"
for tool in Xvfb sway swaymsg Xwayland xdotool perf convert setpriv; do
  command -v "$tool" >/dev/null || die "$tool is missing: scripts/install-deps bench"
done
[ "$(id -u)" -eq 0 ] || die "run as root: sway runs as $user, beside the game"
id "$user" >/dev/null 2>&1 || die "no user $user"

# The servers, waits and screenshots are the end-to-end run's (its harness and game.sh); every
# process this run starts is stopped by its own id.
. "$root/tests/e2e/harness.sh"
. "$root/tests/e2e/game.sh"
rm -rf "$out"
harness_init "$out/raw"
raw=$out/raw
trap 'exit 1' INT TERM HUP
start_xvfb || die "Xvfb did not start: $raw/xvfb.log"
use_display

# Sway refuses to run as root: it and the game run as the user, with a runtime folder and a home
# of their own, as in the end-to-end run's cases/wl-desktops.sh.
runtime=$tmp/user-runtime home=$tmp/user-home
chmod 711 "$tmp"
mkdir -p "$runtime" "$home"
chown "$user" "$runtime" "$home"
chmod 700 "$runtime"
cp "$xvfb_auth" "$tmp/user.xauth"
chown "$user" "$tmp/user.xauth"
printf 'output X11-1 resolution %sx%s scale 1\n' $screen_w $screen_h >"$tmp/sway.config"
chmod 644 "$tmp/sway.config"
# A command, not a function, so that a process started with it in the background is the
# program itself, whose id $! then is.
as_user=(setpriv --reuid="$user" --regid="$(id -gn "$user")" --clear-groups env HOME="$home"
  XDG_RUNTIME_DIR="$runtime")

sway_pid="" game_pid="" xwayland_pid="" socket=""
start_sway() {
  rm -rf "${runtime:?}"/*
  "${as_user[@]}" XAUTHORITY="$tmp/user.xauth" WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 \
    XCURSOR_PATH="$XCURSOR_PATH" XCURSOR_THEME="$XCURSOR_THEME" \
    sway -c "$tmp/sway.config" >>"$raw/sway.log" 2>&1 </dev/null &
  sway_pid=$!
  started $sway_pid
  socket_up() { socket=$(cd "$runtime" && ls wayland-[0-9] 2>/dev/null | head -1); [ -n "$socket" ]; }
  wait_until 15 socket_up && wait_until 5 test -S "$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -1)"
}
stop_all() {
  stop_pid "$game_pid"
  stop_pid "$sway_pid"
  game_pid="" sway_pid="" xwayland_pid=""
}
at_exit stop_all

# A match, from 'play' in the start window (its red's corner on the output): natively, or on
# sway's Xwayland display, whose server's id is then xwayland_pid.
field_in_play() {
  x import -window root "$tmp/play.png" &&
    at_least "$(fraction_near "$tmp/play.png" 0 0 $screen_w $screen_h "64,64,0" 4)" 0.3
}
start_match() { # native|xwayland
  local route=$1 gx gy display
  if [ "$route" = native ]; then
    "${as_user[@]}" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$game" >>"$raw/game.log" 2>&1 &
  else
    rm -f "$runtime/x-display"
    "${as_user[@]}" SWAYSOCK="$(ls "$runtime"/sway-ipc.*.sock)" \
      swaymsg exec "echo \$DISPLAY >$runtime/x-display" >/dev/null || return 1
    wait_until 10 test -s "$runtime/x-display" || return 1
    display=$(<"$runtime/x-display")
    "${as_user[@]}" DISPLAY="$display" QT_QPA_PLATFORM=xcb "$game" >>"$raw/game.log" 2>&1 &
  fi
  game_pid=$!
  started $game_pid
  start_shown() {
    x import -window root "$tmp/start.png" &&
      read -r gx gy _ _ < <(region_of "$tmp/start.png" "192,0,0") && [ -n "$gx" ] && [ "$gx" -lt 40 ]
  }
  wait_until 20 start_shown || return 1
  # Sway starts its Xwayland for the first client that comes.
  if [ "$route" = xwayland ]; then
    xwayland_pid=$(pgrep -n -u "$user" -f "^Xwayland $display( |$)")
    [ -n "$xwayland_pid" ] || return 1
  fi
  # A click the compositor passes on before the window takes it is lost: clicked again.
  play() {
    [ "$route" = native ] && x xdotool mousemove --sync 0 $((screen_h - 1))
    x xdotool mousemove --sync $((gx + 340)) $((gy + 338)) click 1
    wait_until 2 field_in_play
  }
  wait_until 10 play || return 1
  x xdotool mousemove --sync 0 $((screen_h - 1))
}
# The field still moves between two screenshots: no catch's message is up.
still_in_play() {
  x import -window root "$tmp/a.rgb" &&
    x import -window root "$tmp/b.rgb" && ! cmp -s "$tmp/a.rgb" "$tmp/b.rgb"
}
task_ms() { # pid seconds
  perf stat -x, -e task-clock -p "$1" -- sleep "$2" 2>&1 |
    awk -F, '$3 == "task-clock" { ms = ($1 ~ /^[0-9.]+$/) ? $1 : 0 } END { print ms + 0 }'
}
# One window of a running match: appends "sway_ms xwayland_ms seconds" to ROUTE.txt.
measure_route() { # native|xwayland
  local route=$1 try t0 t1 s_ms x_ms=0
  for try in 1 2 3 4 5; do
    start_sway || die "sway did not start: $raw/sway.log"
    if start_match "$route"; then
      t0=$EPOCHREALTIME
      task_ms "$sway_pid" "$window_secs" >"$tmp/sway.ms" &
      local sway_job=$!
      [ -n "$xwayland_pid" ] && task_ms "$xwayland_pid" "$window_secs" >"$tmp/x.ms" &
      local x_job=$!
      wait $sway_job $x_job
      t1=$EPOCHREALTIME
      s_ms=$(<"$tmp/sway.ms")
      [ -n "$xwayland_pid" ] && x_ms=$(<"$tmp/x.ms")
      if still_in_play; then
        echo "$s_ms $x_ms $(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" >>"$raw/$route.txt"
        stop_all
        return 0
      fi
      log "$route: a catch came within the window; again"
    else
      log "$route: no match started; again"
    fi
    stop_all
  done
  die "five tries on $route gave no window of a running match"
}

for ((r = 1; r <= rounds; r++)); do
  for route in native xwayland; do
    log "round $r of $rounds: $route"
    measure_route "$route"
  done
done

# ms of CPU per 50 ms tick: median (min–max) of the rounds.
per_tick() { # file column(s) summed
  awk -v c="$2" '{ split(c, k, "+"); v = 0; for (i in k) v += $k[i]; print v / ($3 * 20) }' "$1" |
    sort -g | awk '{ a[NR] = $1 } END {
      m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
      printf "%.3f (%.3f–%.3f)", m, a[1], a[NR] }'
}
median_of() { per_tick "$1" "$2" | awk '{ print $1 }'; }
{
  echo "sway $(sway --version | awk '{ print $3 }'), pixman renderer, X11 backend in its own Xvfb, 1280x1024, scale 1."
  echo "$rounds rounds of ${window_secs} s, natively and through Xwayland in turn; median (min–max) over the rounds."
  echo
  echo "| CPU per tick, ms | natively | through Xwayland | ratio |"
  echo "| --- | --- | --- | --- |"
  echo "| sway | $(per_tick "$raw/native.txt" 1) | $(per_tick "$raw/xwayland.txt" 1) | $(awk -v a="$(median_of "$raw/native.txt" 1)" -v b="$(median_of "$raw/xwayland.txt" 1)" 'BEGIN { printf "%.2f", a / b }') |"
  echo "| Xwayland | – | $(per_tick "$raw/xwayland.txt" 2) | – |"
  echo "| both | $(per_tick "$raw/native.txt" 1+2) | $(per_tick "$raw/xwayland.txt" 1+2) | $(awk -v a="$(median_of "$raw/native.txt" 1+2)" -v b="$(median_of "$raw/xwayland.txt" 1+2)" 'BEGIN { printf "%.2f", a / b }') |"
} | tee "$out/summary.md"
