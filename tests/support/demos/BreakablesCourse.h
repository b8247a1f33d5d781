// The breakables course on flat_test for the headless check and the pictures: the level brought
// up headless (HeadlessLevel.h) on flat terrain at height 0, the demo vehicle "dustHauler"
// launched at 20 m/s along +z (body and wheels given the speed, the wheels not turning, so it
// slides) through a fence of three "woodenCrate"s 5 ahead, an "explosiveBarrel" 3 to the left of
// the fence, and a "pole" 11 ahead, tied by the rope "ropeTest" to a second pole 4 to the side; a fourth crate,
// "Misplaced", is lifted 2 off the ground on purpose. The frames step the kernel, the game logic
// and the collision cells.
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "support/demos/HeadlessLevel.h"

#include <vector>

class World;

namespace ai {
class BreakableObject;
class GameLogic;
class Vehicle;
}  // namespace ai

namespace testsupport {

// The live objects of the kind in the container.
template <class Kind> int LiveCount()
{
    int count = 0;
    for (Kind* obj : ai::ObjectsOf<Kind>())
        if (obj->IsAlive())
            ++count;
    return count;
}

class BreakablesCourse {
public:
    // The models the course's objects show.
    static const std::vector<const char*>& Models();

    BreakablesCourse(ai::GameLogic& logic, World& world);

    // The level, the objects and the launch; false with a line when a prototype is missing.
    bool Start(const char* program);
    // One frame of the seconds.
    void Step(float dt);

    ai::Vehicle& GetHauler() const { return *m_hauler; }
    ai::BreakableObject& GetPole() const { return *m_pole; }
    float GetFenceZ() const;
    float GetRopeStretch() const;
    int CratesGone() const;
    // The barrel destroyed as a shot would: it leaves its debris and its blast wave.
    void SetOffBarrel();
    bool IsBarrelGone() const;
    bool IsRopeGone() const;
    // The angle of the pole's axis from the vertical, in degrees.
    float PoleTilt() const;

private:
    HeadlessLevel m_level;
    std::vector<ai::ObjId> m_crates;
    ai::ObjId m_barrel = ai::INVALID_ID;
    ai::ObjId m_rope = ai::INVALID_ID;
    ai::BreakableObject* m_pole = nullptr;
    ai::Vehicle* m_hauler = nullptr;
};

}  // namespace testsupport
