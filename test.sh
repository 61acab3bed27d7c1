#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with ctest.
# Tests that need a display run under xvfb-run. SANITIZE=1 builds with ASan+UBSan.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD=build
EXTRA=()
if [ "${SANITIZE:-0}" = "1" ]; then
  BUILD=build-sanitize
  EXTRA=(-DVELTRANO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
else
  EXTRA=(-DCMAKE_BUILD_TYPE=Release)
fi
cmake -S . -B "$BUILD" -G Ninja "${EXTRA[@]}" >/dev/null
cmake --build "$BUILD"
(cd "$BUILD" && xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure -j2)
# Every fuzz target replays its seed corpus, so that a crash found once stays fixed.
if [ "${SANITIZE:-0}" != "1" ]; then
  ./fuzz.sh
fi
