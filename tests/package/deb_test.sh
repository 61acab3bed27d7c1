#!/usr/bin/env bash
# Builds the Debian package from the build folder as "cpack -G DEB" does,
# unpacks it into a temporary root and checks what a user gets: both
# programs, the preview textures where the installed programs look for them,
# the desktop entry, the icons, the metadata, the manual pages and the
# completion; dependencies found from the programs; the hardening of the
# programs (readelf); what lintian says; and the unpacked veltrano-cli and
# veltrano answering --version.
# usage: deb_test.sh BUILD_DIR VERSION
set -u
build=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
problem() { echo "$*"; fail=1; }

# Into a folder of its own, so that runs never meet in the build folder.
if ! (cd "$build" && cpack -G DEB -B "$tmp/out" --config CPackConfig.cmake >"$tmp/cpack.log" 2>&1); then
  cat "$tmp/cpack.log"; exit 1
fi
arch=$(dpkg --print-architecture)
deb=$tmp/out/veltrano_${version}_${arch}.deb
[ -f "$deb" ] || { echo "no $deb; made:"; ls "$tmp/out"; cat "$tmp/cpack.log"; exit 1; }

for field in Package Version Architecture Maintainer Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || problem "the package has no $field"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || problem "package version $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6openglwidgets6 libglu1; do
  [[ $depends == *"$lib"* ]] || problem "Depends does not name $lib: $depends"
done

root=$tmp/root
dpkg-deb -x "$deb" "$root" || exit 1
usr=$root/usr
for f in games/veltrano games/veltrano-cli \
         share/veltrano/CamTextures/Ormo-Shadow.tga \
         share/applications/veltrano.desktop share/doc/veltrano/copyright share/doc/veltrano/changelog.gz \
         share/icons/hicolor/scalable/apps/veltrano.svg \
         share/metainfo/io.github.veltrano.Veltrano.metainfo.xml \
         share/man/man1/veltrano.1.gz share/man/man1/veltrano-cli.1.gz \
         share/bash-completion/completions/veltrano-cli; do
  [ -s "$usr/$f" ] || problem "the package lacks /usr/$f"
done
# The file types of the editor's own files, for the file managers.
[ -s "$usr/share/mime/packages/veltrano.xml" ] || problem "the package lacks /usr/share/mime/packages/veltrano.xml"
for size in 16 22 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/veltrano.png
  desc=$(file -b "$png" 2>&1)
  [[ $desc == "PNG image data, $size x $size,"* ]] || problem "${size}x${size} icon: $desc"
done
# The installed programs find the textures beside them: <prefix>/games/../share/veltrano.
[ -d "$usr/games/../share/veltrano/CamTextures" ] || problem "no CamTextures relative to the programs"
# Nothing outside /usr, and no test or benchmark program.
others=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$others" ] || problem "files outside /usr: $others"
# A program of section games stands in /usr/games, none in /usr/bin.
extra=$(cd "$usr/games" && ls | grep -v -x -e veltrano -e veltrano-cli)
[ -z "$extra" ] || problem "unexpected programs in /usr/games: $extra"
[ ! -e "$usr/bin" ] || problem "/usr/bin in a package of section games: $(ls "$usr/bin")"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || problem "section $(dpkg-deb -f "$deb" Section), not games"

# Hardened programs: bound at once with a read-only relocation table,
# position-independent, with the stack protector and fortified functions.
for p in veltrano veltrano-cli; do
  f=$usr/games/$p
  readelf -dW "$f" | grep -q 'BIND_NOW' || problem "$p is not linked with -z now (no BIND_NOW)"
  readelf -lW "$f" | grep -q 'GNU_RELRO' || problem "$p has no relro segment"
  readelf -hW "$f" | grep -q 'Type: *DYN' || problem "$p is not position-independent"
  syms=$(readelf --dyn-syms -W "$f")
  grep -q ' __stack_chk_fail' <<<"$syms" || problem "$p does not use the stack protector (no __stack_chk_fail)"
  grep -qE ' __[a-z0-9_]+_chk(@| |$)' <<<"$syms" || problem "$p uses no fortified function (no __*_chk)"
done

# Debian's own checks of a package, at warning level.
if ! lintian --fail-on error,warning --display-level '>=warning' "$deb" >"$tmp/lintian.log" 2>&1; then
  problem "lintian: $(cat "$tmp/lintian.log")"
fi

# The installed files are the valid ones.
desktop-file-validate "$usr/share/applications/veltrano.desktop" || problem "the installed desktop entry is not valid"
appstreamcli validate --no-net --strict "$usr/share/metainfo/io.github.veltrano.Veltrano.metainfo.xml" >/dev/null ||
  problem "the installed metainfo is not valid"
for page in veltrano veltrano-cli; do
  w=$(MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$w" ] || problem "$page.1.gz: $w"
done

# The unpacked programs run from the temporary root.
for p in veltrano-cli veltrano; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/games/$p" --version 2>&1)
  [ "$out" = "$p $version" ] || problem "unpacked $p --version printed: $out"
done
exit $fail
