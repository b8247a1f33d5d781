#!/usr/bin/env bash
# The physics layer replaces part of the rigid-body library's API. This check fails when code
# outside Physics/ calls one of the replaced functions, or when the layer defines a symbol that
# the shared library exports (the layer's definition, in the executable or in the layer's shared
# library, would be used inside the rigid-body library).
# Arguments: source folder, the layer's library, the rigid-body shared library.
set -uo pipefail
source_dir=$1
layer=$2
library=$3

replaced='d(World(Create|Destroy|Step|QuickStep|SetData|GetData|(Set|Get)AutoDisable[A-Za-z]*|(Set|Get)(Linear|Angular)?Damping[A-Za-z]*)|Body(Create|Destroy|Enable|Disable|IsEnabled|(Set|Get)AutoDisable[A-Za-z]*|(Set|Get)(Linear|Angular)?Damping[A-Za-z]*|SetDampingDefaults|SetData|GetData|GetWorld|SetMovedCallback)|JointDestroy|Geom(Enable|Disable|IsEnabled|GetSpace|SetData|GetData|TransformSetGeom|Destroy|Set(Position|Rotation|Quaternion)|Moved)|Space(Add|Remove|Destroy|Collide[A-Za-z0-9]*)|Collide|InitODE[0-9]*|CloseODE|AllocateODEDataForThread|Set(Error|Debug|Message|Alloc|Realloc|Free)Handler)'

status=0
# The layer's own tests look at the library's state directly; the step and terrain benchmarks
# compare the layer with the bare library, the intersection benchmark the contact callback, the
# ray benchmark the ray queries, the rag doll benchmark the step of its members and the vehicle
# frame benchmark the game's trucks with bare ones, the steering benchmark the AI's steering
# vector with the bare box collisions.
calls=$(cd "$source_dir" && grep -rnE --include='*.cpp' --include='*.h' --include='*.c' "\\b${replaced}\\s*\\(" . \
  | grep -vE '^\./(Physics|tests/Physics|build[^/]*)/' | grep -vE '^\./bench/(phys_step|terrain|intersection|rays|ragdolls|vehicle_frame|ai_steering)\.cpp:')
if [[ -n "$calls" ]]; then
  echo "Calls of rigid-body functions that only Physics/ may call:"
  echo "$calls"
  status=1
fi

exported=$(nm -D --defined-only "$library" | awk '{print $NF}' | sort -u)
defined=$(nm -g --defined-only "$layer" 2>/dev/null | awk 'NF >= 3 {print $NF}' | sort -u)
clashes=$(comm -12 <(echo "$exported") <(echo "$defined"))
if [[ -n "$clashes" ]]; then
  echo "The physics layer defines symbols the rigid-body library exports:"
  echo "$clashes"
  status=1
fi
[[ $status -eq 0 ]] && echo "physics layer lint passed"
exit $status
