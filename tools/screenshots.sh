#!/usr/bin/env bash
# Starts the editor on a generated demo installation under Xvfb and saves a
# PNG of every visible page, the wide Drivers page, the credits dialog, the
# save selection, the missing-textures window and the Help windows, and the
# first-run dialog the editor shows without a game.
#   tools/screenshots.sh [OUTDIR]      (BUILD=<build folder>, default build)
# VELTRANO_PALETTE=dark and QT_SCALE_FACTOR=2 give the dark palette and the
# doubled scale.
# The editor's settings go to a scratch folder, so the user's stay untouched.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
OUT=${1:-$BUILD/screenshots}
cmake --build "$BUILD" --target veltrano veltrano-cli -j2 >/dev/null

SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
GAME="$SCRATCH/GP4"
if ! "$BUILD/cli/veltrano-cli" demo-install "$GAME" >/dev/null; then
    # Without the demo generator: an empty executable; the readers report.
    echo "demo installation not available; using an empty GP4.exe" >&2
    mkdir -p "$GAME"
    : > "$GAME/GP4.exe"
fi
mkdir -p "$OUT"
XDG_CONFIG_HOME="$SCRATCH/config" HOME="$SCRATCH" \
    xvfb-run -a -s "-screen 0 1920x1200x24" \
    "$BUILD/app/veltrano" --game "$GAME" --screenshots "$OUT"
# Without a game: the first-run dialog, then the editor ends with status 1.
XDG_CONFIG_HOME="$SCRATCH/config" XDG_DATA_HOME="$SCRATCH/data" WINEPREFIX="$SCRATCH/wine" HOME="$SCRATCH" \
    xvfb-run -a -s "-screen 0 1920x1200x24" \
    "$BUILD/app/veltrano" --game "$SCRATCH/no-game" --screenshots "$OUT" || true
echo "pictures in $OUT"
