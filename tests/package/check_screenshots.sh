#!/usr/bin/env bash
# Every picture the metadata names is one of share/screenshots, of the size
# the metadata gives, so that a renamed or redrawn picture cannot leave a
# software centre with a dead link or a wrong frame.
# usage: check_screenshots.sh METAINFO SCREENSHOT_FOLDER URL_OF_THAT_FOLDER
set -u
metainfo=$1
folder=$2
url=$3
fail=0
count=0
while read -r width height address; do
  count=$((count + 1))
  case $address in
    "$url"/*) ;;
    *) echo "$address is not under $url"; fail=1; continue ;;
  esac
  png=$folder/${address#"$url"/}
  desc=$(file -b "$png" 2>&1)
  [[ $desc == "PNG image data, $width x $height,"* ]] || { echo "$png: $desc, not a $width x $height PNG"; fail=1; }
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ "$count" -gt 0 ] || { echo "$metainfo names no screenshot"; fail=1; }
exit $fail
