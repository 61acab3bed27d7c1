#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each of them.
#   ./fuzz.sh            run every target over its seed corpus once (a few seconds)
#   ./fuzz.sh SECONDS    fuzz every target for SECONDS seconds each
#   ./fuzz.sh SECONDS NAME...  only the named targets
#   FUZZ_JOBS=2 ./fuzz.sh ...  two targets at a time
# New inputs found while fuzzing go to fuzz-build/corpus/<name>; crashes to
# fuzz-build/crashes/<name>.
set -euo pipefail
cd "$(dirname "$0")"
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q clang libclang-rt-14-dev >/dev/null
  else
    echo "Run as root: apt-get install clang libclang-rt-14-dev"; exit 1
  fi
fi
SECONDS_EACH=${1:-0}
shift || true
cmake -S . -B fuzz-build -G Ninja -DVELTRANO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build fuzz-build --target $(for f in fuzz/targets/*.cpp; do t=$(basename "$f" .cpp); if [ $# -eq 0 ] || [[ " $* " == *" $t "* ]]; then printf "fuzz_%s " "$t"; fi; done)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
# One target: replay or fuzz; prints one line, returns non-zero on a fault.
run_target() {
  local t=$1 bin=fuzz-build/fuzz/fuzz_$1 seeds=fuzz/corpus/$1
  mkdir -p "fuzz-build/corpus/$t" "fuzz-build/crashes/$t"
  if [ "$SECONDS_EACH" = "0" ]; then
    # Replay the seed corpus (and the inputs kept from earlier runs).
    if ! "$bin" -runs=0 "$seeds" >"fuzz-build/$t.log" 2>&1; then
      echo "fuzz target $t failed on its corpus:"; tail -30 "fuzz-build/$t.log"; return 1
    fi
    echo "fuzz target $t: corpus replayed, $(ls "$seeds" | wc -l) seeds"
  else
    if ! "$bin" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -artifact_prefix="fuzz-build/crashes/$t/" \
        "fuzz-build/corpus/$t" "$seeds" >"fuzz-build/$t.log" 2>&1; then
      echo "fuzz target $t found a fault:"; tail -40 "fuzz-build/$t.log"; return 1
    fi
    local done_line
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "fuzz-build/$t.log" | tail -1)
    echo "fuzz target $t: $(grep -E 'stat::number_of_executed_units' "fuzz-build/$t.log" | awk '{print $2}') runs," \
      "$(echo "$done_line" | grep -Eo 'cov: [0-9]+'), $(echo "$done_line" | grep -Eo 'ft: [0-9]+')"
  fi
}

# FUZZ_JOBS=2 runs two targets at a time (the default is one).
JOBS=${FUZZ_JOBS:-1}
status=0
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
