#!/usr/bin/env bash
# Every command and script line that "veltrano-cli --help" lists has its own
# entry in the manual page, so that the page cannot fall behind the tool.
# usage: check_cli_page_covers_usage.sh VELTRANO_CLI PAGE
set -u
cli=$1
page=$2
usage=$("$cli" --help) || { echo "$cli --help failed"; exit 1; }
text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
# The first words of the usage's items: "  dump [--out FILE]  ..." and
# "  set KEY TEXT | caption KEY TEXT | ...".
words=$(awk '
  /^commands:/ { part = "c"; next }
  /^script lines:/ { part = "s"; next }
  /^[^ ]/ { part = "" }
  part != "" && /^  [a-z#]/ {
    n = split($0, items, / \| /)
    for (i = 1; i <= n; ++i) {
      split(items[i], w, " ")
      if (w[1] == "wad" || w[1] == "answer") print w[1] " " w[2]; else print w[1]
    }
  }' <<<"$usage" | sort -u)
[ -n "$words" ] || { echo "no commands found in the usage:"; echo "$usage"; exit 1; }
fail=0
while IFS= read -r w; do
  # Each is the start of an item's tag: seven spaces, then the words.
  if ! grep -qF -- "       $w" <<<"$(grep -E '^       [^ ]' <<<"$text")"; then
    echo "the manual page has no entry for \"$w\""; fail=1
  fi
done <<<"$words"
exit $fail
