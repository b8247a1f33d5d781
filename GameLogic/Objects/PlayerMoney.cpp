// Player: money with its notices, the bonuses counted in the level's statistics, and the quest
// items carried.
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/math/MathUtil.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/ContainerServices.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Statistic/IntIntRatioStatistic.h"
#include "GameLogic/Statistic/IntMultStatistic.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"

#include <algorithm>
#include <cstdint>

namespace ai {
namespace {

// The perk condition that follows the money.
constexpr int kPerkConditionMoney = 2;
// AddQuestItem resolves this name to a resource id and accepts a prototype just when its resource
// type is of that kind.
constexpr const char* kQuestItemResource = "QUEST_ITEM";

// Picks the statistic class that CountBonus asks for. The class and the name together form the
// lookup, so an entry's statistic must be of the class its count names.
enum class BonusCount { Mult, Ratio, Int };

struct BonusKind {
    int kind;
    // A pointer to member, so the amount is read from g_GlobalProperties when the bonus is given
    // and the table holds no copy of it.
    int GlobalProperties::*amount;
    const char* statistic;
    BonusCount count;
    // Common and rare finds pay a random share of their amount.
    bool randomShare;
};

using GP = GlobalProperties;
// The kinds have a gap, from 10 to 21, so an entry is found by its kind field and not by its
// index. With a repeated kind the first entry would win.
constexpr BonusKind kBonusKinds[] = {
    {1, &GP::m_bonusEasyEnemy, "EasyEnemyKilled", BonusCount::Mult, false},
    {2, &GP::m_bonusHardEnemy, "HardEnemyKilled", BonusCount::Mult, false},
    {3, &GP::m_bonusMiniBoss, "MiniBossesKilled", BonusCount::Mult, false},
    {4, &GP::m_bonusZombie1, "ZombieKilled", BonusCount::Mult, false},
    {5, &GP::m_bonusZombie2, "DetonatingZombieKilled", BonusCount::Mult, false},
    {6, &GP::m_bonusMushroom, "MushroomsDestroyed", BonusCount::Mult, false},
    {7, &GP::m_bonusBoss, "BossesDestroyed", BonusCount::Mult, false},
    {8, &GP::m_bonusCommon, "UsualItemsPicked", BonusCount::Ratio, true},
    {9, &GP::m_bonusRare, "RareItemsPicked", BonusCount::Ratio, true},
    {10, &GP::m_bonusUnique, "UniqueItemsPicked", BonusCount::Int, false},
    {21, &GP::m_bonusSecretPlace, "SecretPlacesFound", BonusCount::Mult, false},
    {22, &GP::m_bonusMainTask, "MainTaskPerformed", BonusCount::Mult, false},
    {23, &GP::m_bonusCollection, "CollectionCompleted", BonusCount::Mult, false},
    {24, &GP::m_bonusAuxTask, "AuxTaskPerformed", BonusCount::Mult, false},
};

// Returns a pointer into the static table, or null for a kind that has no entry; GiveBonus relies
// on that null to pay nothing.
const BonusKind* FindBonusKind(int kind)
{
    for (const BonusKind& entry : kBonusKinds)
        if (entry.kind == kind)
            return &entry;
    return nullptr;
}

// The statistic of the current level of that prefix, created when missing.
template <class Kind> Kind* LevelStatistic(const char* prefix)
{
    // The level name is appended to the prefix, so each level counts apart. The result can be
    // null, and callers test it before use.
    return g_StatisticManager ? g_StatisticManager->GetStatistic<Kind>(CStr(prefix) + GetContainerServices().levelName)
                              : nullptr;
}

// An amount of 0 still counts one find.
int Counted(int amount)
{
    return amount == 0 ? 1 : amount;
}

// Records one bonus in the statistic of the current level. The amount is what was paid, after the
// random share, and Counted turns 0 into 1.
void CountBonus(const BonusKind& entry, int amount)
{
    switch (entry.count) {
    case BonusCount::Mult:
        if (IntMultStatistic* statistic = LevelStatistic<IntMultStatistic>(entry.statistic))
            statistic->Add(Counted(amount));
        break;
    case BonusCount::Ratio:
        if (IntIntRatioStatistic* statistic = LevelStatistic<IntIntRatioStatistic>(entry.statistic)) {
            // The numerator sums the amounts and the denominator counts the finds: two finds
            // paying 30 and 50 leave 80 over 2.
            statistic->AddNumerator(Counted(amount));
            statistic->AddDenominator(1);
        }
        break;
    case BonusCount::Int:
        if (IntStatistic* statistic = LevelStatistic<IntStatistic>(entry.statistic))
            statistic->Add(Counted(amount));
        break;
    }
}

// Adds to two statistics with the same prefix: one named by the bare prefix and marked global, the
// other carrying the level name.
void AddToBonusTotals(int amount)
{
    if (!g_StatisticManager)
        return;
    if (IntStatistic* total = g_StatisticManager->GetStatistic<IntStatistic>(CStr("BonusTotal"))) {
        // Set on every call, so the total is global before its first amount goes in, even if the
        // lookup has just created it.
        total->SetGlobal(true);
        total->Add(amount);
    }
    if (IntStatistic* level = LevelStatistic<IntStatistic>("BonusTotal"))
        level->Add(amount);
}

}  // namespace

// The new amount is read back through GetMoney, so the money must already be changed when this
// runs; the old amount has to come from the caller.
void Player::OnMoneyChanged(int previous)
{
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_MONEY_CHANGED, GetMoney(), previous);
}

// Gives money for an amount of 0 or more and takes it for a negative one, never more than the
// player has. The change really made, not the amount asked for, goes into the notices of a taking.
void Player::AddMoney(int amount, bool notify)
{
    const int money = GetMoney();
    int change = amount;
    if (amount >= 0) {
        // Counts income alone: money taken in the other branch does not lower it.
        if (IntStatistic* gdp = LevelStatistic<IntStatistic>("GDP"))
            gdp->Add(amount);
        // Added as doubles, because the sum of two large ints could overflow before it is
        // converted.
        m_money.Set(tkx::TruncateToInt(double(money) + double(amount)));
    } else {
        // Negated in 64 bits, since the lowest int has no positive counterpart in 32. With 30 held
        // and an amount of -50, taken is 30, the money becomes 0 and change is -30.
        const int taken = static_cast<int>(std::min<int64_t>(money, -int64_t(amount)));
        m_money.Set(money - taken);
        change = -taken;
    }
    if (notify && tkx::APP0) {
        // The two notices carry a positive number and tell the direction by their code, while
        // AE_MONEY_ADDED carries the signed change.
        if (change > 0)
            tkx::APP0->SendEvent(AE_PLAYER_NOTICE, kNoticeMoneyGiven, change);
        else if (change < 0)
            tkx::APP0->SendEvent(AE_PLAYER_NOTICE, kNoticeMoneyTaken, -change);
        if (change != 0)
            tkx::APP0->SendEvent(AE_MONEY_ADDED, change);
    }
    // Runs after the money is set and whatever notify says, so the perk condition also follows
    // silent changes such as those of GiveBonus.
    m_perks->SetCounter(kPerkConditionMoney, GetMoney());
}

// Looks up the kind, works out the payment, counts it and then pays through AddMoney. The
// statistics come before the early return, so a find that pays nothing is still counted.
void Player::GiveBonus(int kind)
{
    const BonusKind* entry = FindBonusKind(kind);
    // An unknown kind gives a base of 0: the totals grow by 0 and the method returns before any
    // notice or payment.
    const int base = entry ? g_GlobalProperties.*(entry->amount) : 0;
    int amount = base;
    if (entry && entry->randomShare) {
        // The share lies between the configured coefficient and 1. A base of 100 with a share of
        // 0.75 pays 75.
        const float share = tkx::RandomInRange(g_GlobalProperties.m_commonAndRareMinRewardCoeff, 1.0f);
        amount = tkx::TruncateToInt(double(base) * double(share));
    }
    if (entry)
        CountBonus(*entry, amount);
    // The totals take the full base, not the share: in a find worth 100 that pays 75, the find's
    // own statistic grows by 75 and the totals by 100.
    AddToBonusTotals(base);
    if (amount < 1)
        return;
    if (tkx::APP0)
        tkx::APP0->SendEvent(AE_PLAYER_NOTICE, kNoticeBonus, amount, kind);
    // No notice from AddMoney, as the bonus notice has already told the player; the income
    // statistic and the perk counter are still updated.
    AddMoney(amount, false);
}

// Changes a statistic and no money. The count is multiplied by the configured bonus as a double
// and then cut to a whole number.
void Player::AddFastCompletionBonus(int count)
{
    if (IntStatistic* statistic = LevelStatistic<IntStatistic>("FastCompletion"))
        statistic->Add(tkx::TruncateToInt(double(count) * double(g_GlobalProperties.m_bonusCompletionTime)));
}

// Both checks, that the prototype exists and that it is a quest item, come before the list is
// touched, so a refusal leaves it unchanged. A name already carried is added again as a second
// entry.
bool Player::AddQuestItem(const CStr& prototypeName, bool silent)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int id = prototypes ? prototypes->FindPrototypeId(prototypeName) : -1;
    const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(id) : nullptr;
    if (!prototype) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Player::AddQuestItem error - cannot find prototype for prototype ") +
                                         prototypeName);
        return false;
    }
    IResourceTypes* types = GetObjServices().resourceTypes;
    const int questItem = types ? types->GetResourceId(kQuestItemResource) : -1;
    if (!types || !types->IsKindOf(prototype->GetResourceType(), questItem)) {
        // Without the resource types the name stays empty and the error is logged all the same.
        const CStr resource = types ? types->GetResourceName(prototype->GetResourceType()) : CStr();
        tkx::LogLine(tkx::LOG_ERROR, CStr("Player::AddQuestItem error - invalid resource for quest item with prototype ") +
                                         prototypeName + ": " + resource);
        return false;
    }
    m_questItems.push_back(prototypeName);
    // Silent holds back the events, not the item.
    if (!silent && tkx::APP0) {
        tkx::APP0->PostEvent(AE_QUEST_ITEMS_CHANGED);
        tkx::APP0->PostEvent(AE_PLAYER_NOTICE, kNoticeQuestItemAdded, 0, 0, 0, prototypeName);
    }
    return true;
}

// Takes out the first entry of that name; if the item was added twice, one remains and
// IsQuestItemPresent still answers true.
bool Player::RemoveQuestItem(const CStr& prototypeName)
{
    const auto found = std::find(m_questItems.begin(), m_questItems.end(), prototypeName);
    if (found == m_questItems.end()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Player::RemoveQuestItem error - quest item with prototype ") +
                                         prototypeName + " does not exist");
        return false;
    }
    m_questItems.erase(found);
    if (tkx::APP0) {
        tkx::APP0->PostEvent(AE_QUEST_ITEMS_CHANGED);
        tkx::APP0->PostEvent(AE_PLAYER_NOTICE, kNoticeQuestItemRemoved, 0, 0, 0, prototypeName);
    }
    return true;
}

bool Player::IsQuestItemPresent(const CStr& prototypeName) const
{
    return std::find(m_questItems.begin(), m_questItems.end(), prototypeName) != m_questItems.end();
}

}  // namespace ai
