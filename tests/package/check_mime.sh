#!/usr/bin/env bash
# The file types the desktop entry opens are declared in the package's
# shared-mime-info file, which the MIME database accepts, and files the
# editor writes are recognised by it: by name, and by their first line
# where the name says nothing (a performance file is a ".txt").
# usage: check_mime.sh MIME_XML DESKTOP_FILE
set -u
xml=$1
desktop=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
problem() { echo "$*"; fail=1; }

mkdir -p "$tmp/mime/packages"
cp "$xml" "$tmp/mime/packages/"
# The base types (text/plain) the editor's types derive from.
[ -f /usr/share/mime/packages/freedesktop.org.xml ] && cp /usr/share/mime/packages/freedesktop.org.xml "$tmp/mime/packages/"
out=$(XDG_DATA_HOME="$tmp" XDG_DATA_DIRS="$tmp" update-mime-database "$tmp/mime" 2>&1) || problem "update-mime-database failed: $out"
[ -z "$out" ] || problem "update-mime-database: $out"

types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d')
[ -n "$types" ] || problem "the desktop entry names no MimeType"
for t in $types; do
  grep -q "<mime-type type=\"$t\">" "$xml" || problem "$t of the desktop entry is not declared in $(basename "$xml")"
done
grep -q '^Exec=.*%[fF]' "$desktop" || problem "the desktop entry's Exec takes no files"

if command -v gio >/dev/null; then
  printf '** RE3veru - Performance File **\r\n\r\n[Team #00]\r\n' >"$tmp/performance"
  printf '[NBR]\r\n0=1\r\n' >"$tmp/sectioned"
  printf '\004\000' >"$tmp/team.car"
  printf '\000\001\002\003' >"$tmp/set.cam"
  printf '\000\001\002\003' >"$tmp/set.tyr"
  while read -r file expected; do
    got=$(XDG_DATA_HOME="$tmp" XDG_DATA_DIRS="$tmp" gio info -a standard::content-type "$tmp/$file" 2>/dev/null |
      sed -n 's/^ *standard::content-type: //p')
    [ "$got" = "$expected" ] || problem "$file: $got, not $expected"
  done <<'END'
performance application/x-veltrano-performance
sectioned application/x-veltrano-sectioned-performance
team.car application/x-veltrano-team
set.cam application/x-veltrano-camera-set
set.tyr application/x-veltrano-tyre-set
END
fi
exit $fail
