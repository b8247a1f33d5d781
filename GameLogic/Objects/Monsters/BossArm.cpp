// BossArm: the charge and attack cycle, the load in the grip, the turn and the count of loads
// that die there.
#include "GameLogic/Objects/Monsters/BossArm.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/math/CMatrix.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Monsters/BossArmPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "GameLogic/Objects/Monsters/LevelTurn.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr float kArmThrowSpeed = 50.0f;
constexpr float kLeastVelocityStep = 0.001f;

}  // namespace

BossArm::BossArm(const BossArmPrototypeInfo* prototype)
    : VehiclePart(prototype), m_turningSpeed(prototype->GetTurningSpeed())
{
}

const BossArmPrototypeInfo* BossArm::GetArmPrototype() const
{
    return static_cast<const BossArmPrototypeInfo*>(GetPrototypeInfo());
}

BossMetalArmLoad* BossArm::HeldLoad() const
{
    Obj* load = m_loadId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_loadId) : nullptr;
    return load && load->IsKindOf(BossMetalArmLoad::StaticClass()) ? static_cast<BossMetalArmLoad*>(load) : nullptr;
}

void BossArm::PostLoadSubscription(int eventId, ObjId load) const
{
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue)
        return;
    GameEvent event;
    event.m_eventId = eventId;
    event.m_recipient = load;
    event.m_sender = GetId();
    event.m_frameDelay = 1;
    event.m_param1 = tkx::AIParam(ObjId(GE_OBJECT_DIE));
    queue->AddEvent(event);
}

void BossArm::Update(float dt, int updateKind)
{
    VehiclePart::Update(dt, updateKind);
    const Obj* vehicle = GetLivePlayerVehicle();
    if (!vehicle || !vehicle->IsKindOf(PhysicObj::StaticClass()) ||
        GetRelationBetween(GetBelong(), vehicle->GetBelong()) > 1)
        return;
    const CVector target = static_cast<const PhysicObj*>(vehicle)->GetPosition();
    if (m_attackState == ARM_CHARGING)
        Charge(dt);
    else if (m_attackState == ARM_ATTACKING)
        Attack(target, dt);
    OutlineHeldLoad();
}

void BossArm::Charge(float dt)
{
    const PhysicObj* owner = GetOwner();
    TurnTo(owner ? owner->GetRotation().Rotate(m_restDirection) : m_restDirection, dt);
    if (m_loadId == INVALID_ID && !m_curLoadExploded && GetNodeAnimFrame() > GetArmPrototype()->GetFrameToPickUpLoad())
        PickUpLoad();
    if (m_loadId != INVALID_ID)
        CarryLoad(dt);
    if (GetCurrentAction() != kBossArmChargeAction)
        SetAttackState(ARM_ATTACKING);
}

void BossArm::Attack(const CVector& target, float dt)
{
    TurnTo(target - GetGeomPosition(), dt);
    if (m_loadId != INVALID_ID)
        CarryLoad(dt);
    const auto& attacks = GetArmPrototype()->GetAttacks();
    if (m_loadId != INVALID_ID && m_curAttackAction >= 0 && size_t(m_curAttackAction) < attacks.size() &&
        GetNodeAnimFrame() > attacks[size_t(m_curAttackAction)].frameToReleaseLoad)
        ThrowLoad(target);
    // An attack whose chain played out while the arm was frozen leaves no action playing: the
    // arm charges again rather than wait for a charge that never comes.
    const int playing = GetCurrentAction();
    if (playing == kBossArmChargeAction || (playing == -1 && !attacks.empty()))
        SetAttackState(ARM_CHARGING);
}

void BossArm::PickUpLoad()
{
    // A load due with an empty list is reported and skipped: nothing to pick from.
    if (!tkx::Assert(!m_loadPrototypeIds.empty(), "!m_loadProrotypeIds.empty()") || !theObjects)
        return;
    const int prototypeId = m_loadPrototypeIds[size_t(tkx::RandomBelow(int(m_loadPrototypeIds.size())))];
    m_loadId = theObjects->CreateNewObject(prototypeId, "", INVALID_ID, GetBelong());
    BossMetalArmLoad* load = HeldLoad();
    if (!load) {
        m_loadId = INVALID_ID;
        return;
    }
    PostLoadSubscription(GE_SUBSCRIBE, m_loadId);
    load->Deactivate();
}

void BossArm::ThrowLoad(const CVector& target)
{
    if (BossMetalArmLoad* load = HeldLoad()) {
        load->Activate();
        CVector direction = target - load->GetPosition();
        const float length = direction.Length();
        if (length > 0.0f)
            direction = direction * (1.0f / length);
        load->SetLinearVelocity(direction * kArmThrowSpeed);
        load->SetCollisionMode(LCM_EXPLODE);
        load->ResetHighlight();
    }
    PostLoadSubscription(GE_UNSUBSCRIBE, m_loadId);
    m_loadId = INVALID_ID;
}

void BossArm::OutlineHeldLoad()
{
    BossMetalArmLoad* load = HeldLoad();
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
    m_attackState = state;
    m_curAttackAction = -1;
    switch (state) {
    case ARM_IDLE:
        if (BossMetalArmLoad* load = HeldLoad()) {
            load->Activate();
            load->SetCollisionMode(LCM_EXPLODE);
            load->ResetHighlight();
        }
        m_loadId = INVALID_ID;
        break;
    case ARM_CHARGING:
        tkx::LogLine(tkx::LOG_INFO, "Boss is charging");
        SetNodeAction(kBossArmChargeAction, false);
        m_curLoadExploded = false;
        break;
    case ARM_ATTACKING: {
        tkx::LogLine(tkx::LOG_INFO, "Boss is attacking");
        // Without attacks the state is entered with no action: nothing to play or to index.
        const auto& attacks = GetArmPrototype()->GetAttacks();
        if (attacks.empty())
            break;
        m_curAttackAction = int32_t((int64_t(attacks.size()) * tkx::Rand()) >> 15);
        SetNodeAction(attacks[size_t(m_curAttackAction)].action, false);
        break;
    }
    default:
        break;
    }
}

void BossArm::TurnTo(const CVector& direction, float dt)
{
    CVector turned;
    if (!TurnLevelToward(GetDirection(), direction, m_turningSpeed * dt, turned))
        return;
    SetDirection(turned);
    auto* owner = dynamic_cast<ComplexPhysicObj*>(GetOwner());
    if (!owner)
        return;
    const auto& slots = owner->GetComplexPrototype()->GetSlotNames();
    if (!slots.empty() && owner->FindPart(slots[0]) == this)
        owner->FlagCollisionCellsDirty();
}

void BossArm::CarryLoad(float dt)
{
    BossMetalArmLoad* load = HeldLoad();
    if (!load) {
        m_loadId = INVALID_ID;
        return;
    }
    const SgAnimatedModelNode* node = GetNode();
    const tkx::AnimatedModelInstance* instance = node ? node->GetInstance() : nullptr;
    const int loadPoint = GetArmPrototype()->GetLoadPointIndex();
    CMatrix arm = CMatrix::Identity();
    arm.SetRotationTranslation(GetRotation(), GetPosition());
    const CMatrix point = instance && loadPoint >= 0 ? instance->GetNodeTransform(loadPoint) : CMatrix::Identity();
    const CMatrix world = CMatrix::Multiply(point, arm);
    const CVector position(world.m41, world.m42, world.m43);
    if (dt > kLeastVelocityStep)
        m_curLoadVelocity = (position - load->GetPosition()) * (1.0f / dt);
    Quaternion rotation;
    rotation.FromMatrix(world);
    load->SetPosition(position);
    load->SetRotation(rotation);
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
    PostLoadSubscription(GE_UNSUBSCRIBE, event.m_sender);
    ++m_numExplodedLoads;
    m_loadId = INVALID_ID;
    m_curLoadExploded = true;
    if (m_numExplodedLoads < GetArmPrototype()->GetCriticalNumExplodedLoads())
        return;
    m_numExplodedLoads = 0;
    SendEvent(GE_BOSS_CRITICAL_LOADS_EXPLODED, 0.0f, tkx::AIParam(), tkx::AIParam());
}

void BossArm::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    VehiclePart::LoadFromXml(file, element);
    const CVector facing = GetGeomDirection();
    m_restDirection = CVector(facing.x, 0.0f, facing.z);
    SetDirection(m_restDirection);
}

}  // namespace ai
