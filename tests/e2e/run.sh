#!/usr/bin/env bash
# The installed game on a real X server, then natively on a Wayland compositor, played as a user
# plays it: started from the desktop entry's command, found on the PATH in games/ of the prefix,
# from an unrelated directory, with real clicks and key presses, checked on screenshots.
#
#   tests/e2e/run.sh [BUILD_DIR] [--update-screenshots] [--sanitized]
#
# Without BUILD_DIR it configures and builds build/e2e. Screenshots stay in
# BUILD_DIR/e2e-artefacts; --update-screenshots also copies the start window, the field in play
# and the results window to docs/screenshots/. --sanitized runs a short set of cases on a build
# with the sanitizers (make e2e-asan), each failing on a report of theirs.
#
# The servers, waits, screenshots and results line are the harness's (harness.sh); the cases are
# the files of cases/, sourced in the order below, each reporting its checks with `check`.
set -uo pipefail

# The run, in order: a file of cases/ a line. Later files may use the windows earlier ones left.
run_order=(
  install
  x-server
  x-splash
  x-start-window
  x-field
  x-catch
  x-in-play-again
  x-message-closed
  x-endings
  x-keyboard
  screen-reader
  bad-pictures
  bare-x
  x-desktops
  wayland-server
  wl-start
  wl-field
  wl-in-play-again
  wl-no-plugin
  wl-compositor-dies
  wl-desktops
  kwin
  wl-sway
  stores-nothing
)
sanitized_order=(install x-server sanitized wl-sanitized)

root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/e2e
build=""
update_screenshots=0
sanitized=0
for arg in "$@"; do
  case $arg in
    --update-screenshots) update_screenshots=1 ;;
    --sanitized) sanitized=1 ;;
    -h | --help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "run.sh: unknown option $arg" >&2; exit 2 ;;
    *) build=$arg ;;
  esac
done

. "$here/harness.sh"

"$root/scripts/install-deps" e2e || { report "scripts/install-deps e2e" 1 ""; summary; exit 1; }

if [ -z "$build" ]; then
  build=$root/build/e2e
  echo "e2e: building in $build"
  if ! cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTLE_TESTS=OFF \
    -DVANTLE_BENCH=OFF >/dev/null || ! cmake --build "$build" -j "$(nproc)" >/dev/null; then
    report "build in $build" 1 ""
    summary
    exit 1
  fi
fi
build=$(cd "$build" && pwd)
harness_init "$build/e2e-artefacts"
harness_bound 1200
trap 'report "the whole run within its bound" 1 "interrupted"; summary; exit 1' TERM INT HUP

. "$here/game.sh"

game_session

if [ $sanitized -eq 1 ]; then
  run_order=("${sanitized_order[@]}")
fi
for name in "${run_order[@]}"; do
  run_case_file "$here/cases/$name.sh"
done
stop_game
[ "$in_play_matches" -gt 0 ] && echo "e2e: the in-play checks took $in_play_matches matches (two without a retry: one on X, one on weston)"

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
