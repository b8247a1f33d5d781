/*
 * Sets up a search in which the place shown to the player differs from the one that counts.
 * PlaceTreasure needs the target to be the original place and the hirer to be a town; it creates
 * both locations and points the quest at the shown one. After that, Update calls CheckArrival,
 * which measures the player's vehicle against the hidden location in m_realTargetLocationId.
 * Events from the shown location do not complete anything.
 */
#include "GameLogic/Objects/DynamicQuestTreasure.h"

#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"
#include "GameLogic/Utils.h"
#include "platform/Truncate.h"

#include <algorithm>
#include <cmath>

namespace ai {

tkx::Class DynamicQuestTreasure::s_class = {"DynamicQuestTreasure", sizeof(DynamicQuestTreasure),
                                            &CannotCreateDirectly, &DynamicQuest::StaticClass};

namespace {

// Half a degree: the angles of the placement cover half a circle.
constexpr float kAngleStep = 0.008726646f;
// Lower bound for the hidden location's radius, so that a TreasureRadius of 0 or less still leaves
// a spot that can be reached.
constexpr float kSmallestRadius = 0.1f;

// An offset of a random angle and a random length below the limit (0 for a limit of 0).
CVector RandomOffset(float limit)
{
    // The largest angle is 359 half degrees, or 179.5 degrees. The sine is never negative there,
    // so x only grows, while z can go either way.
    const float angle = float(tkx::Rand() % 360) * kAngleStep;
    const int whole = platform::TruncateToInt(limit);
    // A limit of 200 gives lengths from 0 to 199. Limits below 1 are caught first, because a
    // modulo by 0 is undefined.
    const int length = whole > 0 ? tkx::Rand() % whole : 0;
    return CVector(std::sin(angle) * float(length), 0.0f, std::cos(angle) * float(length));
}

}  // namespace

bool DynamicQuestTreasurePrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SchwarzRewardPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_maximumDifference, node, "MaximumDifference");
    ReadFloatAttribute(m_treasureRadius, node, "TreasureRadius");
    return true;
}

Obj* DynamicQuestTreasurePrototypeInfo::CreateObject() const
{
    return new DynamicQuestTreasure(this);
}

const DynamicQuestTreasurePrototypeInfo* DynamicQuestTreasure::GetTreasurePrototype() const
{
    return static_cast<const DynamicQuestTreasurePrototypeInfo*>(GetPrototypeInfo());
}

int DynamicQuestTreasure::ComputeReward() const
{
    // Without a live vehicle the reward is the rounded minimum, with no schwarz share or time
    // coefficient.
    if (!GetLivePlayerVehicle())
        return RoundUpTo5(GetDynamicQuestPrototype()->GetMinReward());
    if (!Player::GetLocal())
        return 0;
    const DynamicQuestTreasurePrototypeInfo* prototype = GetTreasurePrototype();
    return ScaleReward(float(GetPlayerSchwarz()) * prototype->GetPlayerSchwarzPart(), prototype->GetTimeRewardCoeff(),
                       true);
}

// Replaces the target it starts from, so a second call would take the shown location for the
// original place and move the search.
void DynamicQuestTreasure::PlaceTreasure()
{
    Obj* target = theObjects ? theObjects->GetEntityByObjId(GetTargetObjId()) : nullptr;
    const auto* place = dynamic_cast<const Location*>(target);
    if (!place) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: invalid target type for treasure quest!");
        return;
    }
    CVector real = place->GetPosition() + RandomOffset(place->GetRadius());
    // Just x and z are kept from the random point; the ground gives the height.
    real = PlaceOnGround(real.x, real.z, false);
    auto* town = dynamic_cast<Town*>(theObjects->GetEntityByObjId(GetHirerObjId()));
    if (!town) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: invalid hirer type for treasure quest!");
        return;
    }
    town->AddLocation(LK_REAL_TREASURE, "_realtreasure", real);
    // The offset starts from the real point and not from the place's centre, so MaximumDifference
    // bounds the error of the hint itself.
    town->AddLocation(LK_TREASURE, "_treasure", real + RandomOffset(GetTreasurePrototype()->GetMaximumDifference()));
    // Read back from the town instead of using the points above, because the town may already hold
    // these two locations from an earlier treasure quest.
    const Location* shown = town->GetLocation(LK_TREASURE);
    if (!shown) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: can't get new target for treasure quest!");
        return;
    }
    SetTarget(shown->GetId(), shown->GetName());
    Location* hidden = town->GetLocation(LK_REAL_TREASURE);
    if (!hidden) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: can't get real target for treasure quest!");
        return;
    }
    // From here on, CheckArrival and the detector can find the real spot.
    m_realTargetLocationId = hidden->GetId();
    hidden->SetRadius(std::max(GetTreasurePrototype()->GetTreasureRadius(), kSmallestRadius));
}

// Completes the quest at most once: after the change of status the first check turns further calls
// away.
bool DynamicQuestTreasure::CheckArrival()
{
    if (GetStatus() != DQS_PROCESSING)
        return false;
    const auto* hidden = theObjects ? dynamic_cast<const Location*>(theObjects->GetEntityByObjId(m_realTargetLocationId))
                                    : nullptr;
    if (!hidden) {
        tkx::LogLine(tkx::LOG_INFO, "Error! DQ Treasure: target is not valid or is not location");
        return false;
    }
    const Player* player = Player::GetLocal();
    const Vehicle* vehicle = player ? player->GetVehicle() : nullptr;
    // The distance includes height, and the edge counts as inside: with a radius of 5, exactly 5
    // is an arrival.
    if (!vehicle || (vehicle->GetPosition() - hidden->GetPosition()).Length() > hidden->GetRadius())
        return false;
    // The target is still the shown location, so this ends the watch on that one and not on the
    // hidden one.
    QueueSubscription(GE_UNSUBSCRIBE, GetId(), GetTargetObjId(), GE_OBJECT_ENTERS_LOCATION);
    SetStatus(DQS_COMPLETE);
    return true;
}

void DynamicQuestTreasure::Update(float dt, int updateKind)
{
    // The base runs first and may change the status, which CheckArrival then reads.
    DynamicQuest::Update(dt, updateKind);
    CheckArrival();
}

bool DynamicQuestTreasure::ProcessEvent(const GameEvent& event)
{
    const bool handled = DynamicQuest::ProcessEvent(event);
    // Entering the shown location is reported as handled even if the base ignores it.
    return event.m_eventId == GE_OBJECT_ENTERS_LOCATION || handled;
}

void DynamicQuestTreasure::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    DynamicQuest::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("RealTargetLocationId", CStr(m_realTargetLocationId).c_str());
}

void DynamicQuestTreasure::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    DynamicQuest::LoadRuntimeFromXml(file, runtime);
    // The target saved by the base is just the shown location. Without this id, a loaded quest
    // could not recognise the arrival.
    ReadIntAttribute(m_realTargetLocationId, runtime, "RealTargetLocationId");
}

}  // namespace ai
