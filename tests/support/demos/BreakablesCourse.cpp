/*
 * Builds a small scene of breakable things and sends a hauler into it along +z, so that a caller
 * can step the simulation and ask what broke. Start must succeed before the rest is used, as it
 * makes the objects and fills the members the queries read. Crates, barrel and rope are remembered
 * by id and looked up again at each question, because they may vanish during a step. The first
 * pole and the hauler are held as pointers.
 */
#include "support/demos/BreakablesCourse.h"

#include "Core/Kernel.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/RopeObj.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Wheel.h"
#include "support/demos/HeadlessHauler.h"

#include <cmath>
#include <cstdio>

namespace testsupport {

namespace {

constexpr float kGround = 0.0f;
constexpr float kLaunchSpeed = 20.0f;
const CVector kStart(256.0f, 0.0f, 150.0f);
// Seen from the start, the fence is 5 ahead, the barrel 3 to the side at 5.5, and the first pole
// 11 ahead and 0.5 off the line.
const CVector kFence = kStart + CVector(0.0f, 0.0f, 5.0f);
const CVector kBarrel = kStart + CVector(-3.0f, 0.0f, 5.5f);
const CVector kPole = kStart + CVector(0.5f, 0.0f, 11.0f);
const CVector kSecondPole = kPole + CVector(4.0f, 0.0f, 0.0f);
constexpr float kTieHeight = 3.0f;

// Returns null when no object comes back or when it is not a Kind, so callers must check the
// pointer before use.
template <class Kind> Kind* Make(const char* prototype, const char* name, const CVector& position)
{
    const int id = ai::GetPrototypeManager()->FindPrototypeId(prototype);
    auto* object = dynamic_cast<Kind*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, name, ai::INVALID_ID, 1)));
    if (object)
        object->SetPosition(position);
    return object;
}

// Takes an id because a pointer could dangle once the object is removed. An object that can still
// be found but is no longer alive counts as gone too.
bool IsGone(ai::ObjId id)
{
    const ai::Obj* obj = ai::theObjects->GetEntityByObjId(id);
    return !obj || !obj->IsAlive();
}

// Wheels have a velocity of their own, so each one present gets the same as the vehicle; otherwise
// they would not match its speed at the start.
void Launch(ai::Vehicle& vehicle, float speed)
{
    const CVector velocity(0.0f, 0.0f, speed);
    vehicle.SetLinearVelocity(velocity);
    for (const ai::Vehicle::WheelInfo& info : vehicle.GetWheels())
        if (info.wheel)
            info.wheel->SetLinearVelocity(velocity);
}

// The rope finds its post by object name, and the knot sits 3 above the given point: for kPole
// that is (256.5, 3, 161).
ai::RopePost Tie(const char* post, const CVector& at)
{
    ai::RopePost tie;
    tie.serverObjName = post;
    tie.tiePos = at + CVector(0.0f, kTieHeight, 0.0f);
    return tie;
}

}  // namespace

const std::vector<const char*>& BreakablesCourse::Models()
{
    static const std::vector<const char*> models = {
        "hauler_chassis", "hauler_cabin",      "hauler_basket",      "hauler_wheel", "hauler_shock_absorber",
        "demo_crate",     "demo_barrel",       "demo_pole",          "demo_crate_broken",
        "demo_barrel_broken", "demo_tie_rope"};
    return models;
}

BreakablesCourse::BreakablesCourse(ai::GameLogic& logic, World& world) : m_level(logic, world) {}

bool BreakablesCourse::Start(const char* program)
{
    if (!m_level.Load("flat_test", program))
        return false;
    m_level.Start(kGround);
    std::vector<ai::BreakableObject*> fence;
    // Three crates side by side, at x 254.9, 256 and 257.1.
    for (int i = -1; i <= 1; ++i)
        fence.push_back(Make<ai::BreakableObject>("woodenCrate", "", kFence + CVector(1.1f * float(i), 0.0f, 0.0f)));
    auto* barrel = Make<ai::BreakableObject>("explosiveBarrel", "Barrel", kBarrel);
    m_pole = Make<ai::BreakableObject>("pole", "Pole", kPole);
    auto* secondPole = Make<ai::BreakableObject>("pole", "SecondPole", kSecondPole);
    auto* misplaced = Make<ai::BreakableObject>("woodenCrate", "Misplaced", kStart + CVector(-10.0f, 0.0f, 0.0f));
    auto* rope = Make<ai::RopeObj>("ropeTest", "Rope", kPole);
    m_hauler = NewDemoHauler(kStart, kGround);
    // Everything is checked here in one go, before any of the pointers is used. On failure the
    // objects already made are left in the level.
    const std::vector<const ai::Obj*> made = {barrel, m_pole, secondPole, misplaced, rope, m_hauler,
                                              fence[0], fence[1], fence[2]};
    for (const ai::Obj* obj : made)
        if (!obj) {
            std::printf("FAIL: a prototype of the game folder is missing\n");
            return false;
        }
    for (const ai::BreakableObject* crate : fence)
        m_crates.push_back(crate->GetId());
    m_barrel = barrel->GetId();
    m_rope = rope->GetId();
    // The names must match those given to Make above, and both posts are added before the rope is
    // built. The two knots are 4 apart.
    rope->AddPost(Tie("Pole", kPole));
    rope->AddPost(Tie("SecondPole", kSecondPole));
    rope->BuildRope();
    // This crate is meant to hang in the air: positioning on the ground is turned off first, then
    // it is raised by 2.
    misplaced->SetPositioningOnGround(false);
    misplaced->SetPosition(misplaced->GetPosition() + CVector(0.0f, 2.0f, 0.0f));
    m_hauler->SetPlayerVehicle(true);
    Launch(*m_hauler, kLaunchSpeed);
    std::printf("rope stretch %.3f, tied to the pole: %d\n", double(GetRopeStretch()),
                int(m_pole->GetRopeIds().count(m_rope)));
    return true;
}

void BreakablesCourse::Step(float dt)
{
    m_level.Step(dt);
}

float BreakablesCourse::GetFenceZ() const
{
    return kFence.z;
}

// Gives 0 for a missing rope as well as for one without stretch; IsRopeGone tells them apart.
float BreakablesCourse::GetRopeStretch() const
{
    auto* rope = dynamic_cast<ai::RopeObj*>(ai::theObjects->GetEntityByObjId(m_rope));
    return rope ? rope->GetStretch() : 0.0f;
}

int BreakablesCourse::CratesGone() const
{
    int gone = 0;
    for (const ai::ObjId crate : m_crates)
        gone += IsGone(crate) ? 1 : 0;
    return gone;
}

// Destroys the barrel through its state, without needing a hit. Does nothing if the barrel can no
// longer be found.
void BreakablesCourse::SetOffBarrel()
{
    auto* barrel = dynamic_cast<ai::BreakableObject*>(ai::theObjects->GetEntityByObjId(m_barrel));
    if (barrel)
        barrel->SetState(ai::BS_DESTROYED);
}

bool BreakablesCourse::IsBarrelGone() const
{
    return IsGone(m_barrel);
}

bool BreakablesCourse::IsRopeGone() const
{
    return IsGone(m_rope);
}

// The y of the rotated up vector is the cosine of the lean: 1 gives 0 degrees, 0.5 gives 60. Reads
// m_pole directly, so it needs a successful Start.
float BreakablesCourse::PoleTilt() const
{
    const CVector up = m_pole->GetRotation().Rotate(CVector(0.0f, 1.0f, 0.0f));
    // Rounding can push y just above 1, where acos would return NaN, hence the fmin. The factor
    // turns radians into degrees.
    return std::acos(std::fmin(1.0f, up.y)) * 57.29578f;
}

}  // namespace testsupport
