// The models of the demo's path-flying bosses, our own content (models/bosses/):
//
//   boss04_core.sam     a tower 2 x 9 x 2 with the link points LP_FIN01-03 for its fins (0, 120
//                       and 240 degrees about it, 5 up) and the drone launch points LP_DRONE01
//                       (on top) and LP_DRONE02 (half way up, in front)
//   boss04_fin.sam      a fin plate 0.3 x 3 x 1.6 reaching out along +z from its root
//   boss04_station.sam  a station 8 units out along +z: a platform (group "Base") carrying two
//                       pylons, the groups "Core1" and "Core2", each a whole pylon and a stump
//   boss04_drone.sam    a flying body 1.8 x 0.9 x 2.6 with a wing plate on top and LP_GUN01
//                       under its nose
//   boss03_body.sam     a helicopter body 2 x 1.4 x 5 with a rotor node "rotor", the link points
//                       LP_CAB04 (under the belly), LP_WING01/LP_WING02 (left and right) and
//                       LP_GUN01 (under the nose, turning all the way round); actions STAND1, MOVE1 (the rotor turning), STAND2,
//                       STAND3 and MOVE2 (the rotor turning faster)
//   boss03_cab.sam      a drop cab with a hatch node "hatch" and LP_LOAD01 inside; actions STAND1,
//                       STAND2, OPEN (the hatch swings down) and CLOSE (it swings back)
//   boss03_wing.sam     a stub wing 3 x 0.3 x 1.4 reaching out along +x
#pragma once
#include "tools/modelgen/draftwriter/DraftWriter.h"

namespace modelgen {

draftwriter::Model MakeBoss04Core();
draftwriter::Model MakeBoss04Fin();
draftwriter::Model MakeBoss04Station();
draftwriter::Model MakeBoss04Drone();
draftwriter::Model MakeBoss03Body();
draftwriter::Model MakeBoss03Cab();
draftwriter::Model MakeBoss03Wing();

}  // namespace modelgen
