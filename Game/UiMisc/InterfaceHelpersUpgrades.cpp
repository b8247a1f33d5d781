// Interface helpers: the upgrades' names and weapon icons, and the animation actions of model
// views.
#include "Game/UiMisc/InterfaceHelpers.h"

#include "Core/Random.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelRecords.h"
#include "Game/Natives/NativeTargets.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/UpgradeManager.h"
#include "GameLogic/Objects/UpgradeManagerPrototypeInfo.h"

#include <algorithm>
#include <iterator>

namespace {

// Indexed directly by upgrade type, so the order of the names must follow the values of the types.
const char* const kUpgradeTypeNames[] = {
    "Upgrade_Health",  "Upgrade_Speed",   "Upgrade_Thorns",    "Upgrade_Mines",      "Upgrade_Jumper",
    "Upgrade_Nitro",   "Upgrade_BaseGun", "Upgrade_RocketGun", "Upgrade_FireThower", "Upgrade_ZenithGun",
};
// The thorns of the third level have an icon of their own.
const char* const kThornsLevel3Icon = "pilaKq3";
constexpr int kTopLevel = 3;

// The two sets share no action, so ChainNextAction can tell from the playing action alone which
// set to stay in.
constexpr int kFirstActions[] = {10, 11, 8, 9};
constexpr int kSecondActions[] = {0, 1, 2};
// Frames before the end of an animation from which its next action may be chosen.
constexpr int kNearEndFrames = 2;

// Null when there is no local player or when either object is of another class.
const ai::UpgradeManager* LocalUpgrades()
{
    const auto* player = dynamic_cast<const ai::Player*>(GetLocalPlayer());
    return player ? dynamic_cast<const ai::UpgradeManager*>(player->GetUpgradeManager()) : nullptr;
}

template <size_t N> bool InList(const int (&list)[N], int action)
{
    return std::find(std::begin(list), std::end(list), action) != std::end(list);
}

template <size_t N> int PickFrom(const int (&list)[N])
{
    // The conversion to an unsigned type comes before the remainder, which keeps the index within
    // 0 to N - 1 whatever the sign of the random number.
    return list[size_t(tkx::Rand()) % N];
}

}  // namespace

const char* GetUpgradeTypeName(int type)
{
    // The table has ten names, so types 0 to 9 give a name and anything else the empty string.
    return type >= 0 && type < int(std::size(kUpgradeTypeNames)) ? kUpgradeTypeNames[type] : "";
}

// Names exist from UPGRADE_THORNS upwards and for levels 1 to 3. Outside these ranges, or without
// the local player's upgrade prototype, the result is an empty string and not null, so it can go
// straight into a CStr.
const char* GetUpgradeWeaponName(int level, int type)
{
    const ai::UpgradeManager* upgrades = LocalUpgrades();
    const auto* prototype =
        upgrades ? dynamic_cast<const ai::UpgradeManagerPrototypeInfo*>(upgrades->GetPrototypeInfo()) : nullptr;
    if (!prototype || type < ai::UPGRADE_THORNS || type >= ai::kUpgradeKindCount || level < 1 || level > kTopLevel)
        return "";
    const ai::UpgradeParts& parts = prototype->GetParts(type);
    // The thorns have two looks: the first level's and the one of the levels above it.
    if (type == ai::UPGRADE_THORNS)
        return level == 1 ? parts.base.c_str() : parts.extra.c_str();
    // Levels count from 1 and the array from 0: level 2 reads index 1, the extra part.
    const CStr* const byLevel[] = {&parts.base, &parts.extra, &parts.superior};
    return byLevel[level - 1]->c_str();
}

// The icon is written to the caller's variable and returned as a reference to that same variable,
// which must outlive the use of the result. It is set to -1 first, so that is what stays when
// there are no upgrades.
int& GetUpgradeWeaponIcon(int type, int& icon)
{
    icon = -1;
    const ai::UpgradeManager* upgrades = LocalUpgrades();
    if (!upgrades)
        return icon;
    // An upgrade at level 0 shows the icon of level 1, since GetUpgradeWeaponName has no name for
    // level 0.
    const int level = std::max(1, upgrades->GetLevel(type));
    // For the thorns GetUpgradeWeaponName gives levels 2 and 3 the same name, so the top level's
    // icon has to be chosen here.
    const char* name = type == ai::UPGRADE_THORNS && level == kTopLevel ? kThornsLevel3Icon
                                                                         : GetUpgradeWeaponName(level, type);
    icon = GetIconByName(CStr(name), 0);
    return icon;
}

// The model serves only as a null check; the action is drawn from the first set without asking
// whether the model has it.
int PickRandomAction(const tkx::AnimatedModel* model)
{
    return model ? PickFrom(kFirstActions) : kNoAction;
}

bool IsActionOfFirstSet(int action)
{
    return InList(kFirstActions, action);
}

bool IsActionOfSecondSet(int action)
{
    return InList(kSecondActions, action);
}

int GetCurrentAction(const tkx::AnimatedModelInstance& instance)
{
    const tkx::ModelAnimation* animation = instance.PlayingAnimation();
    return animation ? animation->actionId : kNoAction;
}

bool IsActionNearEnd(const tkx::AnimatedModelInstance& instance)
{
    const tkx::ModelAnimation* animation = instance.PlayingAnimation();
    // Frames count from 0, so the last of 30 is 29 and the test holds from frame 27 on. An
    // animation of three frames or fewer is near its end from frame 0.
    return animation && instance.m_Frame >= animation->frameCount - 1 - kNearEndFrames;
}

// Does nothing until the playing animation is near its end, so it can be called repeatedly while
// the animation runs.
void ChainNextAction(const tkx::AnimatedModelInstance& instance, tkx::AnimatedModel& model, int mode)
{
    const int current = GetCurrentAction(instance);
    if (current == kNoAction || !IsActionNearEnd(instance))
        return;
    // Stays kNoAction for a mode that is none of the three, and is then passed to the model as it
    // is.
    int next = kNoAction;
    if (mode == kChainSameSet) {
        // In this mode an action outside both sets is left alone: the return skips SetNextAction.
        if (IsActionOfFirstSet(current))
            next = PickFrom(kFirstActions);
        else if (IsActionOfSecondSet(current))
            next = PickFrom(kSecondActions);
        else
            return;
    } else if (mode == kChainFirstSet) {
        next = PickFrom(kFirstActions);
    } else if (mode == kChainSecondSet) {
        next = PickFrom(kSecondActions);
    }
    // The next action is registered against the current one, which is why current must be a real
    // action by this point.
    model.SetNextAction(current, next);
}
