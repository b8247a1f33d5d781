/*
 * Links buying a load of drugs with selling it. Taking a DynamicQuestDrugs charges its price and
 * creates a sale offer for each other buying town; taking one of those offers rolls for success at
 * once and settles the whole group. The two classes hold no pointers to each other: they meet by
 * scanning the live quests for a load with status DQS_PROCESSING. A sale must therefore work out
 * its reward before it settles that load.
 */
#include "GameLogic/Objects/DynamicQuestDrugs.h"

#include "Core/Log.h"
#include "Core/Random.h"
#include "GameLogic/DynamicQuestLists.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Perks/Charisma.h"
#include "GameLogic/Utils.h"
#include "platform/Truncate.h"

namespace ai {

tkx::Class DynamicQuestDrugs::s_class = {"DynamicQuestDrugs", sizeof(DynamicQuestDrugs), &CannotCreateDirectly,
                                         &DynamicQuest::StaticClass};
tkx::Class DynamicQuestSellDrugs::s_class = {"DynamicQuestSellDrugs", sizeof(DynamicQuestSellDrugs),
                                             &CannotCreateDirectly, &DynamicQuest::StaticClass};

namespace {

constexpr const char* kDrugsItem = "quest_drugs";

// Returns the first load being carried in ObjectsInOrder's order, or null when there is none.
DynamicQuestDrugs* DrugsQuestInProgress()
{
    for (DynamicQuestDrugs* quest : ObjectsInOrder<DynamicQuestDrugs>())
        if (quest->GetStatus() == DQS_PROCESSING)
            return quest;
    return nullptr;
}

}  // namespace

Obj* DynamicQuestDrugsPrototypeInfo::CreateObject() const
{
    return new DynamicQuestDrugs(this);
}

Obj* DynamicQuestSellDrugsPrototypeInfo::CreateObject() const
{
    return new DynamicQuestSellDrugs(this);
}

void DynamicQuestDrugs::SetStatus(int status)
{
    if (Player* player = Player::GetLocal()) {
        // The item is added only if absent, so setting DQS_PROCESSING again gives no second one.
        if (status >= DQS_COMPLETE)
            player->RemoveQuestItem(CStr(kDrugsItem));
        else if (status == DQS_PROCESSING && !player->IsQuestItemPresent(CStr(kDrugsItem)))
            player->AddQuestItem(CStr(kDrugsItem), false);
    }
    DynamicQuest::SetStatus(status);
}

// This is a price the player pays, not a gain. Without a live player vehicle to go by, it falls
// back on the prototype's minimum. GetRewardPerk is left to the sale's ComputeReward.
int DynamicQuestDrugs::ComputeReward() const
{
    if (!GetLivePlayerVehicle())
        return RoundUpTo5(GetDynamicQuestPrototype()->GetMinReward());
    if (!Player::GetLocal())
        return 0;
    const auto* prototype = static_cast<const SchwarzRewardPrototypeInfo*>(GetDynamicQuestPrototype());
    return ScaleReward(prototype->GetPlayerSchwarzPart() * float(GetPlayerSchwarz()), prototype->GetTimeRewardCoeff(),
                       false);
}

void DynamicQuestDrugs::OnTake()
{
    DynamicQuest::OnTake();
    Player* player = Player::GetLocal();
    if (!player)
        return;
    // The reward is charged as a negative sum: a price of 300 takes 300 from the player.
    player->AddMoney(-GetReward(), false);
    const Vehicle* vehicle = player->GetVehicle();
    if (!vehicle)
        return;
    for (const Town* town : ObjectsInOrder<Town>())
        if (town->IsBuyingDrugs() && town->GetId() != GetHirerObjId())
            CreateDynamicQuest(DQT_SELL_DRUGS, vehicle->GetId(), town->GetId());
}

int DynamicQuestSellDrugs::ComputeReward() const
{
    const DynamicQuestDrugs* drugs = DrugsQuestInProgress();
    if (!drugs)
        return 0;
    // Builds on what the load cost: a price of 300 with a perk of 1.5 gives 450 before RoundUpTo5.
    int price = drugs->GetReward();
    if (Player::GetLocal())
        price = platform::TruncateToInt(float(price) * GetRewardPerk());
    return RoundUpTo5(price);
}

bool DynamicQuestSellDrugs::RollSuccess() const
{
    const tkx::Vector<int>& table = GetDrugQuestSucceedingProbabilities();
    if (table.empty()) {
        tkx::LogLine(tkx::LOG_INFO, "Additional data for DynamicQuestSellDrugs was not loaded! Quest failed");
        return false;
    }
    Player* player = Player::GetLocal();
    int charisma = player ? player->GetCharisma().GetValue() : 0;
    // Charisma above 0 brings nothing further; only negative values move the index.
    if (charisma > 0)
        charisma = 0;
    // Each charisma step covers three entries, one for each half step of the coefficient from 1 to
    // 2. A coefficient of 1.5 gives 3.1, cut to 3, so index 1 at charisma 0 and 4 at charisma -1.
    // Adding 0.1 keeps a float just under a whole number from being cut one too low.
    const int index = platform::TruncateToInt(2.0f * GetRewardCoeff() + 0.1f) - 2 - 3 * charisma;
    if (index < 0 || index >= int(table.size())) {
        tkx::LogLine(tkx::LOG_INFO, "Invalid index for DynamicQuestSellDrugs! Quest failed");
        return false;
    }
    // The entry is a chance in percent: 30 succeeds on remainders below 30, and 100 always does.
    return tkx::Rand() % 100 < table[index];
}

void DynamicQuestSellDrugs::OnTake()
{
    DynamicQuest::OnTake();
    if (RollSuccess()) {
        // ComputeReward needs the load still in progress with its price intact, so it runs before
        // SettleDrugQuests zeroes and ends that load. A sale worth 450 at a coefficient of 1.5
        // pays 675.
        SetReward(RoundUpTo5(platform::TruncateToInt(float(ComputeReward()) * GetRewardCoeff())));
        SettleDrugQuests(DQS_COMPLETE);
    } else {
        SetReward(0);
        SettleDrugQuests(DQS_FAILED);
    }
}

// The taken sale and the load in progress end by the outcome, the load paying nothing back; the
// other offers are forgotten and offers of loads not taken stay.
void DynamicQuestSellDrugs::SettleDrugQuests(int outcome)
{
    // This sale is skipped because it gets the outcome itself at the end, and offers already
    // settled keep their status.
    for (DynamicQuestSellDrugs* offer : ObjectsInOrder<DynamicQuestSellDrugs>())
        if (offer != this && offer->GetStatus() < DQS_COMPLETE)
            offer->SetStatus(DQS_FORGOTTEN);
    for (DynamicQuestDrugs* drugs : ObjectsInOrder<DynamicQuestDrugs>())
        if (drugs->GetStatus() == DQS_PROCESSING) {
            // Zeroed before the status changes, so that completing the load doesn't hand its price
            // back to the player.
            drugs->SetReward(0);
            drugs->SetStatus(outcome);
        }
    SetStatus(outcome);
}

}  // namespace ai
