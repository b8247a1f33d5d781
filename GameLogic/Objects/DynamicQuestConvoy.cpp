/*
 * Runs the escort quest from take to settlement. OnTake has the hirer town spawn a caravan, keeps
 * the ids of the caravan and its goal, and subscribes to their events. From then on Update drives
 * FollowPlayer, which starts or halts the caravan by the distance to the player's vehicle and
 * times how long the player is too far away, while ProcessEvent hears of arrival and loss. Both
 * routes end in SetStatus, which drops the subscriptions and clears the ids before the base gets
 * the new status. Caravan and location are held as ids and looked up at each use.
 */
#include "GameLogic/Objects/DynamicQuestConvoy.h"

#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/RadioManager.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Utils.h"
#include "platform/Truncate.h"

namespace ai {

tkx::Class DynamicQuestConvoy::s_class = {"DynamicQuestConvoy", sizeof(DynamicQuestConvoy), &CannotCreateDirectly,
                                          &DynamicQuest::StaticClass};

namespace {

// Turns world units into the kilometres that the reward is paid by, so 2000 units count as 2.
constexpr float kConvoyKilometres = 0.001f;
// A too-far time below this counts as not started, which is how FollowPlayer tells a fresh
// crossing from one already being timed.
constexpr float kConvoyNoTimeYet = 0.001f;

// Gives null for INVALID_ID and before the object container exists. A dynamic_cast of null is null
// again, so callers can cast the result at once and test only the outcome.
Obj* ConvoyObject(ObjId id)
{
    return theObjects && id != INVALID_ID ? theObjects->GetEntityByObjId(id) : nullptr;
}

}  // namespace

bool DynamicQuestConvoyPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    // The base reads its own keys first, and its failure rejects the whole prototype. A key
    // missing below is no failure: the member keeps its default.
    if (!DynamicQuestPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_playerSchwarzPart, node, "PlayerSchwarzPart");
    ReadFloatAttribute(m_stopDistFromPlayer, node, "StopDistFromPlayer");
    ReadFloatAttribute(m_criticalDistFromPlayer, node, "CriticalDistFromPlayer");
    ReadFloatAttribute(m_criticalTime, node, "CriticalTime");
    ReadIntAttribute(m_soundOnPlayerTooFarId, node, "SoundOnPlayerTooFarId");
    ReadIntAttribute(m_soundOnQuestFailed, node, "SoundOnQuestFailed");
    return true;
}

Obj* DynamicQuestConvoyPrototypeInfo::CreateObject() const
{
    return new DynamicQuestConvoy(this);
}

const DynamicQuestConvoyPrototypeInfo& DynamicQuestConvoy::Prototype() const
{
    // The unchecked cast holds because CreateObject hands the quest a
    // DynamicQuestConvoyPrototypeInfo. A quest built on another kind of prototype would break it.
    return *static_cast<const DynamicQuestConvoyPrototypeInfo*>(GetPrototypeInfo());
}

// Pays the larger of the prototype's minimum and a share that grows with distance and schwarz,
// then applies the perk. With 2000 units between the two ends, a part of 0.25 and a schwarz of
// 1000, the share is 2 * 250 = 500; against a minimum of 300 it wins, and a perk of 1.5 makes it
// 750 before RoundUpTo5.
int DynamicQuestConvoy::ComputeReward() const
{
    const auto* hirer = dynamic_cast<const PhysicObj*>(ConvoyObject(GetHirerObjId()));
    const auto* target = dynamic_cast<const PhysicObj*>(ConvoyObject(GetTargetObjId()));
    // If either end is gone or has no position, the distance is 0, so the share is 0 and the
    // minimum decides.
    const float distance =
        hirer && target ? (hirer->GetPosition() - target->GetPosition()).Length() * kConvoyKilometres : 0.0f;
    const int share =
        platform::TruncateToInt(distance * (Prototype().GetPlayerSchwarzPart() * float(GetPlayerSchwarz())));
    const int minReward = GetDynamicQuestPrototype()->GetMinReward();
    int reward = minReward >= share ? minReward : share;
    if (Player::GetLocal())
        reward = platform::TruncateToInt(float(reward) * GetRewardPerk());
    return RoundUpTo5(reward);
}

// A town is tried first because the caravan heads for the town's LK_CARAVAN place, not for the
// town object itself.
Location* DynamicQuestConvoy::TargetLocation() const
{
    Obj* target = ConvoyObject(GetTargetObjId());
    if (auto* town = dynamic_cast<Town*>(target))
        return town->GetLocation(LK_CARAVAN);
    return dynamic_cast<Location*>(target);
}

// A dead caravan counts as none even while its object can still be found, so the callers need just
// one null test.
Team* DynamicQuestConvoy::Caravan() const
{
    Obj* caravan = ConvoyObject(m_caravanId);
    return caravan && caravan->IsAlive() ? dynamic_cast<Team*>(caravan) : nullptr;
}

void DynamicQuestConvoy::OnTake()
{
    // Each error below returns after this call and leaves m_caravanId unset. FollowPlayer then
    // finds no caravan and does nothing.
    DynamicQuest::OnTake();
    auto* town = dynamic_cast<Town*>(ConvoyObject(GetHirerObjId()));
    if (!town) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: NULL town in OnTake for " + Describe());
        return;
    }
    const Obj* target = ConvoyObject(GetTargetObjId());
    // Tested apart from TargetLocation so that the log can tell a target of the wrong kind from a
    // town that yields no caravan place.
    if (!dynamic_cast<const Location*>(target) && !dynamic_cast<const Town*>(target)) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: invalid target for " + Describe());
        tkx::LogLine(tkx::LOG_INFO, target ? "Target: " + target->Describe() : CStr("Target is NULL"));
        return;
    }
    Location* location = TargetLocation();
    if (!location) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: targetLocation is NULL for " + Describe());
        return;
    }
    const Team* caravan = town->SpawnConvoyCaravan(location);
    if (!caravan) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: caravan was not spawned for " + Describe());
        return;
    }
    // The ids are stored before subscribing because SetStatus needs these same two to undo the
    // subscriptions. An event added here needs its counterpart there.
    m_caravanId = caravan->GetId();
    m_locationId = location->GetId();
    QueueSubscription(GE_SUBSCRIBE, GetId(), m_caravanId, GE_TARGET_REACHED);
    QueueSubscription(GE_SUBSCRIBE, GetId(), m_caravanId, GE_OBJECT_DIE);
    QueueSubscription(GE_SUBSCRIBE, GetId(), m_locationId, GE_OBJECT_ENTERS_LOCATION);
}

void DynamicQuestConvoy::Update(float dt, int updateKind)
{
    DynamicQuest::Update(dt, updateKind);
    if (GetStatus() == DQS_PROCESSING)
        FollowPlayer(dt);
}

// Two distances split the player's position into three bands. With the defaults, below 50 the
// caravan drives; from 50 to 200 it waits and the clock is at 0; beyond 200 it waits and the clock
// runs until 30 seconds forget the quest.
void DynamicQuestConvoy::FollowPlayer(float dt)
{
    const Team* caravan = Caravan();
    const Player* player = Player::GetLocal();
    const Vehicle* vehicle = player ? player->GetVehicle() : nullptr;
    if (!caravan || !vehicle)
        return;
    const float distance = caravan->GetDistToPhysicObj(vehicle);
    SetCaravanMoving(distance < Prototype().GetStopDistFromPlayer());
    // Coming back within the critical distance clears the clock completely, so separate absences
    // don't add up. Written as a negated test, it also treats a distance that can't be compared
    // (NaN) as near.
    if (!(distance > Prototype().GetCriticalDistFromPlayer())) {
        m_timePlayerIsTooFar = 0.0f;
        return;
    }
    // Tested before dt is added, so the sample plays as the clock starts and not on each later
    // update. After a reset the next crossing plays it again.
    if (m_timePlayerIsTooFar < kConvoyNoTimeYet)
        PlayRadio(Prototype().GetSoundOnQuestFailed());
    m_timePlayerIsTooFar += dt;
    if (m_timePlayerIsTooFar >= Prototype().GetCriticalTime()) {
        SetStatus(DQS_FORGOTTEN);
        // Must come after SetStatus, which reads this id to drop the caravan's subscriptions.
        m_caravanId = INVALID_ID;
        if (tkx::APP0)
            tkx::APP0->PostEvent(AE_UI_NOTIFICATION, kConvoyLostNotification, GetId());
    }
}

void DynamicQuestConvoy::SetCaravanMoving(bool moving)
{
    // FollowPlayer calls this on each update, so only a change may pass. Otherwise the path would
    // be set anew and the radio sample restarted every time.
    if (moving == m_caravanMoving)
        return;
    m_caravanMoving = moving;
    Team* caravan = Caravan();
    if (!caravan || !TargetLocation())
        return;
    if (moving) {
        caravan->SetExternalPathByName(m_pathName);
        return;
    }
    PlayRadio(Prototype().GetSoundOnPlayerTooFarId());
    caravan->Stop();
}

// A sample of -1 is none.
void DynamicQuestConvoy::PlayRadio(int sample) const
{
    const Player* player = Player::GetLocal();
    auto* radio = player ? dynamic_cast<RadioManager*>(ConvoyObject(player->GetRadioManagerId())) : nullptr;
    if (radio && sample != -1)
        radio->PlaySample(sample);
}

bool DynamicQuestConvoy::ProcessEvent(const GameEvent& event)
{
    // The base sees each event first, and its answer is returned for whatever the convoy doesn't
    // handle itself.
    const bool handled = DynamicQuest::ProcessEvent(event);
    switch (event.m_eventId) {
    case GE_OBJECT_ENTERS_LOCATION: OnObjectEntersLocation(event); return true;
    case GE_OBJECT_DIE:
        // The second test matters once the id is cleared: an event whose sender is INVALID_ID
        // would otherwise match and settle the quest again.
        if (event.m_sender != m_caravanId || m_caravanId == INVALID_ID)
            return handled;
        // The status has to be read before SetStatus changes it, so that only a quest still
        // running reports the loss.
        if (GetStatus() == DQS_PROCESSING && tkx::APP0)
            tkx::APP0->PostEvent(AE_UI_NOTIFICATION, kConvoyLostNotification, GetId());
        SetStatus(DQS_FORGOTTEN);
        return true;
    case GE_TARGET_REACHED:
        if (event.m_sender != m_caravanId || m_caravanId == INVALID_ID)
            return handled;
        SetStatus(DQS_COMPLETE);
        return true;
    default: return handled;
    }
}

void DynamicQuestConvoy::OnObjectEntersLocation(const GameEvent& event)
{
    Team* caravan = Caravan();
    // The first event parameter carries the id of the object that entered. It counts when its
    // parent is the caravan team, so one vehicle arriving is enough and other traffic is ignored.
    const Obj* entering = ConvoyObject(event.m_param1.AsInt());
    if (!caravan || !entering || entering->GetParentId() != caravan->GetId())
        return;
    caravan->Stop();
    caravan->SendEvent(GE_TARGET_REACHED, 0.0f, tkx::AIParam(), tkx::AIParam());
    SetStatus(DQS_COMPLETE);
}

// Unsubscribing needs the ids, so they are cleared only afterwards. A second settling call then
// finds both INVALID_ID and unsubscribes nothing.
void DynamicQuestConvoy::SetStatus(int status)
{
    if (status >= DQS_COMPLETE) {
        if (m_caravanId != INVALID_ID) {
            QueueSubscription(GE_UNSUBSCRIBE, GetId(), m_caravanId, GE_TARGET_REACHED);
            QueueSubscription(GE_UNSUBSCRIBE, GetId(), m_caravanId, GE_OBJECT_DIE);
        }
        if (m_locationId != INVALID_ID)
            QueueSubscription(GE_UNSUBSCRIBE, GetId(), m_locationId, GE_OBJECT_ENTERS_LOCATION);
        m_caravanId = INVALID_ID;
        m_locationId = INVALID_ID;
    }
    DynamicQuest::SetStatus(status);
}

void DynamicQuestConvoy::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    DynamicQuest::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("CaravanId", CStr(int(m_caravanId)).c_str());
    runtime->SetAttribute("LocationId", CStr(int(m_locationId)).c_str());
    runtime->SetAttribute("TimePlayerIsTooFar", tkx::FormatFixed(m_timePlayerIsTooFar, 3).c_str());
    // The flag is saved with the rest because SetCaravanMoving acts on changes only: after a load
    // it must match what the caravan was last told.
    runtime->SetAttribute("CaravanMoving", m_caravanMoving ? "1" : "0");
    runtime->SetAttribute("PathName", m_pathName.c_str());
}

void DynamicQuestConvoy::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    DynamicQuest::LoadRuntimeFromXml(file, runtime);
    ReadIntAttribute(m_caravanId, runtime, "CaravanId");
    ReadIntAttribute(m_locationId, runtime, "LocationId");
    ReadFloatAttribute(m_timePlayerIsTooFar, runtime, "TimePlayerIsTooFar");
    tkx::cmn::ReadXmlBool(m_caravanMoving, runtime, "CaravanMoving");
    tkx::cmn::ReadXmlString(m_pathName, runtime, "PathName");
}

}  // namespace ai
