#!/usr/bin/env bash
# Shipped demo data written again: a generator writes into a temporary data folder, then every
# file it wrote is compared byte for byte with the repository's. Arguments: the repository's data
# folder, then the generator's command line, in which @OUT@ stands for the temporary folder;
# further command lines follow, each after an argument "+".
set -uo pipefail
data=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
    "$@" || { echo "FAIL: $* failed"; exit 1; }
}
command=()
for argument in "$@"; do
    if [[ $argument == "+" ]]; then
        run "${command[@]}"
        command=()
    else
        command+=("${argument//@OUT@/$work/data}")
    fi
done
run "${command[@]}"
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
