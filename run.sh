#!/usr/bin/env bash
# Installs what is missing, builds in Release into build/ and starts the editor.
# When the editor finds no game (as it would on start), it starts on a
# generated demo installation, created once in the user's data folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build

# A game given on the command line is used as it is.
for a in "$@"; do
  if [ "$a" = "--game" ]; then exec build/app/veltrano "$@"; fi
done

if build/cli/veltrano-cli locate >/dev/null 2>&1; then
  exec build/app/veltrano "$@"
fi

demo="${XDG_DATA_HOME:-$HOME/.local/share}/veltrano/demo"
if [ ! -f "$demo/GP4.exe" ]; then
  # Written beside and renamed into place, so an interrupted run leaves no
  # half-made installation behind.
  mkdir -p "$(dirname "$demo")"
  rm -rf "$demo.new"
  build/cli/veltrano-cli demo-install "$demo.new"
  rm -rf "$demo"
  mv "$demo.new" "$demo"
  echo "Created a demo installation in $demo"
fi
exec build/app/veltrano --game "$demo" "$@"
