#!/usr/bin/env bash
# The Debian packages as a distribution would take them: lintian finds no error or warning, the
# metadata validates, the program carries the hardening flags; installed with dpkg into a
# scratch root, the game plays from there, keeps its files to its owner, moves an earlier
# version's files to their new folders, shows its class and icon to the desktop, and removing
# the packages leaves nothing behind. The services package installs its program, settings file
# (a conffile) and systemd unit, whose program serves with those settings; its unit verifies.
#   installed_package.sh BUILD_DIR
set -euo pipefail
build=$1
mkdir -p "${WG_TEST_TMP:-/tmp}"
root=$(mktemp -d "${WG_TEST_TMP:-/tmp}/package.XXXXXX")
trap 'rm -rf "$root"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
for tool in lintian appstreamcli desktop-file-validate hardening-check xvfb-run xprop xdotool; do
  command -v "$tool" > /dev/null || fail "$tool is missing: run scripts/setup"
done

cpack --config "$build/CPackConfig.cmake" -B "$root/pkg" > "$root/cpack.log" 2>&1 ||
  { cat "$root/cpack.log"; exit 1; }
game_deb=$(ls "$root"/pkg/wordgame_*.deb)
data_deb=$(ls "$root"/pkg/wordgame-data_*.deb)
services_deb=$(ls "$root"/pkg/wordgame-services_*.deb)
version=$(dpkg-deb -f "$game_deb" Version)

# --- what the packages say about themselves ---------------------------------------------
[ "$(dpkg-deb -f "$data_deb" Architecture)" = all ] || fail "wordgame-data is not Architecture: all"
depends=$(dpkg-deb -f "$game_deb" Depends)
for needed in "wordgame-data (= $version)" libsdl2-2.0-0 libopenal1 libvorbisfile3 fonts-quicksand; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
lintian --fail-on error,warning --tag-display-limit 0 "$game_deb" "$data_deb" "$services_deb" \
  > "$root/lintian.log" 2>&1 || { cat "$root/lintian.log"; fail "lintian"; }

# --- installed into a scratch root ---------------------------------------------------------
sys=$root/sys
mkdir -p "$sys/var/lib/dpkg/info" "$sys/var/lib/dpkg/updates"
touch "$sys/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$sys" --log=/dev/null --force-not-root --force-depends "$@"; }
dpkg_root -i "$data_deb" "$game_deb" > "$root/dpkg.log" 2>&1 || { cat "$root/dpkg.log"; fail "dpkg -i"; }

share=$sys/usr/share
program=$sys/usr/games/wordgame
for file in applications/org.wordgarden.WordGarden.desktop \
            metainfo/org.wordgarden.WordGarden.metainfo.xml \
            icons/hicolor/48x48/apps/org.wordgarden.WordGarden.png \
            icons/hicolor/256x256/apps/org.wordgarden.WordGarden.png \
            man/man6/wordgame.6.gz doc/wordgame/copyright doc/wordgame/changelog.gz \
            doc/wordgame-data/copyright doc/wordgame-data/changelog.gz \
            wordgame/Sounds/MUSIC\ MAIN.ogg wordgame/Sprites/UI.png wordgame/Text/endWords.txt.gz \
            wordgame/Text/definitions.bin; do
  [ -f "$share/$file" ] || fail "missing $file"
done
[ -x "$program" ] || fail "no program in /usr/games"
sources=$(find "$share/wordgame" \( -name '*.svg' -o -name '*.wav' -o -name '*.sfx' -o -name '*.md' \))
[ -z "$sources" ] || fail "sources installed: $sources"
grep -q 'WordNet 3.0 Copyright 2006 by Princeton University' "$share/doc/wordgame-data/copyright" ||
  fail "the definitions ship without WordNet's notice"
odd=$(find "$sys/usr" \( -type d ! -perm 0755 \) -o \( -type f ! -perm 0644 ! -path "$program" \) \
      -o \( ! -user root \) | head)
[ -z "$odd" ] || fail "files with odd modes or owners: $odd"

# PIE, the stack protector, fortify, relro and bindnow; control flow protection is not built in
# (a stack clash check that finds nothing reports "unknown", which passes).
hardening-check --nocfprotection "$program" > "$root/hardening.log" 2>&1 || { cat "$root/hardening.log"; fail "hardening"; }

desktop=$share/applications/org.wordgarden.WordGarden.desktop
grep -qx 'Exec=/usr/games/wordgame' "$desktop" || fail "the desktop entry does not run /usr/games/wordgame"
grep -qx 'StartupWMClass=wordgame' "$desktop" || fail "no StartupWMClass"
# Bookworm's validator (0.26) predates the desktop entry format 1.5 and its SingleMainWindow;
# lintian knows both. Anything else it says fails the test.
desktop-file-validate "$desktop" 2>&1 |
  grep -v -e 'value "1.5" for key "Version"' -e 'key "SingleMainWindow"' > "$root/desktop.log" || true
[ ! -s "$root/desktop.log" ] || { cat "$root/desktop.log"; fail "desktop-file-validate"; }
appstreamcli validate --strict --no-net "$share/metainfo/org.wordgarden.WordGarden.metainfo.xml" \
  > "$root/appstream.log" 2>&1 || { cat "$root/appstream.log"; fail "appstreamcli validate"; }

# --- playing from the installed copy -------------------------------------------------------
home=$root/home
mkdir -p "$home"
run() {
  (cd "$root" && env -u WG_ASSETS_DIR -u WG_GENERATED_DIR -u WORDGAME_DATA_DIR -u XDG_DATA_HOME \
    -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u SDL_VIDEO_X11_WMCLASS HOME="$home" \
    ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 "$@") > "$root/run.log" 2>&1 ||
    { cat "$root/run.log"; fail "wordgame exited with an error"; }
}
# Far enough for the loader to open the profile and the title to save it.
play() { SDL_VIDEODRIVER=dummy run "$program" --headless --frames 600; }

# An earlier version kept everything in the data folder, open to other users.
data=$home/.local/share/wordgame config=$home/.config/wordgame state=$home/.local/state/wordgame
mkdir -p "$data"
chmod 0755 "$data"
printf '40 30 420 740 0\n' > "$data/window.txt"
play
if grep -E '^\[error\]|not found|cannot be' "$root/run.log"; then fail "errors in the run"; fi
[ -f "$data/prefs.json" ] && [ -f "$data/wordgame-services.sqlite" ] && [ -f "$config/settings.json" ] ||
  fail "the profile, the services database or the settings were not written"
[ ! -e "$data/wordgame.lock" ] || fail "the lock file stayed after a clean exit"
loose=$(find "$data" "$config" \( -type d ! -perm 0700 \) -o \( -type f ! -perm 0600 \))
[ -z "$loose" ] || fail "readable by others: $(stat -c '%a %n' $loose)"

# The window under a real X server: its class and icon, and its place moved to the state folder.
SDL_VIDEODRIVER=x11 run xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "
  '$program' --seconds 60 & game=\$!
  for try in \$(seq 60); do
    id=\$(xdotool search --classname '^wordgame\$' | head -1) && [ -n \"\$id\" ] && break
    sleep 0.5
  done
  xprop -id \"\$id\" -f _NET_WM_ICON 32c ' = \$0, \$1\n' WM_CLASS _NET_WM_ICON
  kill -TERM \$game; wait \$game"
grep -q 'WM_CLASS(STRING) = "wordgame", "wordgame"' "$root/run.log" || { cat "$root/run.log"; fail "window class"; }
grep -q '_NET_WM_ICON(CARDINAL) = 256, 256' "$root/run.log" || { cat "$root/run.log"; fail "window icon"; }
[ -f "$state/window.txt" ] && [ ! -e "$data/window.txt" ] || fail "window.txt was not moved to $state"

# The data really comes from the installed copy: take a word list away and it is missed.
mv "$share/wordgame/Text/endWords.txt.gz" "$root/endWords.txt.gz"
play
grep -q "Missing word list Text/endWords" "$root/run.log" || fail "the build tree's lists were read"
mv "$root/endWords.txt.gz" "$share/wordgame/Text/endWords.txt.gz"

# --- the services package --------------------------------------------------------------------
[ "$(dpkg-deb -f "$services_deb" Section)" = net ] || fail "wordgame-services is not in net"
[[ $(dpkg-deb -f "$services_deb" Depends) == *adduser* ]] || fail "wordgame-services lacks adduser"
dpkg-deb --ctrl-tarfile "$services_deb" | tar -xO ./conffiles |
  grep -qx /etc/wordgame-services/wordgame-services.conf || fail "the settings file is no conffile"
# Without a chroot the maintainer scripts see DPKG_ROOT and leave this machine's users and
# services alone.
dpkg_root --force-script-chrootless -i "$services_deb" > "$root/dpkg.log" 2>&1 ||
  { cat "$root/dpkg.log"; fail "dpkg -i wordgame-services"; }
services=$sys/usr/bin/wordgame-services
unit=$sys/usr/lib/systemd/system/wordgame-services.service
conf=$sys/etc/wordgame-services/wordgame-services.conf
for file in "$services" "$unit" "$conf" "$share/man/man1/wordgame-services.1.gz" \
            "$share/doc/wordgame-services/copyright"; do
  [ -e "$file" ] || fail "missing $file"
done
hardening-check --nocfprotection "$services" > "$root/hardening.log" 2>&1 || { cat "$root/hardening.log"; fail "hardening of wordgame-services"; }
ASAN_OPTIONS=detect_leaks=0 "$services" --help | grep -q -- '--config FILE' || fail "wordgame-services --help"
for setting in User=wordgame-services StateDirectory=wordgame-services NoNewPrivileges=yes \
               ProtectSystem=strict ProtectHome=yes PrivateTmp=yes PrivateDevices=yes \
               CapabilityBoundingSet= SystemCallFilter=@system-service \
               'ExecStart=/usr/bin/wordgame-services --config /etc/wordgame-services/wordgame-services.conf'; do
  grep -qx -- "$setting" "$unit" || fail "the unit lacks $setting"
done
# The installed program with the installed settings, its database and address moved to the
# scratch root by the command line, which wins over the file: it serves its health check.
log=$root/services.log
ASAN_OPTIONS=detect_leaks=0 "$services" --config "$conf" --listen 127.0.0.1:0 \
  --database "sqlite:$root/services.sqlite" 2> "$log" & served=$!
port=""
for try in $(seq 100); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { kill $served; cat "$log"; fail "wordgame-services did not listen"; }
health=$(curl -sS --max-time 10 "http://127.0.0.1:$port/v1/health") || health=""
kill -TERM $served; wait $served || true
[ "$health" = '{"status":"ok"}' ] || { cat "$log"; fail "health check answered: $health"; }
if command -v systemd-analyze > /dev/null; then
  # Verified against this machine's targets, with the program where the scratch root has it.
  mkdir -p "$root/unit"
  sed "s|/usr/bin/wordgame-services|$services|" "$unit" > "$root/unit/wordgame-services.service"
  systemd-analyze verify --man=no "$root/unit/wordgame-services.service" > "$root/verify.log" 2>&1 ||
    { cat "$root/verify.log"; fail "systemd-analyze verify"; }
else
  echo "systemd-analyze is missing: the unit was not verified"
fi

# --- removed -----------------------------------------------------------------------------
dpkg_root --force-script-chrootless --purge wordgame-services > "$root/dpkg.log" 2>&1 ||
  { cat "$root/dpkg.log"; fail "dpkg --purge wordgame-services"; }
dpkg_root --purge wordgame wordgame-data > "$root/dpkg.log" 2>&1 || { cat "$root/dpkg.log"; fail "dpkg --purge"; }
left=$(find "$sys" -mindepth 1 ! -path "$sys/var" ! -path "$sys/var/lib" ! -path "$sys/var/lib/dpkg*")
[ -z "$left" ] || fail "left behind after removal: $left"
echo "lintian-clean, hardened packages that install, play from their own folder and remove cleanly"
