// The part models of the demo vehicle dustHauler and of the static auto gun, our own content
// (models/vehicles/hauler/, models/vehicles/autogun/):
//
//   chassis.sam  a frame 2 x 0.4 x 4.4 with the link points LP_CABIN and LP_BASKET on top, the
//                wheel points LP_WHL01L, LP_WHL01R, LP_WHL02L, LP_WHL02R, the shock-absorber
//                points LP_SSP01L to LP_SSP02R above them, the hitch LP_TRAIL01 at the back and
//                the upgrade mounts LP_THORNS (front), LP_MINES (back), LP_JUMPER (beneath) and
//                LP_NITRO (behind the basket)
//   cabin.sam    a cab 1.8 x 1.4 x 1.6 with the gun mounts LP_GUN01 (turning -60 to +60 degrees
//                about up), LP_GUN02 (0 to 90 degrees) and the special weapon's LP_GUN03 at the
//                right edge of the roof, in 12 paints, each with the trade (even rows) or war
//                (odd rows) mask of custom skins and a white colour matrix
//   basket.sam   a cargo bed 2 x 0.3 x 2.8 under a grid of slats, with the hitch LP_TRAIL01
//   wheel.sam    a wheel 0.3 wide and 0.9 across, its tyre gone in configuration 1 (broken)
//   shock_absorber.sam  a strut 0.24 long hanging from its origin, in 4 paints
//   trailer_chassis.sam  the trailer's frame 2 x 0.4 x 3 with one axle (LP_WHL01L, LP_WHL01R,
//                LP_SSP01L, LP_SSP01R) behind its middle and a drawbar forward to the hitch
//                LP_TRAIL01, level with the basket's
//   fivewheeler_chassis.sam  a frame 2 x 0.4 x 6 with the wheel and shock-absorber points of
//                three axles (LP_WHL01L to LP_WHL03R, LP_SSP01L to LP_SSP03R), LP_CABIN and
//                LP_BASKET
//   fivewheeler_cabin.sam  a cab 1.8 x 1.2 x 1.8 in 11 paints
//   dmgcabin.sam a cab 1.8 x 1.4 x 1.6 whose group "Hull" shows one of four looks (intact,
//                dented, broken, wrecked, each of its own paint) and whose group "Lamp" holds the
//                roof lamp; LP_LIGHT1 goes with the intact hull, LP_PROJECTOR with the lamp; a
//                critical spot of purpose 1 (a box) and one of purpose 2 (a sphere)
//   cannon.sam   a gun turret 0.6 x 0.3 x 0.6 with the barrel mount LP_GUN, which turns -30 to
//                +10 degrees about X (raising the barrels 10 degrees below to 30 above level);
//                STAND1 and MOVE1 (still)
//   cannongun.sam the cannon's three barrels, 1.2 long along +z, with a fire load point
//                LP_FIRE01 to LP_FIRE03 at each muzzle whose +Y points along the barrel; STAND1
//                and MOVE1 (the barrels run back and return)
//
//   flag.sam     a mast 2.4 high with a checked cloth 1.6 x 0.9 on its top node "cloth", trailing along
//                -z: STAND1 hanging, MOVE1 rising into the wind, MOVE2 fluttering about the mast
//                and DEATH1 sinking from level to hanging
//
//   autogun/base.sam   the static auto gun's base, a block 1.2 x 0.9 x 1.2 with the gun mount
//                LP_GUN01 on top, turning freely about up
//   autogun/wreck.sam  the base once the gun died: a stump 1.4 x 0.4 x 1.4 and a torn plate
//   monsters/submarine.sam  a hull 5 x 2 x 16 with a conning tower, its boarding platform (node
//                PLATFORM) on the bow's deck and the platform's load point LP_PART01 on the
//                water beyond the bow; STAND1 (still) and STAND2 (the platform folds down)
//   monsters/bat.sam  a body 0.6 x 0.5 x 1 with two wings (nodes WING_L, WING_R) and the gun
//                mount LP_GUN01 under it; STAND1 (still) and MOVE1 (the wings beat)
//
// Each has a physics shape of purpose 0 (boxes, a sphere for the wheel) and a collision mesh;
// the link points hang from the root node, so their rest matrices are their places. The
// cannon's barrels have a physics box but no collision mesh.
#pragma once
#include "tools/modelgen/draftwriter/DraftWriter.h"

namespace modelgen {

draftwriter::Model MakeHaulerChassis();
draftwriter::Model MakeSubmarine();
draftwriter::Model MakeBat();
draftwriter::Model MakeHaulerCabin();
draftwriter::Model MakeHaulerBasket();
draftwriter::Model MakeHaulerWheel();
draftwriter::Model MakeHaulerShockAbsorber();
draftwriter::Model MakeHaulerTrailerChassis();
draftwriter::Model MakeFiveWheelerChassis();
draftwriter::Model MakeFiveWheelerCabin();
draftwriter::Model MakeDamageCabin();
draftwriter::Model MakeHaulerCannon();
draftwriter::Model MakeHaulerCannonGun();
draftwriter::Model MakeHaulerFlag();
draftwriter::Model MakeAutoGunBase();
draftwriter::Model MakeAutoGunWreck();

}  // namespace modelgen
