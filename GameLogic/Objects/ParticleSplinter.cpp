/*
 * Runs a piece of particle debris from creation until it rests or sinks. Each update lets the
 * dummy object move first, then tests for rest, advances the fading and compares the height with
 * the local water level.
 */
#include "GameLogic/Objects/ParticleSplinter.h"

#include "Core/math/MathUtil.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"

#include <cmath>

namespace ai {
namespace {

// Both limits are squares, compared with dot products to spare a root: 0.01 is a speed of 0.1, and
// 0.2 is a turn rate of about 0.45.
constexpr float kRestSpeedSquared = 0.01f;
constexpr float kRestTurnSquared = 0.2f;
constexpr float kOnTerrain = 0.2f;
constexpr float kSinkDepth = 2.0f;
constexpr float kWaterCellsPerUnit = 0.03125f;

}  // namespace

tkx::Class ParticleSplinter::s_class = {"ParticleSplinter", sizeof(ParticleSplinter), &CannotCreateDirectly,
                                        &DummyObject::StaticClass};

Obj* ParticleSplinterPrototypeInfo::CreateObject() const
{
    return new ParticleSplinter(this);
}

ParticleSplinter::ParticleSplinter(const DummyObjectPrototypeInfo* prototype) : DummyObject(prototype)
{
    if (g_InnerSimpleSpace)
        SimplePhysicObj::SetSpace(g_InnerSimpleSpace);
}

void ParticleSplinter::Update(float dt, int updateKind)
{
    DummyObject::Update(dt, updateKind);
    CheckRest();
    GetPhysicBody()->UpdateFading(dt);
    const CVector p = GetPosition();
    // The factor is 1/32, so x = 100 gives 3.125 and falls in water cell 3.
    const float water = GetLiveWaterLevel(tkx::TruncateToInt(p.x * kWaterCellsPerUnit),
                                          tkx::TruncateToInt(p.z * kWaterCellsPerUnit));
    // With water at 10, the splinter goes once its height is under 8.
    if (water - kSinkDepth > p.y)
        Remove();
}

void ParticleSplinter::CheckRest()
{
    if (!(GetState() & PS_BODY_AWAKE))
        return;
    const CVector v = GetLinearVelocity();
    const CVector w = GetAngularVelocity();
    // Both speeds must be under their limits; a splinter spinning on the spot still counts as
    // moving.
    if (v.Dot(v) >= kRestSpeedSquared || w.Dot(w) >= kRestTurnSquared)
        return;
    const CVector p = GetPosition();
    if (std::fabs(GetLiveTerrainHeight(p.x, p.z) - p.y) < kOnTerrain) {
        Deactivate();
        SuspendCollision(true);
    } else {
        DeactivateBody();
    }
}

void ParticleSplinter::SetLifeTimers(float lifeTime, float timeToCollideWithNpcVehicles, float delay)
{
    // Only whether the delay is non-zero is passed on, not its length: 0.5 and 3 both give true.
    SetDeadTimer(lifeTime, timeToCollideWithNpcVehicles, delay != 0.0f);
}

}  // namespace ai
