// DynamicQuest's properties: the names of the target and the hirer, the status by its name and
// the reward, and Belong, which a quest never saves.
#include "Core/AIParam.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/DynamicQuest.h"

namespace ai {

namespace {

// The ids link the registration to the switches below and must agree in both. kBelongId has no
// case there, so its value is read and written by Obj.
constexpr int kBelongId = 0;
constexpr int kTargetNameId = 69;
constexpr int kHirerNameId = 70;
constexpr int kStatusId = 71;
constexpr int kRewardId = 72;

PropertyRegistry& DynamicQuestPropertyRegistry()
{
    // Built on first use, so it exists whenever RegisterProperties or a lookup first needs it,
    // with Obj's registry as its parent.
    static PropertyRegistry registry(&Obj::GetObjPropertyRegistry());
    return registry;
}

}  // namespace

void DynamicQuest::RegisterProperties()
{
    PropertyRegistry& registry = DynamicQuestPropertyRegistry();
    // Registered here to give it a kind of its own: GetPropertyType asks this registry first and
    // so answers PK_NEVER_SAVED for id 0.
    registry.Register("Belong", kBelongId, PK_NEVER_SAVED);
    registry.Register("targetName", kTargetNameId, PK_SAVED_WHEN_CHANGED);
    registry.Register("hirerName", kHirerNameId, PK_SAVED_WHEN_CHANGED);
    registry.Register("status", kStatusId, PK_SAVED_WHEN_CHANGED);
    registry.Register("reward", kRewardId, PK_SAVED_WHEN_CHANGED);
}

int DynamicQuest::GetPropertyType(int id) const
{
    int kind = PK_SAVED_WHEN_CHANGED;
    // The condition is evaluated before the result is chosen, so kind is already filled when it is
    // returned.
    return DynamicQuestPropertyRegistry().FindKind(id, kind) ? kind : Obj::GetPropertyType(id);
}

void DynamicQuest::GetPropertyNames(tkx::Set<CStr>& names) const
{
    // Own names and Obj's go into one set, so a name registered in both appears once.
    DynamicQuestPropertyRegistry().AddNames(names);
    Obj::GetPropertyNames(names);
}

void DynamicQuest::GetPropertyIds(tkx::Set<int>& ids) const
{
    DynamicQuestPropertyRegistry().AddIds(ids);
    Obj::GetPropertyIds(ids);
}

int DynamicQuest::GetPropertyId(const char* name) const
{
    const int id = DynamicQuestPropertyRegistry().FindId(name);
    // -1 is the registry's mark for an unknown name, so no property here may use it as its id.
    return id != -1 ? id : Obj::GetPropertyId(name);
}

CStr DynamicQuest::GetPropertyName(int id) const
{
    CStr name;
    return DynamicQuestPropertyRegistry().FindName(id, name) ? name : Obj::GetPropertyName(id);
}

// Writes the fields directly and not through SetStatus or SetReward. Restoring a status this way
// therefore does not take the quest again, hand out quest items or touch linked quests.
bool DynamicQuest::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case kTargetNameId:
        m_targetName = value.ToString();
        return true;
    case kHirerNameId:
        m_hirerName = value.ToString();
        return true;
    case kStatusId:
        m_status = GetDynamicQuestStatusByName(value.ToString());
        return true;
    case kRewardId:
        m_reward = value.AsInt();
        return true;
    default:
        return Obj::SetPropertyById(id, value);
    }
}

bool DynamicQuest::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case kTargetNameId:
        value.SetString(m_targetName);
        return true;
    case kHirerNameId:
        value.SetString(m_hirerName);
        return true;
    case kStatusId:
        // The status leaves as its name, the form that SetPropertyById turns back into a number.
        value.SetString(GetDynamicQuestStatusName(m_status));
        return true;
    case kRewardId:
        value.SetId(m_reward);
        return true;
    default:
        return Obj::GetPropertyByIndex(id, value);
    }
}

// Gives the values of an untaken quest without names or reward, in the same form as
// GetPropertyByIndex, so the two can be compared. A new property needs a case in all three
// switches.
bool DynamicQuest::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case kTargetNameId:
    case kHirerNameId:
        value.SetString(CStr());
        return true;
    case kStatusId:
        value.SetString(GetDynamicQuestStatusName(DQS_NOT_TAKEN));
        return true;
    case kRewardId:
        value.SetId(0);
        return true;
    default:
        return Obj::GetDefaultPropertyByIndex(id, value);
    }
}

}  // namespace ai
