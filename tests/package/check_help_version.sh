#!/usr/bin/env bash
# Both programs answer --help and --version with exit status 0 and without a
# display, and the version is the project's.
# usage: check_help_version.sh VERSION PROGRAM...
set -u
version=$1
shift
fail=0
for program in "$@"; do
  name=$(basename "$program")
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$program" --version 2>&1)
  rc=$?
  if [ $rc -ne 0 ] || [ "$out" != "$name $version" ]; then
    echo "$name --version: exit status $rc, printed: $out (expected: $name $version)"; fail=1
  fi
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$program" --help 2>/dev/null)
  rc=$?
  if [ $rc -ne 0 ] || ! grep -q "^usage: $name " <<<"$out" || ! grep -q -- "--version" <<<"$out"; then
    echo "$name --help: exit status $rc, printed: $out"; fail=1
  fi
done
exit $fail
