#!/usr/bin/env bash
# Every link of the README and of docs/ to a file of the repository (pictures included) names a
# file that exists, so that a renamed golden picture or document shows here. Links to the web and
# to anchors of the same page are not followed.
# Argument: source folder.
set -uo pipefail
source_dir=$1
status=0
for document in "$source_dir/README.md" "$source_dir"/docs/*.md; do
  [[ -f "$document" ]] || continue
  folder=$(dirname "$document")
  while IFS= read -r target; do
    path=${target%%#*}
    [[ -z "$path" || "$path" == *://* || "$path" == mailto:* ]] && continue
    if [[ ! -e "$folder/$path" ]]; then
      echo "${document#"$source_dir"/}: no file for the link ($target)"
      status=1
    fi
  done < <(grep -oE '\]\([^)[:space:]]+\)' "$document" | sed -E 's/^\]\((.*)\)$/\1/')
done
[[ $status -eq 0 ]] && echo "doc links lint passed"
exit $status
