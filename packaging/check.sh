#!/usr/bin/env bash
# Checks what a desktop user and a Debian system get: the desktop entry and the AppStream data
# pass their validators without errors or warnings, and the .deb holds a complete, relocatable
# game whose dependencies resolve and whose files start the game from the unpacked tree.
#
#   packaging/check.sh [BUILD_DIR]    (default: build/package, configured and built here)
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
app_id=org.example.Vantle
passed=0
failed=0

pass() { echo "PASS: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

"$root/scripts/install-deps" e2e || { fail "install-deps e2e"; finish; }

if [ -z "$build" ]; then
  build=$root/build/package
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTLE_TESTS=OFF -DVANTLE_BENCH=OFF \
    >/dev/null && cmake --build "$build" -j "$(nproc)" >/dev/null ||
    { fail "build in $build"; finish; }
fi
build=$(cd "$build" && pwd)
if [ ! -f "$build/CPackConfig.cmake" ]; then
  fail "no CPackConfig.cmake in $build: the root CMakeLists.txt must add_subdirectory(packaging)"
  finish
fi

work=$(mktemp -d /tmp/vantle-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Both validators print hints and pedantic notes too; only errors and warnings fail the check.
validate_desktop() {
  local name=${2:-${1#"$root"/}} out
  out=$(desktop-file-validate "$1" 2>&1)
  local rc=$?
  [ -n "$out" ] && echo "$out" | sed 's/^/  /'
  if [ $rc -eq 0 ] && ! grep -qE ': (error|warning):' <<<"$out"; then
    pass "desktop-file-validate $name"
  else
    fail "desktop-file-validate $name"
  fi
}
validate_appstream() {
  local what=$1 out rc
  shift
  out=$(appstreamcli "$@" 2>&1)
  rc=$?
  echo "$out" | grep -v '^$' | sed 's/^/  /'
  if [ $rc -eq 0 ] && ! grep -qE '^(E|W): ' <<<"$out"; then
    pass "appstreamcli $what"
  else
    fail "appstreamcli $what"
  fi
}

validate_desktop "$root/packaging/$app_id.desktop"
validate_appstream "validate $app_id.metainfo.xml" validate --no-net \
  "$root/packaging/$app_id.metainfo.xml"

# The package, built afresh so an old one left in the build folder cannot pass for it.
rm -f "$build"/vantle_*.deb
if (cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1; then
  pass "cpack -G DEB"
else
  sed 's/^/  /' "$work/cpack.log"
  fail "cpack -G DEB"
  finish
fi
deb=$(ls "$build"/vantle_*.deb)
echo "  $deb"

info=$(dpkg-deb -I "$deb")
echo "$info" | sed 's/^/  /'
field() { awk -v f="$1:" '$1 == f { sub(/^ *[^ ]+ /, ""); print }' <<<"$info"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ "$(field Package)" = vantle ] && [ "$(field Version)" = "$version" ] &&
  [ "$(field Section)" = games ] &&
  [ "$(field Maintainer)" = "The Vantle project <maintainers@vantle.example.org>" ] &&
  pass "control fields (package, version $version, section, maintainer)" ||
  fail "control fields (package, version $version, section, maintainer)"
# The Qt libraries can only have come from dpkg-shlibdeps reading the executables.
depends=$(field Depends)
if grep -q 'libqt6widgets6' <<<"$depends" && grep -q 'libc6 (>=' <<<"$depends" &&
  grep -q 'fonts-liberation' <<<"$depends"; then
  pass "Depends: the libraries dpkg-shlibdeps found, and the fonts"
else
  fail "Depends: the libraries dpkg-shlibdeps found, and the fonts: '$depends'"
fi
# The newest release the software centres show must be the one packaged.
released=$(grep -o '<release version="[^"]*"' "$root/packaging/$app_id.metainfo.xml" | head -1 |
  cut -d'"' -f2)
[ "$released" = "$version" ] && pass "metainfo's newest release is $version" ||
  fail "metainfo's newest release is '$released', the package $version"

dpkg-deb -c "$deb" | awk '{ print $1, $6 }' | sed 's#\./##' >"$work/contents"
sed 's/^/  /' "$work/contents"
expected=(
  "-rwxr-xr-x usr/bin/vantle"
  "-rwxr-xr-x usr/lib/vantle/vantle"
  "-rw-r--r-- usr/share/applications/$app_id.desktop"
  "-rw-r--r-- usr/share/metainfo/$app_id.metainfo.xml"
  "-rw-r--r-- usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  "-rw-r--r-- usr/share/doc/vantle/copyright"
)
while read -r picture; do
  expected+=("-rw-r--r-- usr/lib/vantle/$picture")
done < <("$root/scripts/pictures" beside)
for size in 48x48 64x64 128x128 256x256; do
  expected+=("-rw-r--r-- usr/share/icons/hicolor/$size/apps/$app_id.png")
done
missing=()
for entry in "${expected[@]}"; do
  grep -qxF -- "$entry" "$work/contents" || missing+=("$entry")
done
[ ${#missing[@]} -eq 0 ] && pass "package contents and modes" ||
  fail "package contents and modes, missing: ${missing[*]}"
outside=$(awk '$2 !~ /^usr\// && $2 != "" { print $2 }' "$work/contents")
[ -z "$outside" ] && pass "nothing outside /usr" || fail "files outside /usr: $outside"

# A dry run of apt says whether every dependency exists in this system's archive.
if apt-get install -s "$deb" >"$work/apt.log" 2>&1; then
  pass "apt-get install -s resolves the dependencies"
else
  sed 's/^/  /' "$work/apt.log"
  fail "apt-get install -s resolves the dependencies"
fi

# The unpacked tree, nowhere near /usr, must validate and start the game through its launcher.
unpacked=$work/root
dpkg-deb -x "$deb" "$unpacked"
validate_desktop "$unpacked/usr/share/applications/$app_id.desktop" "the unpacked package's entry"
validate_appstream "validate-tree of the unpacked package" validate-tree --no-net "$unpacked/usr"

# Run inside xvfb-run, whose shell passes no functions on, so the steps are a script of their own.
cat >"$work/smoke.sh" <<'EOF_SMOKE'
cd / || exit 1
# Without a window manager the maximized start window would keep its small normal size.
HOME=$2 openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$1/usr/bin/vantle" >"$2/smoke.out" 2>&1 &
pid=$!
rc=1
# The start window, then "play" (at 320,320 px of it): the field needs the pictures beside the
# program, so it only opens when the tree's private directory is where the launcher looks.
if start=$(timeout 15 xdotool search --sync --onlyvisible --name '^Vantle Demo$' | head -1) &&
  [ -n "$start" ]; then
  sleep 0.5
  read -r x y < <(xwininfo -id "$start" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } END { print x, y }')
  xdotool mousemove --sync $((x + 347)) $((y + 343)) mousemove --sync $((x + 340)) $((y + 338)) click 1
  timeout 5 xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null && rc=0
fi
kill "$pid" "$wm" 2>/dev/null
wait "$pid" "$wm" 2>/dev/null
exit $rc
EOF_SMOKE
if timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  bash "$work/smoke.sh" "$unpacked" "$work"; then
  pass "the unpacked package's launcher starts the game from / and opens the field"
else
  sed 's/^/  /' "$work/smoke.out" 2>/dev/null
  fail "the unpacked package's launcher starts the game from / and opens the field"
fi

finish
