// LoadThrowCycle: the charge and attack steps, the load in the grip and its saved state; the
// record's reading.
#include "GameLogic/Objects/Monsters/LoadThrowCycle.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/TextConvert.h"
#include "Core/math/CMatrix.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelActions.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// Runs a two-state loop paced by the model's animation: Step calls Charge or Attack, which turn
// the arm, move the load along and ask PlayingAction and AnimationFrame how far the model has got.
// Charge takes a load and hands over once the charge is no longer playing; Attack throws it and
// hands back once the charge plays again. The load is kept as an id, loadId, set at the pickup and
// cleared by a throw, a death or a vanished object, and HeldLoad turns it into an object when one
// is needed. Refresh works on the attacks that Read filled, so Read comes first.
constexpr float kThrowSpeed = 50.0f;
constexpr float kLeastVelocityStep = 0.001f;

}  // namespace

void LoadThrowRecord::Read(XmlFile* file, XmlNode* node)
{
    ReadFloatAttribute(turningSpeed, node, "TurningSpeed");
    ReadIntAttribute(frameToPickUpLoad, node, "FrameToPickUpLoad");
    ref_ptr<XmlNode> list = FirstChildElement(file, node, "AttackActions");
    if (!list->IsType(tkx::cmn::XML_ELEMENT))
        return;
    // Cleared only once a list has been found, so reading a node without one leaves the earlier
    // attacks in place.
    attacks.clear();
    ForEachChildElement(file, list.get(), "Attack", [this](XmlNode* attack) {
        ArmAttack entry;
        ReadIntAttribute(entry.frameToReleaseLoad, attack, "FrameToReleaseLoad");
        CStr action;
        tkx::cmn::ReadXmlString(action, attack, "Action");
        entry.action = tkx::GetActionIdByName(action.c_str());
        attacks.push_back(entry);
    });
}

void LoadThrowRecord::Refresh(tkx::AnimatedModel& model, XmlNode* node)
{
    // The model itself passes from an attack to the charge; Attack sees the charge playing and
    // takes that as the attack's end.
    for (const ArmAttack& attack : attacks)
        model.SetNextAction(attack.action, kArmChargeAction);
    CStr loadPoint;
    tkx::cmn::ReadXmlString(loadPoint, node, "LoadPointForLoad");
    loadPointIndex = model.GetNodeIndexByName(loadPoint.c_str());
    // Set after the loop, so the charge ends without a follow-up even if an attack names the
    // charge as its own action. Charge depends on that end to move on to attacking.
    model.SetNextAction(kArmChargeAction, -1);
}

LoadThrowCycle::LoadThrowCycle(Obj& self, Arm& arm, const LoadThrowRecord& record, EmptyLoadList emptyList)
    : m_self(self), m_arm(arm), m_record(record), m_emptyList(emptyList)
{
}

// A missing body reads as -1, the same as nothing playing, so a charge without a body counts as
// over at the next step.
int LoadThrowCycle::PlayingAction() const
{
    const PhysicBody* body = m_arm.ThrowingBody();
    return body ? body->GetCurrentAction() : -1;
}

int LoadThrowCycle::AnimationFrame() const
{
    const PhysicBody* body = m_arm.ThrowingBody();
    return body ? body->GetNodeAnimFrame() : 0;
}

// Looked up by id on each call, so no pointer to a deleted load is kept. An object of another
// class under that id also gives null.
BossMetalArmLoad* LoadThrowCycle::HeldLoad() const
{
    Obj* load = loadId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(loadId) : nullptr;
    return load && load->IsKindOf(BossMetalArmLoad::StaticClass()) ? static_cast<BossMetalArmLoad*>(load) : nullptr;
}

// The arm is the sender and the load the recipient, with the death event's id as the parameter.
// The same call serves both directions: GE_SUBSCRIBE at the pickup, GE_UNSUBSCRIBE after a throw
// or a death.
void LoadThrowCycle::PostLoadSubscription(int eventId, ObjId load) const
{
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue)
        return;
    GameEvent event;
    event.m_eventId = eventId;
    event.m_recipient = load;
    event.m_sender = m_self.GetId();
    event.m_frameDelay = 1;
    event.m_param1 = tkx::AIParam(ObjId(GE_OBJECT_DIE));
    queue->AddEvent(event);
}

void LoadThrowCycle::SetState(int state)
{
    attackState = state;
    curAttackAction = -1;
    PhysicBody* body = m_arm.ThrowingBody();
    if (state == LOAD_THROW_CHARGING) {
        tkx::LogLine(tkx::LOG_INFO, "Boss is charging");
        if (body)
            body->SetNodeAction(kArmChargeAction, false);
        // Lifts the block set by OnLoadDied, so this charge may take a load again.
        curLoadExploded = false;
    } else if (state == LOAD_THROW_ATTACKING) {
        tkx::LogLine(tkx::LOG_INFO, "Boss is attacking");
        // Without attacks the state is entered with no action: nothing to play or to index.
        if (m_record.attacks.empty())
            return;
        // Scales the random number to an index: with 3 attacks, 0 gives 0 and kRandMax gives 2,
        // since the divisor is one more than the largest draw. The 64-bit product cannot overflow
        // on the way.
        curAttackAction = int32_t(int64_t(m_record.attacks.size()) * tkx::Rand() / (int64_t(tkx::kRandMax) + 1));
        if (body)
            body->SetNodeAction(m_record.attacks[size_t(curAttackAction)].action, false);
    }
}

void LoadThrowCycle::Step(const CVector& target, const CVector& toTarget, const CVector& restDirection,
                          const tkx::Vector<int32_t>& loads, float dt)
{
    if (attackState == LOAD_THROW_CHARGING)
        Charge(restDirection, loads, dt);
    else if (attackState == LOAD_THROW_ATTACKING)
        Attack(target, toTarget, dt);
}

void LoadThrowCycle::Charge(const CVector& restDirection, const tkx::Vector<int32_t>& loads, float dt)
{
    m_arm.TurnArm(restDirection, dt);
    // The frame must be past the mark, not on it: with a mark of 12 the pickup comes at frame 13
    // or later. If nothing could be taken, loadId stays invalid and the next step tries again.
    if (loadId == INVALID_ID && !curLoadExploded && AnimationFrame() > m_record.frameToPickUpLoad)
        PickUpLoad(loads);
    // Asked again after the pickup, so a new load is put onto the load point in the same step that
    // created it.
    if (loadId != INVALID_ID)
        CarryLoad(dt);
    if (PlayingAction() != kArmChargeAction)
        SetState(LOAD_THROW_ATTACKING);
}

void LoadThrowCycle::Attack(const CVector& target, const CVector& toTarget, float dt)
{
    m_arm.TurnArm(toTarget, dt);
    if (loadId != INVALID_ID)
        CarryLoad(dt);
    const auto& attacks = m_record.attacks;
    // CarryLoad may just have dropped a vanished load, hence the second test of loadId. The index
    // is tested too, because it is -1 when no attack was chosen or a saved one did not fit the
    // record.
    if (loadId != INVALID_ID && curAttackAction >= 0 && size_t(curAttackAction) < attacks.size() &&
        AnimationFrame() > attacks[size_t(curAttackAction)].frameToReleaseLoad)
        ThrowLoad(target);
    const int playing = PlayingAction();
    // Without attacks, -1 is no sign of a finished attack, so the arm then stays in this state
    // instead of charging again.
    if (playing == kArmChargeAction || (playing == -1 && !attacks.empty()))
        SetState(LOAD_THROW_CHARGING);
}

void LoadThrowCycle::PickUpLoad(const tkx::Vector<int32_t>& loads)
{
    // A load due with an empty list is skipped: nothing to pick from.
    if (loads.empty()) {
        if (m_emptyList == EmptyLoadList::ReportedWhenDue)
            tkx::Assert(false, "!m_loadProrotypeIds.empty()");
        return;
    }
    if (!theObjects)
        return;
    const int prototypeId = loads[size_t(tkx::RandomBelow(int(loads.size())))];
    // The id is stored first because HeldLoad reads it. The load takes the arm's side through
    // GetBelong.
    loadId = theObjects->CreateNewObject(prototypeId, "", INVALID_ID, m_self.GetBelong());
    BossMetalArmLoad* load = HeldLoad();
    if (!load) {
        loadId = INVALID_ID;
        return;
    }
    PostLoadSubscription(GE_SUBSCRIBE, loadId);
    // Stays deactivated while CarryLoad places it step by step; ThrowLoad activates it again
    // before giving it a velocity.
    load->Deactivate();
    m_arm.OnLoadTaken(*load);
}

void LoadThrowCycle::ThrowLoad(const CVector& target)
{
    if (BossMetalArmLoad* load = HeldLoad()) {
        load->ResetHighlight();
        load->Activate();
        CVector direction = target - load->GetPosition();
        // A target exactly at the load has no direction; the vector then stays zero and so does
        // the throw's velocity. Otherwise an offset of 30 along and 40 up has length 50 and gives
        // a velocity of 30 and 40.
        const float length = direction.Length();
        if (length > 0.0f)
            direction = direction * (1.0f / length);
        load->SetLinearVelocity(direction * kThrowSpeed);
        load->SetCollisionMode(LCM_EXPLODE);
    }
    // Needs loadId, so it comes before the id is cleared. From here on the load's death no longer
    // concerns this cycle.
    PostLoadSubscription(GE_UNSUBSCRIBE, loadId);
    loadId = INVALID_ID;
}

void LoadThrowCycle::CarryLoad(float dt)
{
    BossMetalArmLoad* load = HeldLoad();
    if (!load) {
        loadId = INVALID_ID;
        return;
    }
    const PhysicBody* body = m_arm.ThrowingBody();
    const SgAnimatedModelNode* node = body ? body->GetNode() : nullptr;
    const tkx::AnimatedModelInstance* instance = node ? node->GetInstance() : nullptr;
    CMatrix arm = CMatrix::Identity();
    if (body)
        arm.SetRotationTranslation(body->GetRotation(), body->GetPosition());
    const int loadPoint = m_record.loadPointIndex;
    const CMatrix point = instance && loadPoint >= 0 ? instance->GetNodeTransform(loadPoint) : CMatrix::Identity();
    // The load point is relative to the model, so its transform is applied first and the body's
    // rotation and position after it. Without a load point the load sits at the body's own origin.
    const CMatrix world = CMatrix::Multiply(point, arm);
    const CVector position(world.m41, world.m42, world.m43);
    // Measured from the load's old position, so it must precede SetPosition: 0.5 units in 0.02 s
    // give 25 units a second. A tiny or zero step keeps the last velocity and avoids the division.
    if (dt > kLeastVelocityStep)
        curLoadVelocity = (position - load->GetPosition()) * (1.0f / dt);
    Quaternion rotation;
    rotation.FromMatrix(world);
    load->SetPosition(position);
    load->SetRotation(rotation);
}

// The dead load is the event's sender. The state is left alone: a running attack plays on, but
// with loadId cleared it throws nothing.
void LoadThrowCycle::OnLoadDied(const GameEvent& event)
{
    PostLoadSubscription(GE_UNSUBSCRIBE, event.m_sender);
    ++numExplodedLoads;
    loadId = INVALID_ID;
    curLoadExploded = true;
}

void LoadThrowCycle::LoadRuntime(XmlNode* runtime, const char* className, int first, int last)
{
    ReadIntAttribute(loadId, runtime, "LoadId");
    int state = attackState;
    // Written straight to the field, not through SetState, so loading starts no action and draws
    // no new attack.
    if (ReadIntAttribute(state, runtime, "AttackState")) {
        if (state >= first && state <= last)
            attackState = state;
        else
            tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: %s attack state %d out of range", className, state));
    }
    int action = curAttackAction;
    // An index that does not fit the record's present attacks becomes -1, which Attack treats as
    // nothing to throw with.
    if (ReadIntAttribute(action, runtime, "CurAttackAction"))
        curAttackAction = action >= 0 && size_t(action) < m_record.attacks.size() ? action : -1;
    ReadIntAttribute(numExplodedLoads, runtime, "NumExplodedLoads");
    tkx::cmn::ReadXmlBool(curLoadExploded, runtime, "CurLoadExploded");
}

void LoadThrowCycle::SaveRuntime(XmlNode* runtime) const
{
    runtime->SetAttribute("LoadId", FormatStr("%d", loadId).c_str());
    runtime->SetAttribute("AttackState", FormatStr("%d", attackState).c_str());
    runtime->SetAttribute("CurAttackAction", FormatStr("%d", curAttackAction).c_str());
    runtime->SetAttribute("NumExplodedLoads", FormatStr("%d", numExplodedLoads).c_str());
    runtime->SetAttribute("CurLoadExploded", FormatStr("%d", curLoadExploded ? 1 : 0).c_str());
}

}  // namespace ai
