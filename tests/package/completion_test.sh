#!/usr/bin/env bash
# The bash completion of veltrano-cli, driven as bash drives it: the words of
# the line in COMP_WORDS, the completed one last; COMPREPLY must hold the
# expected words and none of the unexpected ones.
# usage: completion_test.sh COMPLETION_FILE VELTRANO_CLI
set -u
completion=$1
cli=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME=$tmp/config WINEPREFIX=$tmp/no-prefix
"$cli" demo-install "$tmp/game" >/dev/null 2>&1 || { echo "demo-install failed"; exit 1; }
entry=$("$cli" wad list "$tmp/game/cars.wad" | awk 'NR == 1 { print $4 }')
[ -n "$entry" ] || { echo "the demo archive lists no entry"; exit 1; }
escaped_entry=${entry//\\/\\\\} # as typed on the command line: cars\\car_...
mkdir -p "$tmp/dir/sub"
: >"$tmp/dir/a.wad"
: >"$tmp/dir/b.txt"

# shellcheck source=/dev/null
source "$completion" || { echo "$completion does not load"; exit 1; }
[ "$(complete -p veltrano-cli 2>/dev/null)" != "" ] || { echo "nothing completes veltrano-cli"; exit 1; }

fail=0
# check "WANTED..." "UNWANTED..." WORD...  (the last word is the one completed)
check() {
  local wanted=$1 unwanted=$2
  shift 2
  COMP_WORDS=("$cli" "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _veltrano_cli
  # Offers holding a space are written with ":" for it here.
  local got=" ${COMPREPLY[*]// /:} " w
  for w in $wanted; do
    [[ $got == *" $w "* ]] || { echo "veltrano-cli $*: \"$w\" not offered; got:$got"; fail=1; }
  done
  for w in $unwanted; do
    [[ $got == *" $w "* ]] && { echo "veltrano-cli $*: \"$w\" offered; got:$got"; fail=1; }
  done
}

check "locate dump run commands demo-install wad render restore" "--game" ""
check "--game --help --version" "dump" "--"
check "dump demo-install" "run wad" --game /x d
check "dump demo-install" "run wad" --game=/x d
check "dump demo-install" "run wad" --game = /x d
check "list extract check" "" wad ""
check "$tmp/dir/a.wad $tmp/dir/sub" "$tmp/dir/b.txt" wad list "$tmp/dir/"
check "$entry" "" wad extract "$tmp/game/cars.wad" "${entry:0:3}"
check "--out" "" dump -
check "--layout --large" "" demo-install d --l
check "A B" "C" demo-install d --layout ""
check "--camera --size --team --all" "" render out.png --
check "C T 1 10 R F V" "0 11" render out.png --camera ""
# Handler names after "click", as in a here-string of script lines.
check "DefaultCams DefaultCockpit" "" run - "<<<" click DefaultC
# The word as typed, quotes and escapes included; the offers are plain text.
check "click:DefaultCams" "" run - "<<<" "\"click DefaultCa"
check "click:DefaultCams" "" run - "<<<" "click\\ DefaultCa"
check "$entry" "" wad extract "$tmp/game/cars.wad" "${escaped_entry:0:8}"
exit $fail
