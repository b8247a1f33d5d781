// BossArm: its update of the cycle, the load in the grip outlined as the owner, the turn, the
// idle state that lets the load go and the count of loads that die in the grip.
#include "GameLogic/Objects/Monsters/BossArm.h"

#include "Core/AIParam.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Monsters/BossArmPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "GameLogic/Objects/Monsters/LevelTurn.h"

namespace ai {

// Runs the arm by feeding the throw cycle and reacting to what it reports. Each update gives
// m_cycle the target, the aim and the rest direction, and the cycle calls back through the Arm
// interface to turn the part. The load in the grip is known by m_cycle.loadId, which outlining and
// letting go both depend on. Deaths of loads arrive as events and are counted in the cycle until
// the owner has to be told.
BossArm::BossArm(const BossArmPrototypeInfo* prototype)
    : VehiclePart(prototype),
      m_cycle(*this, *this, prototype->GetThrowRecord(), LoadThrowCycle::EmptyLoadList::ReportedWhenDue),
      m_turningSpeed(prototype->GetTurningSpeed())
{
}

const BossArmPrototypeInfo* BossArm::GetArmPrototype() const
{
    return static_cast<const BossArmPrototypeInfo*>(GetPrototypeInfo());
}

void BossArm::Update(float dt, int updateKind)
{
    VehiclePart::Update(dt, updateKind);
    const Obj* vehicle = GetLivePlayerVehicle();
    // The part's own update has already run, so only the cycle and the outline stop here. A
    // relation above 1 counts as no enemy.
    if (!vehicle || !vehicle->IsKindOf(PhysicObj::StaticClass()) ||
        GetRelationBetween(GetBelong(), vehicle->GetBelong()) > 1)
        return;
    const CVector target = static_cast<const PhysicObj*>(vehicle)->GetPosition();
    const PhysicObj* owner = GetOwner();
    // The stored rest direction is relative to the owner, so it is rotated afresh each update and
    // follows the owner's turns. With no owner it is used unrotated.
    const CVector rest = owner ? owner->GetRotation().Rotate(m_restDirection) : m_restDirection;
    m_cycle.Step(target, target - GetGeomPosition(), rest, m_loadPrototypeIds, dt);
    OutlineHeldLoad();
}

void BossArm::OutlineHeldLoad()
{
    BossMetalArmLoad* load = m_cycle.HeldLoad();
    const PhysicObj* owner = GetOwner();
    if (!load || !owner)
        return;
    if (owner->IsHighlighted())
        load->SetHighlight(owner->GetHighlightColor(), owner->GetHighlightWidth());
    else
        load->ResetHighlight();
}

void BossArm::SetAttackState(int state)
{
    m_cycle.SetState(state);
    if (state != ARM_IDLE)
        return;
    // The held load must be fetched before loadId is cleared below. Its outline is reset here
    // because OutlineHeldLoad no longer reaches it once the arm has let go.
    if (BossMetalArmLoad* load = m_cycle.HeldLoad()) {
        load->Activate();
        load->SetCollisionMode(LCM_EXPLODE);
        load->ResetHighlight();
    }
    m_cycle.loadId = INVALID_ID;
}

void BossArm::TurnTo(const CVector& direction, float dt)
{
    CVector turned;
    // The step is an angle: at 0.5 radians a second and a dt of 0.02 s the arm turns by at most
    // 0.01 radians. When no turn results, the direction and the owner's cells stay as they are.
    if (!TurnLevelToward(GetDirection(), direction, m_turningSpeed * dt, turned))
        return;
    SetDirection(turned);
    auto* owner = dynamic_cast<ComplexPhysicObj*>(GetOwner());
    if (!owner)
        return;
    const auto& slots = owner->GetComplexPrototype()->GetSlotNames();
    // Only the arm in the owner's first slot marks the owner's collision cells for renewal; arms
    // in other slots turn without it.
    if (!slots.empty() && owner->FindPart(slots[0]) == this)
        owner->FlagCollisionCellsDirty();
}

bool BossArm::ProcessEvent(const GameEvent& event)
{
    const bool handled = VehiclePart::ProcessEvent(event);
    if (event.m_eventId != GE_OBJECT_DIE)
        return handled;
    OnLoadDied(event);
    return true;
}

void BossArm::OnLoadDied(const GameEvent& event)
{
    m_cycle.OnLoadDied(event);
    // With a critical count of 3, the first two deaths return here and the third sends the event.
    // The count is zeroed before sending, so the next series starts from nothing.
    if (m_cycle.numExplodedLoads < GetArmPrototype()->GetCriticalNumExplodedLoads())
        return;
    m_cycle.numExplodedLoads = 0;
    SendEvent(GE_BOSS_CRITICAL_LOADS_EXPLODED, 0.0f, tkx::AIParam(), tkx::AIParam());
}

void BossArm::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    VehiclePart::LoadFromXml(file, element);
    const CVector facing = GetGeomDirection();
    // Dropping the height keeps the rest direction level: a facing of (0.6, 0.8, 0) gives (0.6, 0,
    // 0), which is not scaled back to unit length here.
    m_restDirection = CVector(facing.x, 0.0f, facing.z);
    SetDirection(m_restDirection);
}

}  // namespace ai
