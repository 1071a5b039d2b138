#!/usr/bin/env bash
# Rewrites the snapshot dictionary fixtures with the standard binary formatter, then has the
# standard reader read back what the game writes for each of them, and the game's snapshot
# file (encrypted) once. Run by hand: it needs Debian's mono-complete, which is neither a
# build nor a CI dependency.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${WG_BUILD_DIR:-build}
fixtures=tests/game/persistence/fixtures
work=$build/nrbf-fixtures
mkdir -p "$work"

mcs -out:"$work/Fixtures.exe" tools/nrbf-fixtures/Fixtures.cs
mono "$work/Fixtures.exe" write "$fixtures"

cmake --build "$build" --target nrbf_roundtrip
echo "== the game's writer against the standard producer's bytes"
"$build/tools/nrbf-fixtures/nrbf_roundtrip" "$fixtures" "$work/game"
echo "== the standard reader on the game's output"
mono "$work/Fixtures.exe" check "$work/game"
echo "== the standard reader on the game's snapshot file"
rm -rf "$work/data"
"$build/tools/nrbf-fixtures/nrbf_roundtrip" --snapshot "$fixtures/repeated-values.nrbf" "$work/data"
mono "$work/Fixtures.exe" snapshot "$work/data/nmb.txt" 'pLo8-ra3Ne6Qk1Z_' '!Hd3=9TkWm%5C&Q2'
