#!/usr/bin/env bash
# Rewrites the committed word lists in assets/Text from SCOWL and the curated
# lists in tools/wordlists/data. Needs the scowl package (scripts/setup).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${WG_WORDLISTS_BUILD_DIR:-build-wordlists}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWG_BUILD_TESTS=OFF -DWG_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target wordlists_regenerate
