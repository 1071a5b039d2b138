#!/usr/bin/env bash
# The Debian package, unpacked into a temporary root, plays from there: nothing points the
# program at its data, so it must find share/wordgame beside its own bin/.
#   installed_package.sh BUILD_DIR
set -euo pipefail
build=$1
mkdir -p "${WG_TEST_TMP:-/tmp}"
root=$(mktemp -d "${WG_TEST_TMP:-/tmp}/package.XXXXXX")
trap 'rm -rf "$root"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$root/pkg" > "$root/cpack.log" 2>&1 ||
  { cat "$root/cpack.log"; exit 1; }
deb=$(ls "$root"/pkg/*.deb)
dpkg-deb -x "$deb" "$root/fs"

fail() { echo "FAIL: $*"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libopenal1 libvorbisfile3 fonts-quicksand; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
share=$root/fs/usr/share
for file in applications/org.wordgarden.WordGarden.desktop \
            metainfo/org.wordgarden.WordGarden.metainfo.xml \
            icons/hicolor/48x48/apps/org.wordgarden.WordGarden.png \
            icons/hicolor/256x256/apps/org.wordgarden.WordGarden.png \
            wordgame/Sounds/MUSIC\ MAIN.ogg wordgame/Sprites/UI.png wordgame/Text/endWords.txt; do
  [ -f "$share/$file" ] || fail "missing $file"
done
sources=$(find "$share/wordgame" \( -name '*.svg' -o -name '*.wav' -o -name '*.sfx' -o -name '*.md' \))
[ -z "$sources" ] || fail "sources installed: $sources"

play() {
  (cd "$root" && env -u WG_ASSETS_DIR -u WG_GENERATED_DIR HOME="$root/home" \
    SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null "$root/fs/usr/bin/wordgame" --headless --frames 60) \
    > "$root/run.log" 2>&1 || { cat "$root/run.log"; fail "wordgame exited with $?"; }
}
play
if grep -E '^\[error\]|not found|cannot be' "$root/run.log"; then fail "errors in the run"; fi

# The data really comes from the installed copy: take a word list away and it is missed.
mv "$share/wordgame/Text/endWords.txt" "$root/endWords.txt"
play
grep -q "Missing word list Text/endWords" "$root/run.log" || fail "the build tree's lists were read"
echo "the package installs, depends on the runtime libraries and plays from its own folder"
