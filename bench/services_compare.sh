#!/usr/bin/env bash
# The game-services backend under load, this checkout beside an older revision, in one run:
# requests per second, p50 / p99 latency, lost writes and failed requests for 200 and 1,000
# keep-alive players, on one process on SQLite and on two processes sharing PostgreSQL.
#
#   bench/services_compare.sh [BASE]   BASE: a revision (default: the last one before the
#                                      event-driven HTTP layer)
#
# Both servers are optimised builds; the load generator is this checkout's bench_services_load,
# which drives the base's program through --program. The base's layer holds a thread per open
# connection, so it is given one per player (it fails players on its default 64); this
# checkout's runs on its defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-248c2ba}
tmp=${WG_BENCH_TMP:-/tmp/wordgame-bench}
players_list=${WG_BENCH_PLAYERS:-"200 1000"}
mkdir -p "$tmp"

configure() { cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWG_BUILD_BENCH=ON \
  > "$tmp/$(basename "$2").configure.log" 2>&1; }
if [ ! -d "$tmp/services-base/.git" ] && [ ! -f "$tmp/services-base/.git" ]; then
  git worktree add --detach "$tmp/services-base" "$base" > /dev/null
else
  git -C "$tmp/services-base" checkout --quiet --detach "$base"
fi
configure "$tmp/services-base" "$tmp/services-base-build"
cmake --build "$tmp/services-base-build" -j6 --target wordgame-services > "$tmp/services-base-build.log" 2>&1
configure . build-release
cmake --build build-release -j6 --target wordgame-services bench_services_load > "$tmp/services-new-build.log" 2>&1

run() {  # run LABEL PLAYERS PROGRAM [SERVER FLAGS...]
  local label=$1 players=$2 program=$3 out
  shift 3
  out=$tmp/services-$label-$players.json
  local flags=()
  for f in "$@"; do flags+=(--server-flag "$f"); done
  build-release/bench/bench_services_load --benchmark_out="$out" --benchmark_out_format=json \
    --players "$players" --program "$program" "${flags[@]}" > "$out.log" 2>&1 || true
  python3 - "$out" "$label" "$players" <<'PY'
import json, sys
path, label, players = sys.argv[1:]
try:
    runs = json.load(open(path))["benchmarks"]
except Exception as e:
    print(f"{label:<6} {players:>7}  (no result: {e})"); sys.exit()
for r in runs:
    store = "SQLite, 1 process" if r["name"].startswith("Sqlite") else "PostgreSQL, 2 processes"
    if r.get("error_occurred"):
        print(f"{label:<6} {players:>7}  {store:<24} {r.get('error_message','')}"); continue
    print(f"{label:<6} {players:>7}  {store:<24} {r['requests_per_s']:>9.0f} {r['p50_ms']:>9.1f}"
          f" {r['p99_ms']:>9.1f} {int(r['lost_writes']):>6} {int(r['failed_requests']):>7}")
PY
}

printf '%-6s %7s  %-24s %9s %9s %9s %6s %7s\n' layer players store "req/s" "p50 ms" "p99 ms" lost failed
for players in $players_list; do
  run old "$players" "$tmp/services-base-build/server/wordgame-services" --threads $((players + 32))
  run new "$players" "$PWD/build-release/server/wordgame-services"
done
