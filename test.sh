#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with ctest.
# Tests that need a display run under xvfb-run. SANITIZE=1 builds with ASan+UBSan
# (SANITIZE_SCOPE=files: only the Qt-free layers, a quicker check).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD=build
EXTRA=()
if [ "${SANITIZE:-0}" = "1" ]; then
  BUILD=build-sanitize
  EXTRA=(-DVELTRANO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DVELTRANO_BUILD_BENCH=OFF)
  # SANITIZE_SCOPE=files: only the layers that read and write files (no Qt).
  if [ "${SANITIZE_SCOPE:-all}" = "files" ]; then
    BUILD=build-sanitize-files
    EXTRA+=(-DVELTRANO_BUILD_GUI=OFF)
  fi
else
  EXTRA=(-DCMAKE_BUILD_TYPE=Release)
fi
cmake -S . -B "$BUILD" -G Ninja "${EXTRA[@]}" >/dev/null
cmake --build "$BUILD"
RUN_ENV=()
if [ "${SANITIZE:-0}" = "1" ]; then
  # Leaks inside the system's libraries are not the program's: Qt's attempt
  # to reach a session bus leaks in libdbus (so no bus is tried), and the Mesa
  # driver is unloaded at exit with blocks it still holds (so it stays loaded).
  export DBUS_SESSION_BUS_ADDRESS=disabled:
  dri=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -1 || true)
  if [ -n "$dri" ]; then RUN_ENV=(env "ASAN_OPTIONS=verify_asan_link_order=0" "LD_PRELOAD=$dri"); fi
fi
# The package checks look at what a Release build installs; a sanitized
# build has nothing to add there.
CTEST_ARGS=(--output-on-failure -j2)
if [ "${SANITIZE:-0}" = "1" ]; then CTEST_ARGS+=(-LE package); fi
(cd "$BUILD" && xvfb-run -a -s "-screen 0 1920x1200x24" "${RUN_ENV[@]}" ctest "${CTEST_ARGS[@]}")
# Every fuzz target replays its seed corpus, so that a crash found once stays fixed.
if [ "${SANITIZE:-0}" != "1" ]; then
  ./fuzz.sh
fi
