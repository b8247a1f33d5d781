#!/usr/bin/env bash
# Every include of the engine's libraries points down: a folder includes its own headers and
# those of the layers below it, never those of a layer above. The one exception is the case
# table, which lives in a Core header alone so that the file layer under platform/ folds names
# with it too.
# Argument: source folder.
set -uo pipefail
source_dir=$1

# Each library and the folders it may include besides its own.
declare -A below=(
  [platform]=''
  [Core]='platform'
  [Physics]='Core platform'
  [dxrender9]='Core platform'
  [sound]='Core platform'
  [input_di8]='Core platform'
  [Engine]='dxrender9 sound input_di8 Physics Core platform'
  [GameLogic]='Engine dxrender9 sound input_di8 Physics Core platform'
  [Game]='GameLogic Engine dxrender9 sound input_di8 Physics Core platform'
)
exceptions='^platform/fs/NameEncoding\.cpp:[0-9]+:#include "Core/CaseMap\.h"$'

layers=$(printf '%s|' "${!below[@]}")
layers=${layers%|}
status=0
for folder in "${!below[@]}"; do
  [[ -d "$source_dir/$folder" ]] || continue
  allowed=$(echo "$folder ${below[$folder]}" | tr ' ' '|')
  upward=$(cd "$source_dir" && grep -rnE --include='*.cpp' --include='*.h' --include='*.c' \
      "^#include \"($layers)/" "$folder" \
    | grep -vE ":#include \"($allowed)/" | grep -vE "$exceptions")
  if [[ -n "$upward" ]]; then
    echo "Includes of a higher layer in $folder/:"
    echo "$upward"
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "include layers lint passed"
exit $status
