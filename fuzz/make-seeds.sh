#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets from the generated demo
# installation: ./fuzz/make-seeds.sh BUILD_DIR (a build with veltrano-cli and
# the preview's textures). The seeds are kept in fuzz/corpus/; run this only
# to make them anew.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:?usage: fuzz/make-seeds.sh BUILD_DIR}
CLI=$BUILD/cli/veltrano-cli
TEX=$BUILD/app/CamTextures
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$CLI" demo-install "$WORK/game" --layout A >/dev/null
"$CLI" demo-install "$WORK/gameB" --layout B >/dev/null

# Team files, a camera set and both performance files, saved by the editor.
{
  echo "click TFormSave.FormShow"
  echo "answer file $WORK/all.car"
  echo "click TFormSave.LMDButton1Click"
  for t in $(seq 0 10); do echo "check CB$((10 * t + 3)) 0"; echo "check CB$((10 * t + 7)) 0"; done
  echo "answer file $WORK/nowheels.car"
  echo "click TFormSave.LMDButton1Click"
  echo "click TFormSave.LMDButton2Click"
  echo "check CBCam3 1"
  echo "check CB26 1"
  echo "check CBTyres 1"
  echo "answer file $WORK/few.car"
  echo "click TFormSave.LMDButton1Click"
  echo "click WriteCameraSet $WORK/all.cam"
  echo "answer file $WORK/perf.txt 1"
  echo "click SavePerformancefile1Click"
  echo "answer file $WORK/perf.g4p 2"
  echo "click SavePerformancefile1Click"
} | "$CLI" --game "$WORK/game" run - >/dev/null

WORK=$WORK TEX=$TEX python3 fuzz/make-seeds.py
