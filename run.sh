#!/usr/bin/env bash
# Installs what is missing, builds in Release into build/ and starts the editor.
# With no game installed, the editor starts on a generated demo installation.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
exec build/app/veltrano --demo-if-missing "$@"
