/*
 * Links two quests into one journey. Taking the Reach quest creates a ReachComplete quest that
 * remembers it by id, and taking that second quest sets the first to complete. In the other
 * direction, a Reach quest that fails or is forgotten searches for the quests that carry its id
 * and forgets them. DynamicQuestReach::SetStatus keeps the quest item and these linked quests in
 * step, so status changes have to go through it.
 */
#include "GameLogic/Objects/DynamicQuestReach.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Town.h"

namespace ai {

tkx::Class DynamicQuestReach::s_class = {"DynamicQuestReach", sizeof(DynamicQuestReach), &CannotCreateDirectly,
                                         &DynamicQuest::StaticClass};
tkx::Class DynamicQuestReachComplete::s_class = {"DynamicQuestReachComplete", sizeof(DynamicQuestReachComplete),
                                                 &CannotCreateDirectly, &DynamicQuest::StaticClass};

namespace {

constexpr const char* kReachItem = "quest_reach";
// Turns a distance of 2500 into 2.5 for the reward.
constexpr float kDistanceScale = 0.001f;

Obj* ObjectById(ObjId id)
{
    // A null result is fine for the callers: dynamic_cast of null gives null, which they test.
    return theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
}

}  // namespace

Obj* DynamicQuestReachPrototypeInfo::CreateObject() const
{
    return new DynamicQuestReach(this);
}

Obj* DynamicQuestReachCompletePrototypeInfo::CreateObject() const
{
    return new DynamicQuestReachComplete(this);
}

int DynamicQuestReach::ComputeReward() const
{
    const auto* hirer = dynamic_cast<const PhysicObj*>(ObjectById(GetHirerObjId()));
    const auto* target = dynamic_cast<const PhysicObj*>(ObjectById(GetTargetObjId()));
    // If either end is gone or has no position, the distance counts as 0.
    const float distance = hirer && target ? (hirer->GetPosition() - target->GetPosition()).Length() * kDistanceScale : 0.0f;
    const auto* prototype = static_cast<const SchwarzRewardPrototypeInfo*>(GetDynamicQuestPrototype());
    // With a distance of 2.5, a part of 0.5 and schwarz 1000, the amount passed on is 1250.
    return ScaleReward(distance * (prototype->GetPlayerSchwarzPart() * float(GetPlayerSchwarz())),
                       prototype->GetTimeRewardCoeff(), true);
}

void DynamicQuestReach::SetStatus(int status)
{
    // ReachComplete does not override SetStatus, so this cannot call back into the Reach quest.
    // Completion is left out because the ReachComplete quest forgets itself then.
    if (status == DQS_FAILED || status == DQS_FORGOTTEN)
        for (DynamicQuestReachComplete* complete : ObjectsInOrder<DynamicQuestReachComplete>())
            if (complete->GetParentQuestId() == GetId())
                complete->SetStatus(DQS_FORGOTTEN);
    if (Player* player = Player::GetLocal()) {
        // Relies on the order of the status values: DQS_COMPLETE and everything above it counts as
        // an end and takes the item away.
        if (status >= DQS_COMPLETE)
            player->RemoveQuestItem(CStr(kReachItem));
        else if (status == DQS_PROCESSING)
            player->AddQuestItem(CStr(kReachItem), false);
    }
    DynamicQuest::SetStatus(status);
}

void DynamicQuestReach::OnTake()
{
    Player* player = Player::GetLocal();
    // Without a vehicle no ReachComplete quest is made, and so nothing in the target town can
    // complete this one.
    if (!player || !player->GetVehicle())
        return;
    auto* complete = dynamic_cast<DynamicQuestReachComplete*>(
        CreateDynamicQuest(DQT_REACH_COMPLETE, GetTargetObjId(), GetTargetObjId()));
    if (complete)
        complete->SetParentQuestId(GetId());
}

void DynamicQuestReach::Update(float dt, int updateKind)
{
    DynamicQuest::Update(dt, updateKind);
    const Obj* target = ObjectById(GetTargetObjId());
    const auto* town = dynamic_cast<const Town*>(target);
    // There is no check of the present status, so this repeats on each update while the target is
    // missing or ruined; SetStatus has to bear repeated calls.
    if (!target || (town && town->GetRuined()))
        SetStatus(DQS_FORGOTTEN);
}

void DynamicQuestReachComplete::OnTake()
{
    DynamicQuest::OnTake();
    // The parent may be gone by now; this quest is forgotten either way.
    if (auto* reach = dynamic_cast<DynamicQuestReach*>(ObjectById(m_parentQuestId)))
        reach->SetStatus(DQS_COMPLETE);
    SetStatus(DQS_FORGOTTEN);
}

void DynamicQuestReachComplete::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    DynamicQuest::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("ParentQuestId", CStr(m_parentQuestId).c_str());
}

void DynamicQuestReachComplete::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    DynamicQuest::LoadRuntimeFromXml(file, runtime);
    // Cleared first, so that a save without the attribute leaves no parent rather than an old id.
    m_parentQuestId = INVALID_ID;
    ReadIntAttribute(m_parentQuestId, runtime, "ParentQuestId");
}

}  // namespace ai
