#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) in build-fuzz and
# runs each for a while, seeded from the fixtures and the assets.
#
#   scripts/fuzz.sh [--seconds N] [--jobs J] [TARGET...]
#
# TARGET is a name of fuzz/fuzz_<name>.cpp (all of them by default); J targets
# run at once (default 2). Each target keeps its corpus in build-fuzz/corpus/<name>
# across runs; a crashing input is left in build-fuzz/crashes/ and the script
# fails. One line a target reports its executions, time and coverage. A new
# target needs its file in fuzz/ and its seeds in seed_sources below.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
jobs=2
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

# Files and folders whose files seed each target.
declare -A seed_sources=(
  [tmx]="tests/fixtures/tmx tests/fixtures/maps assets/res/Maps"
  [map_play]="fuzz/seeds/map_play tests/fixtures/maps examples assets/res/Maps"
  [sprite_frames]="tests/fixtures/render tests/fixtures/anim/res/avatar"
  [texture_cipher]="assets/res/avatar/ITEM_1_1.qtex assets/res/avatar/ITEM_1_3.qtex"
  [texture_cache]="tests/fixtures/render/atlas.png tests/fixtures/render/photo.jpg tests/fixtures/tmx/codes.png tests/fixtures/tmx/tilesets/decor.png assets/res/avatar/ITEM_1_1.qtex"
  [settings]="fuzz/seeds/settings"
  [star_record]="fuzz/seeds/star_record"
  [local_store]="fuzz/seeds/local_store"
  [level_positions]="tests/fixtures/data/res/data assets/res/data"
  [level_data]="tests/fixtures/data/res/Maps assets/res/Maps"
  [sim_script]="tests/fixtures/scripts"
  [replay]="tests/fixtures/recordings"
)
# Only files of these kinds seed a target, whatever else lies in its folders.
declare -A seed_kinds=(
  [tmx]="tmx" [map_play]="tmx" [sprite_frames]="plist" [level_positions]="json" [level_data]="json" [sim_script]="txt" [replay]="txt"
)

if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/fuzz_*.cpp; do
    name="${src#fuzz/fuzz_}"
    targets+=("${name%.cpp}")
  done
fi
for name in "${targets[@]}"; do
  [ -f "fuzz/fuzz_$name.cpp" ] || { echo "fuzz.sh: no target $name (fuzz/fuzz_$name.cpp)" >&2; exit 2; }
  [ -n "${seed_sources[$name]:-}" ] || { echo "fuzz.sh: no seeds listed for $name" >&2; exit 2; }
done

scripts/deps.sh --fuzz
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVO_FUZZ=ON \
  -DQUARVO_BUILD_TESTS=OFF -DQUARVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers -j"$(nproc)"

# A TMX map that names an external tile set is seeded with it: map, NUL, tile set.
seed_file() {
  local name="$1" file="$2" out="$3"
  if [ "${seed_kinds[$name]:-}" = tmx ] && tsx=$(grep -ao 'source="[^"]*\.tsx"' "$file" | head -1 | cut -d'"' -f2) && [ -n "$tsx" ] &&
     [ -f "$(dirname "$file")/$tsx" ]; then
    { cat "$file"; printf '\0'; cat "$(dirname "$file")/$tsx"; } >"$out"
  else
    cp "$file" "$out"
  fi
}

mkdir -p "$build/crashes" "$build/logs"
for name in "${targets[@]}"; do
  seeds="$build/seeds/$name"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$build/corpus/$name"
  kind="${seed_kinds[$name]:-}"
  # shellcheck disable=SC2086
  find ${seed_sources[$name]} -type f ${kind:+-name "*.$kind"} | sort | while read -r file; do
    seed_file "$name" "$file" "$seeds/$(echo "$file" | tr / _)"
  done
done

# The readers' own log lines go to the closed standard error; the reports of
# libFuzzer and the sanitizers do not.
run_one() {
  local name="$1" build="$2" seconds="$3"
  local log="$build/logs/$name.log" start=$SECONDS scratch
  scratch=$(mktemp -d /dev/shm/quarvo-fuzz-run-XXXXXX)
  if TMPDIR="$scratch" "$build/fuzz_$name" -max_total_time="$seconds" -close_fd_mask=2 -print_final_stats=1 \
       -artifact_prefix="$build/crashes/$name-" "$build/corpus/$name" "$build/seeds/$name" >"$log" 2>&1; then
    status=ok
  else
    status="FAILED (see $log)"
  fi
  rm -rf "$scratch"
  local runs cov
  runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -ao '[0-9]*$' || echo "?")
  cov=$(grep -ao 'cov: [0-9]*' "$log" | tail -1 | grep -ao '[0-9]*' || echo "?")
  printf '%-16s %s: %s executions in %s s, coverage %s\n' "$name" "$status" "$runs" "$((SECONDS - start))" "$cov"
  [ "$status" = ok ]
}
export -f run_one
[ -d /dev/shm ] || { echo "fuzz.sh: the scratch files need /dev/shm" >&2; exit 2; }
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$build" "$seconds"
