// DynamicQuest: the status machine with its effects on the player and the interface, the time
// limit, the hirer's relation, the build and the runtime XML.
#include "GameLogic/Objects/DynamicQuest.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/DynamicQuestScripts.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Perks/PerkDefinitions.h"
#include "GameLogic/Perks/PerkProps.h"
#include "GameLogic/Utils.h"
#include "platform/Truncate.h"

namespace ai {

tkx::Class DynamicQuest::s_class = {"DynamicQuest", sizeof(DynamicQuest), &CannotCreateDirectly, &Obj::StaticClass,
                                    -1, g_dynamicQuestScriptMethods};

namespace {

// A time limit at or below this is none.
constexpr float kNoTimeLimit = -0.5f;

// Without an application object the event is dropped, so quests can change status with no
// interface running.
void SendToInterface(int type, int first, int second)
{
    if (tkx::APP0)
        tkx::APP0->SendEvent(type, first, second);
}

}  // namespace

bool DynamicQuestPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadIntAttribute(m_minReward, node, "MinReward");
    ReadFloatAttribute(m_timeLimit, node, "TimeLimit");
    return true;
}

// The combat flag is fixed by the constructor of the kind's record, not inherited: it is kept
// aside before the base copy and put back at the end. A parent that is not a quest record passes
// on only the base fields.
void DynamicQuestPrototypeInfo::CopyFrom(const PrototypeInfo& parent)
{
    const bool combatQuest = m_combatQuest;
    PrototypeInfo::CopyFrom(parent);
    if (const auto* quest = dynamic_cast<const DynamicQuestPrototypeInfo*>(&parent)) {
        m_minReward = quest->m_minReward;
        m_timeLimit = quest->m_timeLimit;
    }
    m_combatQuest = combatQuest;
}

bool SchwarzRewardPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!DynamicQuestPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_playerSchwarzPart, node, "PlayerSchwarzPart");
    ReadFloatAttribute(m_timeRewardCoeff, node, "TimeRewardCoeff");
    return true;
}

DynamicQuest* CreateDynamicQuest(int type, ObjId targetId, ObjId hirerId)
{
    IDynamicQuestFactory* quests = GetObjServices().dynamicQuests;
    return quests ? quests->CreateQuest(type, targetId, hirerId) : nullptr;
}

DynamicQuest::DynamicQuest(const DynamicQuestPrototypeInfo* prototype) : Obj(prototype) {}

unsigned DynamicQuest::GetPlayerSchwarz()
{
    const Player* player = Player::GetLocal();
    return player ? unsigned(player->GetSchwarz()) : 0u;
}

float DynamicQuest::GetRewardPerk()
{
    Player* player = Player::GetLocal();
    return player ? player->GetPerks().GetValues().dynamicQuestReward : 1.0f;
}

// The result is truncated after each factor, so the order of the steps matters. With a minimum of
// 100, a share of 250.7, a time factor of 1.5 and a perk of 1.25, the reward goes 250, 375, 468,
// and 468 is then rounded. A share of 80 would start from 100 instead.
int DynamicQuest::ScaleReward(float share, float timeRewardCoeff, bool withPerk) const
{
    const int minReward = GetDynamicQuestPrototype()->GetMinReward();
    const int truncated = platform::TruncateToInt(share);
    int reward = minReward >= truncated ? minReward : truncated;
    // Any limit above -0.5 counts, zero included; the default of -1 does not.
    if (m_timeLimit > kNoTimeLimit)
        reward = platform::TruncateToInt(float(reward) * timeRewardCoeff);
    if (withPerk && Player::GetLocal())
        reward = platform::TruncateToInt(float(reward) * GetRewardPerk());
    return RoundUpTo5(reward);
}

Object* DynamicQuest::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const DynamicQuestPrototypeInfo* DynamicQuest::GetDynamicQuestPrototype() const
{
    return static_cast<const DynamicQuestPrototypeInfo*>(GetPrototypeInfo());
}

void DynamicQuest::SetTarget(ObjId id, const CStr& name)
{
    m_targetObjId = id;
    m_targetName = name;
}

void DynamicQuest::SetHirer(ObjId id, const CStr& name)
{
    m_hirerObjId = id;
    m_hirerName = name;
}

// Only a quest that is not taken or in progress can change, so a second call on a settled quest
// neither pays nor counts again. The new status is stored before the effects run, and the hirer's
// town and the interface are told after them, so they find the change already made.
void DynamicQuest::SetStatus(int status)
{
    const int old = m_status;
    if (status == old || (old != DQS_NOT_TAKEN && old != DQS_PROCESSING))
        return;
    m_status = status;
    tkx::LogLine(tkx::LOG_INFO, CStr("Dynamic quest id ") + CStr(GetId()) + " status changed to " +
                                    GetDynamicQuestStatusName(status));
    ApplyStatusEffects(status, old);
    // The cast gives null when the hirer is gone or is not a town, and the flag update is then
    // skipped.
    if (auto* town = theObjects ? dynamic_cast<Town*>(theObjects->GetEntityByObjId(m_hirerObjId)) : nullptr)
        town->UpdateHasDynamicQuestsFlag();
    SendToInterface(AE_DYNAMIC_QUEST_CHANGED, GetId(), m_hirerObjId);
}

// The player's side of a change is skipped without a local player.
void DynamicQuest::ApplyStatusEffects(int status, int old)
{
    Player* player = Player::GetLocal();
    switch (status) {
    case DQS_PROCESSING:
        OnTake();
        SendToLocalPlayer(GE_DYNAMIC_QUEST_TAKEN);
        break;
    case DQS_COMPLETE:
        // Without a player nothing is paid, counted or notified, yet the status stays COMPLETE and
        // SetStatus still tells the interface of the change.
        if (!player)
            break;
        player->AddMoney(m_reward, m_notifyOnMoney);
        player->GetPerks().IncCounter(PC_DQ_COMPLETE_IN_ROW);
        player->GetPerks().ResetCounter(PC_DQ_FAILED_IN_ROW);
        // Ends the subscription that OnTake made; each settled status does the same when there is
        // a player.
        QueueSubscription(GE_UNSUBSCRIBE, GetId(), player->GetId(), GE_RELATION_CHANGED);
        SendToLocalPlayer(GE_DYNAMIC_QUEST_COMPLETE);
        SendToInterface(AE_UI_NOTIFICATION, m_completeNotifyId, GetId());
        break;
    case DQS_FAILED:
        if (!player)
            break;
        player->GetPerks().ResetCounter(PC_DQ_COMPLETE_IN_ROW);
        player->GetPerks().IncCounter(PC_DQ_FAILED_IN_ROW);
        QueueSubscription(GE_UNSUBSCRIBE, GetId(), player->GetId(), GE_RELATION_CHANGED);
        // The failure event is only for a quest that had been taken; the perk counters above move
        // either way.
        if (old == DQS_PROCESSING)
            SendToLocalPlayer(GE_DYNAMIC_QUEST_FAILED);
        break;
    case DQS_FORGOTTEN:
        if (player)
            QueueSubscription(GE_UNSUBSCRIBE, GetId(), player->GetId(), GE_RELATION_CHANGED);
        // The quest's id is still read below and in SetStatus after this call, so the object has
        // to outlive Remove itself.
        Remove();
        if (old == DQS_PROCESSING)
            SendToLocalPlayer(GE_DYNAMIC_QUEST_FORGOTTEN);
        tkx::LogLine(tkx::LOG_INFO, CStr("Dynamic quest id ") + CStr(GetId()) + " removed");
        break;
    }
}

// The event is queued with the quest as sender and the player as recipient; without a player or a
// queue it is dropped.
void DynamicQuest::SendToLocalPlayer(int eventId) const
{
    const Player* player = Player::GetLocal();
    IGameEventQueue* queue = GetObjServices().events;
    if (!player || !queue)
        return;
    GameEvent event;
    event.m_eventId = eventId;
    event.m_recipient = player->GetId();
    event.m_sender = GetId();
    queue->AddEvent(event);
}

// Reached through SetStatus when the quest becomes PROCESSING. The subscription is what brings
// GE_RELATION_CHANGED to ProcessEvent, so an override that leaves this out would no longer notice
// the hirer turning against the player.
void DynamicQuest::OnTake()
{
    if (theObjects)
        m_takeGameTime = theObjects->GetGameTime();
    if (const Player* player = Player::GetLocal())
        QueueSubscription(GE_SUBSCRIBE, GetId(), player->GetId(), GE_RELATION_CHANGED);
}

// The notification goes out before the status change, so the interface hears of the timeout ahead
// of the general change event.
void DynamicQuest::OnTimeOut()
{
    SendToInterface(AE_UI_NOTIFICATION, m_timeOutNotifyId, GetId());
    SetStatus(DQS_FAILED);
}

void DynamicQuest::OnRelationBroken()
{
    // Tested before SetStatus, which would overwrite the status; only a quest in progress shows
    // the notification.
    if (m_status == DQS_PROCESSING && tkx::APP0)
        tkx::APP0->PostEvent(AE_UI_NOTIFICATION, kQuestRelationBrokenNotification, GetId());
    SetStatus(DQS_FAILED);
}

// Both ways end in Remove, since the FORGOTTEN status removes the quest too; going through the
// status also sends the player the event and ends the subscription.
void DynamicQuest::Abandon()
{
    if (m_status == DQS_PROCESSING)
        SetStatus(DQS_FORGOTTEN);
    else
        Remove();
}

// With a limit of 60, 45 seconds passed give 15 and 61 give 0, so an overdue quest is not mistaken
// for one without a limit, which gives -1.
float DynamicQuest::GetRemainingTime() const
{
    if (m_timeLimit <= kNoTimeLimit)
        return -1.0f;
    const float remaining = m_timeLimit - m_timePassed;
    return remaining < kNoTimeLimit ? 0.0f : remaining;
}

// Time is counted even without a limit. The comparison is strict: a limit of 60 still holds at
// exactly 60 and runs out on the first update beyond it.
void DynamicQuest::Update(float dt, int)
{
    if (m_status != DQS_PROCESSING)
        return;
    m_timePassed += dt;
    if (m_timeLimit > kNoTimeLimit && m_timePassed > m_timeLimit)
        OnTimeOut();
}

bool DynamicQuest::ProcessEvent(const GameEvent& event)
{
    const bool handled = Obj::ProcessEvent(event);
    if (event.m_eventId != GE_RELATION_CHANGED)
        return handled;
    // The event's first parameter is compared with the hirer's belong, so changes that concern
    // other sides leave the quest alone. The hirer is looked up each time by id, and a missing one
    // breaks nothing.
    const Obj* hirer = theObjects ? theObjects->GetEntityByObjId(m_hirerObjId) : nullptr;
    if (hirer && hirer->GetBelong() == event.m_param1.AsInt())
        OnRelationBroken();
    return true;
}

void DynamicQuest::Build()
{
    // Ids from a saved game come back with the runtime XML and must not be overwritten. In other
    // modes they are found from the names, before OnCreated, so that a kind can already use its
    // target and hirer there.
    if (theObjects && theObjects->GetSaveMode() != SAVE_MODE_SAVED_GAME) {
        m_targetObjId = theObjects->GetObjIdByName(m_targetName.c_str());
        m_hirerObjId = theObjects->GetObjIdByName(m_hirerName.c_str());
    }
    OnCreated();
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_DYNAMIC_QUEST_CHANGED, GetId(), m_hirerObjId);
}

// Each attribute name must match the one read in LoadRuntimeFromXml. The times and the coefficient
// are written with three decimals, so a passed time of 12.34567 comes back as 12.346.
void DynamicQuest::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    const ref_ptr<tkx::cmn::XmlNode> takeTime = NewElement(file, "TakeGameTime");
    runtime->AppendChild(takeTime.get());
    m_takeGameTime.SaveToXml(file, takeTime.get());
    runtime->SetAttribute("HirerObjId", CStr(m_hirerObjId).c_str());
    runtime->SetAttribute("TargetObjId", CStr(m_targetObjId).c_str());
    runtime->SetAttribute("RewardCoeff", tkx::FormatFixed(m_rewardCoeff, 3).c_str());
    runtime->SetAttribute("TimePassed", tkx::FormatFixed(m_timePassed, 3).c_str());
    runtime->SetAttribute("TimeLimit", tkx::FormatFixed(m_timeLimit, 3).c_str());
}

void DynamicQuest::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    // An empty node that FirstChild points at the element; if the element is absent, the take time
    // keeps its value.
    const ref_ptr<tkx::cmn::XmlNode> takeTime(file->CreateNode(tkx::cmn::XML_EMPTY));
    if (runtime->FirstChild(takeTime.get(), "TakeGameTime"))
        m_takeGameTime.LoadFromXml(file, takeTime.get());
    ReadIntAttribute(m_hirerObjId, runtime, "HirerObjId");
    ReadIntAttribute(m_targetObjId, runtime, "TargetObjId");
    ReadFloatAttribute(m_rewardCoeff, runtime, "RewardCoeff");
    ReadFloatAttribute(m_timePassed, runtime, "TimePassed");
    ReadFloatAttribute(m_timeLimit, runtime, "TimeLimit");
}

}  // namespace ai
