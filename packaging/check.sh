#!/usr/bin/env bash
# Builds the game the way Debian builds a package and checks what a packager and a user get: the
# desktop entry and the AppStream data pass their validators; the two packages, vantle (the game
# and its data) and vantle-tools (vantle-sim), hold the files of a Debian game, pass lintian with
# no error and no warning, and start the game from an unpacked tree; then both are installed for
# real with apt, played, purged, and nothing of them may be left, and piuparts does the same in
# a fresh chroot.
#
#   packaging/check.sh    (run by `make package`; installs and purges as root, with sudo if need be)
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/package
game=vantle
tools=vantle-tools
passed=0
failed=0

pass() { echo "PASS: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
check() {
  local name=$1
  shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}
indent() { sed 's/^/  /'; }

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt_get() {
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@"
}

"$root/scripts/install-deps" e2e package || { fail "install-deps e2e package"; finish; }

# The build, as dpkg-buildpackage would make it: the compiler and linker flags of dpkg-buildflags
# with every hardening feature, the dates of the changelog's newest entry, the prefix /usr.
build_package() (
  cd "$root" || exit 1
  eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
  SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog -STimestamp) || exit 1
  export SOURCE_DATE_EPOCH
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DVANTLE_TESTS=OFF -DVANTLE_BENCH=OFF -DVANTLE_WERROR="${CI:-OFF}" \
    -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >"$build.log" 2>&1 &&
    cmake --build "$build" -j "$(nproc)" >>"$build.log" 2>&1 &&
    # The package is made afresh, so an old one left in the folder cannot pass for it.
    rm -f "$build"/*.deb && (cd "$build" && cpack -G DEB) >>"$build.log" 2>&1
)
mkdir -p "$build"
if build_package; then
  pass "the packaging build with dpkg-buildflags' hardening, and cpack"
else
  tail -40 "$build.log" | indent
  fail "the packaging build with dpkg-buildflags' hardening, and cpack (log: $build.log)"
  finish
fi
game_deb=$(ls "$build/${game}_"*.deb)
tools_deb=$(ls "$build/${tools}_"*.deb)
echo "  $game_deb"
echo "  $tools_deb"
# The application id, as the build named the one desktop entry the game's package holds; the
# metainfo and the icons must carry the same.
app_id=$(dpkg-deb -c "$game_deb" | sed -n 's#.* \./usr/share/applications/\(.*\)\.desktop$#\1#p')
if [ -z "$app_id" ] || [ "$(wc -l <<<"$app_id")" -ne 1 ]; then
  fail "$game: one desktop entry in usr/share/applications, not '$app_id'"
  finish
fi
configured=$build/packaging

work=$(mktemp -d /tmp/vantle-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Both validators print hints and pedantic notes too; only errors and warnings fail the check.
validate_desktop() {
  local name=${2:-${1#"$root"/}} out rc
  out=$(desktop-file-validate "$1" 2>&1)
  rc=$?
  [ -n "$out" ] && indent <<<"$out"
  [ $rc -eq 0 ] && ! grep -qE ': (error|warning):' <<<"$out" && pass "desktop-file-validate $name" ||
    fail "desktop-file-validate $name"
}
validate_appstream() {
  local what=$1 out rc
  shift
  out=$(appstreamcli "$@" 2>&1)
  rc=$?
  grep -v '^$' <<<"$out" | indent
  [ $rc -eq 0 ] && ! grep -qE '^(E|W): ' <<<"$out" && pass "appstreamcli $what" ||
    fail "appstreamcli $what"
}
validate_desktop "$configured/$app_id.desktop" "$app_id.desktop"
# With the network too, where there is one: the metainfo names no address it would fetch.
validate_appstream "validate --no-net $app_id.metainfo.xml" validate --no-net --pedantic \
  "$configured/$app_id.metainfo.xml"
validate_appstream "validate $app_id.metainfo.xml" validate --pedantic "$configured/$app_id.metainfo.xml"

# ---------------------------------------------------------------------------------------------
# What the packages say of themselves and what they hold.

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
control_fields() {
  local deb=$1 package=$2 section=$3 depends
  shift 3
  dpkg-deb -f "$deb" | indent
  [ "$(dpkg-deb -f "$deb" Package)" = "$package" ] &&
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] &&
    [ "$(dpkg-deb -f "$deb" Source)" = "$game" ] &&
    [ "$(dpkg-deb -f "$deb" Section)" = "$section" ] &&
    [ "$(dpkg-deb -f "$deb" Maintainer)" = "The Vantle project <maintainers@vantle.example.org>" ] ||
    return 1
  # The libraries can only have come from dpkg-shlibdeps reading the programs.
  depends=$(dpkg-deb -f "$deb" Depends)
  local want
  for want in "$@"; do
    grep -q "$want" <<<"$depends" || { echo "  Depends lacks $want"; return 1; }
  done
}
check "$game: control fields, section games, Depends of dpkg-shlibdeps, the fonts and Qt's ABI" \
  control_fields "$game_deb" "$game" games 'libc6 (>=' libqt6widgets6 fonts-liberation \
  "qt6-base-abi (= $(dpkg-query -W -f '${Version}' libqt6core6 | sed 's/[+-].*//'))"
check "$game: Recommends qt6-wayland, for a Wayland session without Xwayland" \
  grep -qx 'qt6-wayland' <<<"$(dpkg-deb -f "$game_deb" Recommends)"
check "$tools: control fields, section devel, Depends of dpkg-shlibdeps" \
  control_fields "$tools_deb" "$tools" devel 'libc6 (>=' 'libstdc++6 (>=' libqt6gui6

# The newest release the software centres show must be the one packaged.
released=$(grep -o '<release version="[^"]*"' "$configured/$app_id.metainfo.xml" | head -1 |
  cut -d'"' -f2)
[ "$released" = "$version" ] && pass "metainfo's newest release is $version" ||
  fail "metainfo's newest release is '$released', the package $version"

# The files of each package with their modes, exactly: the game in /usr/games, its pictures
# with the other architecture-independent data in /usr/share/games/vantle.
expected_game=(
  "-rwxr-xr-x usr/games/vantle"
  "-rw-r--r-- usr/share/applications/$app_id.desktop"
  "-rw-r--r-- usr/share/metainfo/$app_id.metainfo.xml"
  "-rw-r--r-- usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  "-rw-r--r-- usr/share/man/man6/vantle.6.gz"
  "-rw-r--r-- usr/share/doc/$game/copyright"
  "-rw-r--r-- usr/share/doc/$game/changelog.gz"
)
while read -r picture; do
  expected_game+=("-rw-r--r-- usr/share/games/vantle/$picture")
done < <("$root/scripts/pictures" beside)
# The icon in each size tools/art draws it, 16 to 256 pixels.
for size in $(cd "$root/art/icons/hicolor" && ls -d [0-9]*x[0-9]*); do
  expected_game+=("-rw-r--r-- usr/share/icons/hicolor/$size/apps/$app_id.png")
done
expected_tools=(
  "-rwxr-xr-x usr/bin/vantle-sim"
  "-rw-r--r-- usr/share/man/man1/vantle-sim.1.gz"
  "-rw-r--r-- usr/share/doc/$tools/copyright"
  "-rw-r--r-- usr/share/doc/$tools/changelog.gz"
)
contents() {
  local deb=$1 listed
  shift
  listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $6 }' | sed 's# \./# #' | sort)
  indent <<<"$listed"
  local diff
  diff=$(diff <(printf '%s\n' "$@" | sort) <(echo "$listed"))
  [ -z "$diff" ] || { echo "  expected < > packaged:"; indent <<<"$diff"; return 1; }
}
check "$game: exactly the files of the game, with their modes" \
  contents "$game_deb" "${expected_game[@]}"
check "$tools: exactly the files of the tools, with their modes" \
  contents "$tools_deb" "${expected_tools[@]}"

# ---------------------------------------------------------------------------------------------
# lintian, as pedantic as it goes, and it has nothing to say: an error or a warning fails the
# check, and so does any info, pedantic or experimental tag, until it is removed.
lintian -I -E --pedantic --tag-display-limit 0 "$game_deb" "$tools_deb" >"$work/lintian.log" 2>&1
lintian_rc=$?
grep -v '^running with root privileges is not recommended!$' "$work/lintian.log" | indent
errors=$(grep -cE '^[EW]: ' "$work/lintian.log")
notes=$(grep -cE '^[IPX]: ' "$work/lintian.log")
[ "$errors" -eq 0 ] && pass "lintian -I -E --pedantic: no error and no warning on either package" ||
  fail "lintian -I -E --pedantic: $errors errors and warnings"
[ "$notes" -eq 0 ] && pass "lintian -I -E --pedantic: no info, pedantic or experimental tag either" ||
  fail "lintian -I -E --pedantic: $notes info, pedantic or experimental tags"
[ "$lintian_rc" -eq 0 ] || [ "$errors" -gt 0 ] || fail "lintian itself failed, status $lintian_rc"

# ---------------------------------------------------------------------------------------------
# The unpacked packages, far from /usr: pages, validators, the simulator and the game.
unpacked=$work/root
dpkg-deb -x "$game_deb" "$unpacked"
dpkg-deb -x "$tools_deb" "$unpacked"

# man prints what groff finds wrong on standard error; a page must render without a word there.
man_page() {
  local page=$1 title=$2 warnings rendered
  warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  [ -n "$warnings" ] && indent <<<"$warnings"
  [ -z "$warnings" ] && grep -q "^$title" <<<"$rendered" && grep -q '^NAME' <<<"$rendered"
}
check "man --warnings -l: vantle(6) renders cleanly" \
  man_page "$unpacked/usr/share/man/man6/vantle.6.gz" 'VANTLE(6)'
check "man --warnings -l: vantle-sim(1) renders cleanly" \
  man_page "$unpacked/usr/share/man/man1/vantle-sim.1.gz" 'VANTLE-SIM(1)'

validate_desktop "$unpacked/usr/share/applications/$app_id.desktop" "the unpacked package's entry"
# The entry shows the icons of its own name, and the metainfo is the entry's.
names_the_id() {
  grep -qx "Icon=$app_id" "$unpacked/usr/share/applications/$app_id.desktop" &&
    grep -qF "<id>$app_id</id>" "$unpacked/usr/share/metainfo/$app_id.metainfo.xml" &&
    grep -qF ">$app_id.desktop</launchable>" "$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
}
check "the desktop entry's Icon and the metainfo's id and launchable are $app_id" names_the_id
validate_appstream "validate-tree --no-net of the unpacked package" validate-tree --no-net --pedantic \
  "$unpacked/usr"

simulator() {
  local sim=$1 out
  out=$("$sim" --version) && echo "  $out" && [ "$out" = "vantle-sim $version" ] &&
    "$sim" -h | grep -q '^Usage: vantle-sim' &&
    [ "$("$sim" --seed=5 --ticks 20)" = "$("$sim" --seed 5 --ticks=20)" ]
}
check "the unpacked vantle-sim: --version is $version, -h, --seed=5" \
  simulator "$unpacked/usr/bin/vantle-sim"

# The game on an X server of its own with openbox, through the end-to-end run's harness (in a
# subshell, where its names stay): started from an unrelated folder, "play" clicked, the field
# painted, a few keys, and the game still running a while after them. The field only opens once
# the match has loaded the pictures of the folder the game finds from its own.
play() {
  local program=$1 name=$2
  (
    . "$root/tests/e2e/harness.sh"
    . "$root/tests/e2e/game.sh"
    harness_init "$work/play-$name"
    harness_bound 90
    game_session
    game_command=$program
    played() {
      start_xvfb && use_display && start_wm || return 1
      open_field "$name" "$tmp" || return 1
      painted || { detail="the field was not painted"; return 1; }
      x xdotool key Up Up Left Left Up Down Right Up Up Left Up Up
      holds_for 3 kill -0 "$game_pid" 2>/dev/null || { detail="the game ended in play"; return 1; }
    }
    played && exit 0
    echo "  $detail"
    indent <"$artefacts/$name.stderr"
    exit 1
  )
}
check "the unpacked tree's usr/games/vantle finds its pictures in share/ and plays" \
  play "$unpacked/usr/games/vantle" unpacked
# The program and its pictures in one folder, as a copy of a build's bin/ or a portable archive
# holds them, with no share/ beside it: the game reads them from its own folder.
portable=$work/portable
mkdir -p "$portable"
cp "$unpacked/usr/games/vantle" "$portable/"
for picture in $("$root/scripts/pictures" beside); do
  cp "$unpacked/usr/share/games/vantle/$picture" "$portable/"
done
check "a folder of the program and its pictures alone plays" play "$portable/vantle" portable

# ---------------------------------------------------------------------------------------------
# Installed for real, as a user installs them, so apt resolves the dependencies; played; purged,
# and the purge must leave nothing of the packages behind.

for package in "$game" "$tools"; do
  if dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'installed'; then
    fail "$package is installed already: this check installs and purges it, so it leaves a" \
      "system's own installation alone ('apt-get purge $game $tools' and run it again)"
    finish
  fi
done

# The paths under /usr and /etc, except what the system keeps changing by itself anyway.
snapshot() {
  find /usr /etc -xdev \( -path /usr/local -o -name __pycache__ \) -prune -o -print | sort
}
snapshot >"$work/before"

if apt_get install "$game_deb" "$tools_deb" >"$work/apt-install.log" 2>&1; then
  pass "apt-get install ./$(basename "$game_deb") ./$(basename "$tools_deb")"
else
  indent <"$work/apt-install.log"
  fail "apt-get install ./$(basename "$game_deb") ./$(basename "$tools_deb")"
  finish
fi
dpkg -L "$game" "$tools" | sort -u >"$work/installed"

installed_pages() { man -w vantle | grep -qx /usr/share/man/man6/vantle.6.gz &&
  man -w vantle-sim | grep -qx /usr/share/man/man1/vantle-sim.1.gz; }
check "man finds the installed vantle(6) and vantle-sim(1)" installed_pages
check "the installed /usr/bin/vantle-sim: --version is $version, -h, --seed=5" \
  simulator /usr/bin/vantle-sim
check "the installed /usr/games/vantle finds its pictures in /usr/share/games/vantle and plays" \
  play /usr/games/vantle installed

if apt_get purge "$game" "$tools" >"$work/apt-purge.log" 2>&1; then
  pass "apt-get purge $game $tools"
else
  indent <"$work/apt-purge.log"
  fail "apt-get purge $game $tools"
fi

forgotten() {
  local package
  for package in "$game" "$tools"; do
    dpkg -L "$package" >/dev/null 2>&1 && { echo "  dpkg -L still knows $package"; return 1; }
    dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q 'config-files' &&
      { echo "  $package left its configuration files"; return 1; }
  done
  return 0
}
check "dpkg knows neither package any more" forgotten

# Every file the packages installed is gone, and so is every folder of their own; what is new
# since before the install must belong to some other package (another session's install).
nothing_left() {
  local path left=()
  while read -r path; do
    [ -e "$path" ] || [ -h "$path" ] || continue
    [ -d "$path" ] && dpkg -S "$path" >/dev/null 2>&1 && continue
    left+=("$path")
  done <"$work/installed"
  while read -r path; do
    dpkg -S "$path" >/dev/null 2>&1 || left+=("$path (new)")
  done < <(snapshot | comm -13 "$work/before" -)
  [ ${#left[@]} -eq 0 ] || { printf '  left: %s\n' "${left[@]}"; return 1; }
}
check "nothing of either package is left under /usr or /etc" nothing_left

# piuparts does the same in a fresh chroot of this system's release, made from the mirror that
# apt here uses: install, purge, and compare the whole tree with the one before.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
if "${as_root[@]}" piuparts -d "$codename" --no-upgrade-test -l "$work/piuparts.log" \
  "$game_deb" "$tools_deb" >/dev/null 2>&1; then
  grep -E ' (INFO|ERROR): (PASS|FAIL)' "$work/piuparts.log" | indent
  pass "piuparts -d $codename: installation and purging"
else
  grep -E ' (ERROR|WARN|FAIL)' "$work/piuparts.log" | tail -40 | indent
  fail "piuparts -d $codename: installation and purging"
fi

finish
