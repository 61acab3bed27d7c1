#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail
PKGS=(cmake ninja-build g++ qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev
      libegl-dev libegl-mesa0 libgl1-mesa-dri libpng-dev
      libgtest-dev libbenchmark-dev xvfb xauth
      # The Debian package, its icons and the checks of what it installs.
      dpkg-dev file librsvg2-bin desktop-file-utils appstream man-db groff-base gzip
      # Debian's checks of the package; readelf for its hardening.
      lintian binutils)
missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
cmd="apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}"
  echo "Run as root: $cmd"
  exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update -q >/dev/null
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null
