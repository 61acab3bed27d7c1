#!/usr/bin/env bash
# Every manual page renders without a warning from man or groff, names itself
# for whatis, and has the usual sections.
# usage: check_man_pages.sh PAGE...
set -u
fail=0
for page in "$@"; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  warnings+=$(groff -man -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page: warnings:"; echo "$warnings"; fail=1
  fi
  # The NAME line is what apropos and whatis show.
  name=$(lexgrog "$page" 2>&1)
  case $name in
    *": \""*" - "*) ;;
    *) echo "$page: no usable NAME section: $name"; fail=1 ;;
  esac
  text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS"; do
    if ! grep -q "^$section\$" <<<"$text"; then echo "$page: no section $section"; fail=1; fi
  done
done
exit $fail
