// The models of the walking platform boss, our own content (models/bosses/):
//
//   walker_platform.sam  a platform 4 x 1 x 4, its top 3 above the ground, on four legs (nodes
//                        "leg1".."leg4" under the root "body"); the load points "LP_ARM" (the
//                        arm's mount, rear middle of the top), "LP_LOAD01" (the container's resting
//                        place, front half of the top) and "LP_LOAD02"; STAND1 (still) and MOVE1
//                        (the legs swing in pairs, looped).
//   walker_arm.sam       a turret 1.2 wide with the root node "boom" 1 above it, 6.5 long along +z,
//                        whose claw holds "LoadPointForLoad"; STAND2 (the charge: the boom dips
//                        and rises), ATTACK1 (the throw), ATTACK2 (a sway while the boss walks),
//                        BLOCK1 (120 frames: the container taken off the platform and set down on
//                        the ground ahead) and DEATH1 (the container lifted and flung forward).
#pragma once
#include "tools/modelgen/draftwriter/DraftWriter.h"

namespace modelgen {

draftwriter::Model MakeWalkerPlatform();
draftwriter::Model MakeWalkerArm();

}  // namespace modelgen
