#!/usr/bin/env bash
# Start-up, memory, size, fill rate, frame and end-panel cost (time and instructions) and the
# missed-words index of this checkout beside an older revision,
# measured the same way on this machine, printed side by side (medians of alternating runs).
#
#   bench/compare.sh [BASE]      BASE: a revision (default: the one before the performance work)
#
# WG_BENCH_BUILD=1 adds the build: both revisions built clean (no ccache) with their tests as a
# Release build at -j8, the wall time and the ten slowest compile units of each (.ninja_log);
# WG_BENCH_BUILD=only measures the build alone.
#
# Both are built optimised (the base in a throwaway worktree under $WG_BENCH_TMP, default
# /tmp/wordgame-bench). Windowed figures run under Xvfb on Mesa's software GL driver in a
# 1280 × 1024 screen, where the window opens at 546 × 972.
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-2a93693}
runs=${WG_BENCH_RUNS:-3}
tmp=${WG_BENCH_TMP:-/tmp/wordgame-bench}
mkdir -p "$tmp"

# --- builds ------------------------------------------------------------------------------
configure() { cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWG_BUILD_TESTS=OFF \
  -DWG_BUILD_BENCH=ON > "$2.configure.log" 2>&1; }
if [ ! -d "$tmp/base/.git" ] && [ ! -f "$tmp/base/.git" ]; then
  git worktree add --detach "$tmp/base" "$base" > /dev/null
else
  git -C "$tmp/base" checkout --quiet --detach "$base"
fi
configure "$tmp/base" "$tmp/base-build"
# The base gets this checkout's index benchmark, so that both report the heap the index holds.
cmake --build "$tmp/base-build" --target wordgame bench_round > "$tmp/base-build.log" 2>&1
cp bench/missed_words.cpp "$tmp/base/bench/missed_words.cpp"
cmake --build "$tmp/base-build" --target bench_missed_words >> "$tmp/base-build.log" 2>&1 ||
  echo "the base has no missed-words index to measure" >&2
git -C "$tmp/base" checkout --quiet -- bench/missed_words.cpp 2>/dev/null || true
configure . build-bench
# Everything the game's and the data's install components hold.
cmake --build build-bench --target wordgame bench_round bench_missed_words bench_render icons \
  man_wordgame changelog_game changelog_data packed_word_lists > "$tmp/new-build.log" 2>&1
old=$tmp/base-build/app/wordgame
new=build-bench/app/wordgame

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
row() { printf '%-58s %12s %12s\n' "$1" "$2" "$3"; }
export ALSOFT_DRIVERS=null
xrun() { xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 "$@"; }

# --- what each figure runs ---------------------------------------------------------------
# Seconds from launch until the title is built in a window (its characters' skins are set up
# then, which both revisions log).
to_title() {
  local log=$tmp/title.log start
  rm -f "$log"
  start=$(date +%s.%N)
  "$1" > "$log" 2>&1 &
  local pid=$!
  while ! grep -q "SKIN_DICT Established" "$log" 2>/dev/null; do
    if ! kill -0 "$pid" 2>/dev/null; then echo nan; return; fi
    sleep 0.01
  done
  echo "$(date +%s.%N) - $start" | bc
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
# Cores the resting title uses in a window: CPU seconds over 4 s of wall time, from the 6th.
title_cores() {
  "$1" > /dev/null 2>&1 &
  local pid=$! a b
  sleep 6
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 4
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "($b - $a) / $(getconf CLK_TCK) / 4" | bc -l
}
peak_mb() { "$@" 2>/dev/null | awk '/^peak memory/ {print $3}'; }
frame_us() { SDL_VIDEODRIVER=dummy "$1" --benchmark_filter=GameSceneFrame 2>/dev/null |
  awk '/_median/ {print $4}'; }
# CPU microseconds of the end panel's frame with the long list, at rest ($2 = 0) or scrolling (1).
end_panel_us() { SDL_VIDEODRIVER=dummy "$1" "--benchmark_filter=EndPanelFrame/$2/" 2>/dev/null |
  awk '/_median/ {print $4}'; }
end_panel_rest() { end_panel_us "$1" 0; }
end_panel_scroll() { end_panel_us "$1" 1; }
# CPU milliseconds to make the missed-words index, and the heap it holds (MiB).
index_ms() { SDL_VIDEODRIVER=dummy "$1" --benchmark_filter=BuildIndex --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ {print $4}'; }
index_mib() { SDL_VIDEODRIVER=dummy "$1" --benchmark_filter=BuildIndex 2>/dev/null |
  awk '{for (i = 1; i <= NF; i++) if ($i ~ /^held_MiB=/) print substr($i, 10)}'; }
# Instructions a game-scene frame (millions): callgrind over every engine frame of the frame
# benchmark, divided by the frames; unlike time, this does not move with the other work on the
# machine. The optimiser may inline the harness's Step, and the call into the frame is then
# not seen: the frames are counted by the frame's own calls or those to the render system's
# Render, once a frame, whichever callgrind saw.
frame_minstr() {
  local out=$tmp/callgrind.$$
  SDL_VIDEODRIVER=dummy valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no \
    --toggle-collect='wg::Engine::Frame(double, bool)*' "$1" --benchmark_filter=GameSceneFrame \
    > /dev/null 2>&1
  awk '/^cfn=/ { s = $0; sub(/^cfn=/, "", s); id = s
                 if (match(s, /^\([0-9]+\) /)) { id = substr(s, 1, RLENGTH - 1); names[id] = substr(s, RLENGTH + 1) }
                 callee = names[id]; next }
       /^calls=/ { split($0, a, /[= ]/)
                   if (callee ~ /^wg::Engine::Frame\(double, bool\)/) frames += a[2]
                   if (callee ~ /^wg::RenderSystem::Render\(wg::Engine&\)/) renders += a[2]
                   callee = ""; next }
       /^(summary|totals):/ { total = $2 }
       END { n = frames > renders ? frames : renders; if (n) printf "%.3f\n", total / n / 1e6 }' "$out"
  rm -f "$out"
}

alternate() {  # alternate FIGURE-FUNCTION OLD NEW: medians of $runs runs each, A B A B ...
  local fn=$1 a=() b=()
  for ((i = 0; i < runs; i++)); do a+=("$($fn "$2")"); b+=("$($fn "$3")"); done
  printf '%s\n' "${a[@]}" | median
  printf '%s\n' "${b[@]}" | median
}
pair() { mapfile -t values < <(alternate "$@"); echo "${values[0]} ${values[1]}"; }

startup() { xrun bash -c "$(declare -f to_title); tmp=$tmp; to_title $1"; }
cores() { xrun bash -c "$(declare -f title_cores); title_cores $1"; }
headless_peak() { SDL_VIDEODRIVER=dummy peak_mb "$1" --headless --autoplay 3 --seed 1; }
window_peak() { xrun "$1" --autoplay 1 --seed 1 2>/dev/null | awk '/^peak memory/ {print $3}'; }

# What a user gets: the game's and the data's install components, stripped (the two Debian
# packages). A base without install rules counts the files it reads at run time instead (the
# program, the word lists, the atlases, the WAV sounds).
installed_size() {
  rm -rf "$tmp/install"
  for component in game data; do
    cmake --install "$1" --prefix "$tmp/install" --strip --component $component > /dev/null
  done
  du -sb "$tmp/install" | cut -f1
}
if [ -f "$tmp/base/cmake/Install.cmake" ]; then
  cmake --build "$tmp/base-build" --target icons man_wordgame changelog_game changelog_data \
    >> "$tmp/base-build.log" 2>&1
  old_size=$(installed_size "$tmp/base-build")
else
  old_size=$(du -cb "$old" "$tmp/base/assets/Text/"*.txt \
    "$tmp/base-build/generated/"{Sprites,Characters,Equipment} \
    "$tmp/base-build/generated/Sounds/"*.wav | tail -1 | cut -f1)
fi
new_size=$(installed_size build-bench)
stripped() { strip -o "$tmp/stripped" "$1" && stat -c %s "$tmp/stripped"; }
mb() { echo "$1 / 1048576" | bc -l | cut -c1-5; }

measure_all() {
row "" "old ($base)" "new"
read -r a b < <(pair startup "$old" "$new"); row "launch to the title in a window (s)" "$a" "$b"
read -r a b < <(pair headless_peak "$old" "$new"); row "peak memory headless, 3 autoplayed rounds (MB)" "$a" "$b"
read -r a b < <(pair window_peak "$old" "$new"); row "peak memory in a window, 1 autoplayed round (MB)" "$a" "$b"
row "what a user installs (MB)" "$(mb "$old_size")" "$(mb "$new_size")"
row "the program, stripped (MB)" "$(mb "$(stripped "$old")")" "$(mb "$(stripped "$new")")"
read -r a b < <(pair cores "$old" "$new"); row "resting title, 546 x 972 window (cores)" "${a:0:5}" "${b:0:5}"
# The software driver's rasteriser threads (one per core by default; 0 draws on the main thread).
for threads in 0 2; do
  a=$(LP_NUM_THREADS=$threads cores "$old") b=$(LP_NUM_THREADS=$threads cores "$new")
  row "  the same with LP_NUM_THREADS=$threads (cores)" "${a:0:5}" "${b:0:5}"
done
oldb=$tmp/base-build/bench newb=build-bench/bench
read -r a b < <(pair frame_us "$oldb/bench_round" "$newb/bench_round")
row "game-scene frame, CPU (us)" "$a" "$b"
row "game-scene frame, instructions (M)" "$(frame_minstr "$oldb/bench_round")" \
  "$(frame_minstr "$newb/bench_round")"
read -r a b < <(pair end_panel_rest "$oldb/bench_round" "$newb/bench_round")
row "end panel, 107 found + 62 missed lines, at rest (us)" "$a" "$b"
read -r a b < <(pair end_panel_scroll "$oldb/bench_round" "$newb/bench_round")
row "end panel, the same list scrolling (us)" "$a" "$b"
read -r a b < <(pair index_ms "$oldb/bench_missed_words" "$newb/bench_missed_words")
row "missed-words index made, CPU (ms)" "$a" "$b"
row "missed-words index held (MiB)" "$(index_mib "$oldb/bench_missed_words")" \
  "$(index_mib "$newb/bench_missed_words")"
# Pixels filled per frame: the same draw list drawn every time (the old way) and with the
# repeating layers kept (the new way), by the same program.
SDL_VIDEODRIVER=dummy build-bench/bench/bench_render --benchmark_filter=RestingTitle 2>/dev/null |
  awk '/RestingTitle/ {for (i = 1; i <= NF; i++) if ($i ~ /^pixels=/) p[$1] = substr($i, 8)}
       END {for (k in p) printf "%-58s %12s\n", "pixels filled a frame, " k, p[k]}'

echo
echo "top five owners of memory at the peak, headless (heaptrack):"
for side in old new; do
  bin=$old; [ $side = new ] && bin=$new
  SDL_VIDEODRIVER=dummy heaptrack -o "$tmp/heap-$side" "$bin" --headless --autoplay 1 --seed 1 > /dev/null 2>&1
  echo "  $side:"
  heaptrack_print -f "$tmp/heap-$side.zst" -p 0 -a 0 -T 0 -l 0 --print-peaks --peak-limit 5 2>/dev/null |
    awk '/PEAK MEMORY CONSUMERS/ {on = 1; next} on && /peak memory consumed/ {n = $1; getline; print "    " n "  " $1}' |
    head -5
done
}
[ "${WG_BENCH_BUILD:-0}" = only ] || measure_all

# --- the build ---------------------------------------------------------------------------
# Clean Release builds with the tests, ccache off, one after the other on the same machine.
if [ "${WG_BENCH_BUILD:-0}" != 0 ]; then
  clean_build() {  # clean_build SOURCE BUILD: prints the wall seconds
    rm -rf "$2"
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release > "$2.configure.log" 2>&1
    local start end
    start=$(date +%s.%N)
    CCACHE_DISABLE=1 cmake --build "$2" -j8 > "$2.log" 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc | cut -c1-6
  }
  slowest() {  # the ten slowest compile units of a build's .ninja_log, in seconds
    awk 'NR > 1 && $4 ~ /\.o$/ {printf "%8.1f  %s\n", ($2 - $1) / 1000, $4}' "$1/.ninja_log" |
      sort -rn | head -10
  }
  echo
  a=$(clean_build "$tmp/base" "$tmp/base-full")
  b=$(clean_build . "$tmp/new-full")
  row "clean Release build with tests, -j8 (s)" "$a" "$b"
  units() { awk 'NR > 1 && $4 ~ /\.o$/' "$1/.ninja_log" | wc -l; }
  row "compile units built" "$(units "$tmp/base-full")" "$(units "$tmp/new-full")"
  for side in base new; do
    echo "ten slowest compile units, $side (s):"
    slowest "$tmp/$side-full"
  done
  rm -rf "$tmp/base-full" "$tmp/new-full"
fi
