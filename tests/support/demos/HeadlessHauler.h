// The demo vehicle "dustHauler" of the game folder's prototypes in a headless level, with a gun
// of one of the game's gun prototypes in one of its slots: a test launcher (support/TestLauncher.h)
// made from the game's prototype, which makes no shells, or the prototype's own launcher.
#pragma once

class CVector;

namespace ai {
class Gun;
class Vehicle;
}
namespace test {
class TestLauncher;
}

namespace testsupport {

// The demo vehicle standing at the spot, its wheels' lowest points on the ground; null when it
// can't be made.
ai::Vehicle* NewDemoHauler(const CVector& spot, float ground);
// A test launcher of the gun prototype, built and set in the vehicle's slot; null when the
// prototype is no gun's or the slot does not take it.
test::TestLauncher* MountDemoGun(ai::Vehicle& vehicle, const char* prototype, const char* slot);
// The prototype's own gun, made in the container and set in the vehicle's slot; null as above.
ai::Gun* MountGameGun(ai::Vehicle& vehicle, const char* prototype, const char* slot);

}  // namespace testsupport
