#!/usr/bin/env bash
# The shipped demo level written again: levelgen into a temporary data folder, then every file it
# wrote compared byte for byte with the repository's. Arguments: the generator and the
# repository's data folder.
set -uo pipefail
generator=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generator" --out "$work/data" --name demo --size 4 --seed 1 || { echo "FAIL: levelgen failed"; exit 1; }
failures=0
count=0
while IFS= read -r -d '' file; do
    relative=${file#"$work/data/"}
    count=$((count + 1))
    if ! cmp -s "$file" "$data/$relative"; then
        echo "FAIL: $relative differs from the shipped file"
        failures=$((failures + 1))
    fi
done < <(find "$work/data" -type f -print0)
[[ $count -gt 0 ]] || { echo "FAIL: nothing written"; exit 1; }
echo "$count files compared, $failures differ"
[[ $failures -eq 0 ]]
