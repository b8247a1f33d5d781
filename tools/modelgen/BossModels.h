// The models of the demo bosses, our own content (models/bosses/):
//
//   metal_arm.sam  a crane: a column 1.6 x 7 x 1.6 on the root node "base" (sunk 3.5 into the
//                  ground by the game) with the root node "boom" on top, 6 long along +z, whose
//                  claw holds the node "LoadPointForLoad" at the tip; the two as node volumes (the
//                  column's upper half, the boom) for the broken model; STAND1 (still), STAND2
//                  (the charge: the boom sinks to the ground and rises again), ATTACK1 (the
//                  throw: the boom swings up and forward) and DEATH1 (it slumps)
#pragma once
#include "tools/modelgen/draftwriter/DraftWriter.h"

namespace modelgen {

draftwriter::Model MakeMetalArm();

}  // namespace modelgen
