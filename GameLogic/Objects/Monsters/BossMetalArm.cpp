// BossMetalArm: the wake-up, the charge and attack cycle, the load in the grip and the death.
#include "GameLogic/Objects/Monsters/BossMetalArm.h"

#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/math/CMatrix.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelRecords.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "GameLogic/Objects/Monsters/BossMetalArmPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/LevelTurn.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Placement.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr float kNoticeDistance = 100.0f;
constexpr float kThrowSpeed = 50.0f;
constexpr float kSunkDepth = 3.5f;
// Frames before the end of the current animation at which a noticing arm starts charging.
constexpr int kFramesBeforeChargeEnd = 10;
constexpr int kDeathAction = 8;   // DEATH1

// The subscription to (or cancellation of) the load's death notice for the arm.
void PostDeathSubscription(int eventId, ObjId load, ObjId arm)
{
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue)
        return;
    GameEvent event;
    event.m_eventId = eventId;
    event.m_recipient = load;
    event.m_sender = arm;
    event.m_param1 = tkx::AIParam(ObjId(GE_OBJECT_DIE));
    queue->AddEvent(event);
}

const tkx::AnimatedModelInstance* ArmNodeInstance(const SimplePhysicBody* body)
{
    const SgAnimatedModelNode* node = body ? body->GetNode() : nullptr;
    return node ? node->GetInstance() : nullptr;
}

}  // namespace

BossMetalArm::BossMetalArm(const BossMetalArmPrototypeInfo* prototype)
    : SimplePhysicObj(prototype), m_turningSpeed(prototype->GetTurningSpeed())
{
    Deactivate();
}

const BossMetalArmPrototypeInfo* BossMetalArm::GetArmPrototype() const
{
    return static_cast<const BossMetalArmPrototypeInfo*>(GetPrototypeInfo());
}

BossMetalArmLoad* BossMetalArm::HeldLoad() const
{
    Obj* load = m_loadId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_loadId) : nullptr;
    return load && load->IsKindOf(BossMetalArmLoad::StaticClass()) ? static_cast<BossMetalArmLoad*>(load) : nullptr;
}

bool BossMetalArm::HasAnimation() const
{
    const tkx::AnimatedModelInstance* instance = ArmNodeInstance(GetPhysicBody());
    return instance && instance->m_Model && !instance->m_NoAnimation;
}

int BossMetalArm::PlayingAction() const
{
    const tkx::AnimatedModelInstance* instance = ArmNodeInstance(GetPhysicBody());
    if (!instance || instance->m_PlayState == 1)
        return -1;
    return GetPhysicBody()->GetNodeAction();
}

int BossMetalArm::AnimationFrame() const
{
    return GetPhysicBody() ? GetPhysicBody()->GetNodeAnimFrame() : 0;
}

void BossMetalArm::Update(float dt, int updateKind)
{
    SimplePhysicObj::Update(dt, updateKind);
    if (!IsAlive())
        return;
    const Obj* vehicle = GetLivePlayerVehicle();
    if (!vehicle || !vehicle->IsKindOf(PhysicObj::StaticClass()) ||
        GetRelationBetween(GetBelong(), vehicle->GetBelong()) > 1)
        return;
    const CVector target = static_cast<const PhysicObj*>(vehicle)->GetPosition();
    const CVector toVehicle = target - GetPosition();
    const tkx::AnimatedModelInstance* instance = ArmNodeInstance(GetPhysicBody());
    switch (m_attackState) {
    case MA_IDLE:
        if (toVehicle.Length() < kNoticeDistance)
            SetAttackState(MA_NOTICED);
        break;
    case MA_NOTICED: {
        TurnTowards(m_restDirection, dt);
        const tkx::ModelAnimation* animation = instance ? instance->PlayingAnimation() : nullptr;
        const int frames = animation ? animation->frameCount : 0;
        if (AnimationFrame() > frames - kFramesBeforeChargeEnd)
            SetAttackState(MA_CHARGING);
        break;
    }
    case MA_CHARGING:
        TurnTowards(m_restDirection, dt);
        if (m_loadId == INVALID_ID && !m_curLoadExploded && AnimationFrame() > GetArmPrototype()->GetFrameToPickUpLoad())
            PickUpLoad();
        if (m_loadId != INVALID_ID)
            CarryLoad();
        if (PlayingAction() != kMetalArmChargeAction)
            SetAttackState(MA_ATTACKING);
        break;
    case MA_ATTACKING: {
        TurnTowards(toVehicle, dt);
        if (m_loadId != INVALID_ID)
            CarryLoad();
        const auto& attacks = GetArmPrototype()->GetAttacks();
        if (m_loadId != INVALID_ID && m_curAttackAction >= 0 && size_t(m_curAttackAction) < attacks.size() &&
            AnimationFrame() > attacks[size_t(m_curAttackAction)].frameToReleaseLoad)
            ThrowLoad(target);
        if (PlayingAction() == kMetalArmChargeAction)
            SetAttackState(MA_CHARGING);
        break;
    }
    default:
        break;
    }
}

void BossMetalArm::PickUpLoad()
{
    const auto& prototypes = GetArmPrototype()->GetLoadPrototypeIds();
    if (prototypes.empty() || !theObjects)
        return;
    const int prototypeId = prototypes[size_t(tkx::RandomBelow(int(prototypes.size())))];
    m_loadId = theObjects->CreateNewObject(prototypeId, "", INVALID_ID, GetBelong());
    BossMetalArmLoad* load = HeldLoad();
    if (!load) {
        m_loadId = INVALID_ID;
        return;
    }
    PostDeathSubscription(GE_SUBSCRIBE, m_loadId, GetId());
    load->Deactivate();
    if (IsHighlighted())
        load->SetHighlight(GetHighlightColor(), GetHighlightWidth());
}

void BossMetalArm::ThrowLoad(const CVector& target)
{
    if (BossMetalArmLoad* load = HeldLoad()) {
        load->ResetHighlight();
        load->Activate();
        CVector direction = target - load->GetPosition();
        const float length = direction.Length();
        if (length > 0.0f)
            direction = direction * (1.0f / length);
        load->SetLinearVelocity(direction * kThrowSpeed);
        load->SetCollisionMode(LCM_EXPLODE);
    }
    PostDeathSubscription(GE_UNSUBSCRIBE, m_loadId, GetId());
    m_loadId = INVALID_ID;
}

void BossMetalArm::SetAttackState(int state)
{
    m_attackState = state;
    m_curAttackAction = -1;
    SimplePhysicBody* body = GetPhysicBody();
    switch (state) {
    case MA_NOTICED:
        tkx::LogLine(tkx::LOG_INFO, "Boss noticed player");
        if (!HasAnimation()) {
            tkx::LogLine(tkx::LOG_ERROR, "Error: BossMetalArm has no animation");
            SetAttackState(MA_CHARGING);
        }
        break;
    case MA_CHARGING:
        tkx::LogLine(tkx::LOG_INFO, "Boss is charging");
        if (body)
            body->SetNodeAction(kMetalArmChargeAction, false);
        m_curLoadExploded = false;
        break;
    case MA_ATTACKING: {
        tkx::LogLine(tkx::LOG_INFO, "Boss is attacking");
        const auto& attacks = GetArmPrototype()->GetAttacks();
        if (attacks.empty())
            break;
        m_curAttackAction = int32_t(int64_t(attacks.size()) * tkx::Rand() / (int64_t(tkx::kRandMax) + 1));
        if (body)
            body->SetNodeAction(attacks[size_t(m_curAttackAction)].action, false);
        break;
    }
    default:
        break;
    }
}

void BossMetalArm::TurnTowards(const CVector& direction, float dt)
{
    CVector turned;
    if (TurnLevelToward(GetDirection(), direction, m_turningSpeed * dt, turned))
        SetDirection(turned);
}

void BossMetalArm::CarryLoad()
{
    BossMetalArmLoad* load = HeldLoad();
    if (!load) {
        m_loadId = INVALID_ID;
        return;
    }
    const SimplePhysicBody* body = GetPhysicBody();
    const tkx::AnimatedModelInstance* instance = ArmNodeInstance(body);
    const int loadPoint = GetArmPrototype()->GetLoadPointIndex();
    CMatrix arm = CMatrix::Identity();
    arm.SetRotationTranslation(body ? body->GetRotation() : GetRotation(), body ? body->GetPosition() : GetPosition());
    const CMatrix point = instance && loadPoint >= 0 ? instance->GetNodeTransform(loadPoint) : CMatrix::Identity();
    const CMatrix world = CMatrix::Multiply(point, arm);
    Quaternion rotation;
    rotation.FromMatrix(world);
    load->SetPosition(CVector(world.m41, world.m42, world.m43));
    load->SetRotation(rotation);
}

bool BossMetalArm::ProcessEvent(const GameEvent& event)
{
    const bool handled = SimplePhysicObj::ProcessEvent(event);
    if (event.m_eventId != GE_OBJECT_DIE)
        return handled;
    OnLoadDestroyed(event);
    return true;
}

void BossMetalArm::OnLoadDestroyed(const GameEvent& event)
{
    PostDeathSubscription(GE_UNSUBSCRIBE, event.m_sender, GetId());
    ++m_numExplodedLoads;
    m_loadId = INVALID_ID;
    m_curLoadExploded = true;
    if (m_numExplodedLoads == GetArmPrototype()->GetNumExplodedLoadsToDie())
        Die();
}

void BossMetalArm::Die()
{
    if (GetFlags() & OF_REMOVED)
        return;
    PlayEffect(GetArmPrototype()->GetExplosionEffect(), GetPosition());
    // The node is kept from the removal, which would hide it with the arm's geoms; the broken
    // model then takes it over in the arm's place.
    SimplePhysicBody* body = GetPhysicBody();
    SgNode* node = body ? body->GetNode() : nullptr;
    if (body) {
        body->SetEffectAction(kDeathAction);
        body->GiveUpNode();
    }
    Remove();
    if (!CreateBrokenModel(this, GetArmPrototype()->GetModelFile(), node) && body && node)
        body->SetNode(node);
}

void BossMetalArm::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    SimplePhysicObj::LoadFromXml(file, element);
    const CVector facing = GetDirection();
    m_restDirection = CVector(facing.x, 0.0f, facing.z);
    SetDirection(m_restDirection);
}

void BossMetalArm::_SetPosition(const CVector& position)
{
    SimplePhysicObj::_SetPosition(GetGroundPosition(position, false, 0, false) - CVector(0.0f, kSunkDepth, 0.0f));
}

void BossMetalArm::ShowContour(uint32_t color, float width)
{
    if (BossMetalArmLoad* load = HeldLoad())
        load->SetHighlight(color, width);
}

void BossMetalArm::HideContour()
{
    if (BossMetalArmLoad* load = HeldLoad())
        load->ResetHighlight();
}

}  // namespace ai
