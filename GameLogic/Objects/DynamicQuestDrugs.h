// The drug quests make a smuggling trade. A town that sells drugs offers a Drugs quest (type 6):
// taking it pays its price (following the player's schwarz), gives the quest item "quest_drugs"
// and makes every other town that buys drugs offer a SellDrugs quest (type 7). Taking one of
// those is the sale: a roll against the success table (GetDrugQuestSucceedingProbabilities) by
// the agreed reward coefficient and the player's charisma. A sale pays the sale price (the
// Drugs quest's price, by the reward perk and the coefficient) and completes both quests; a
// failed one fails both. Either way the other sale offers are forgotten and the item goes.
// Both count as combat quests.
#pragma once
#include "GameLogic/Objects/DynamicQuest.h"

namespace ai {

class DynamicQuestDrugsPrototypeInfo : public SchwarzRewardPrototypeInfo {
public:
    DynamicQuestDrugsPrototypeInfo() : SchwarzRewardPrototypeInfo(true) {}
    Obj* CreateObject() const override;
};

class DynamicQuestSellDrugsPrototypeInfo : public DynamicQuestPrototypeInfo {
public:
    DynamicQuestSellDrugsPrototypeInfo() : DynamicQuestPrototypeInfo(true) {}
    Obj* CreateObject() const override;
};

class DynamicQuestDrugs : public DynamicQuest {
public:
    using DynamicQuest::DynamicQuest;

    // The quest item goes with a settled status and comes with the take.
    void SetStatus(int status) override;
    // The price; the reward perk does not apply.
    int ComputeReward() const override;
    void RecalculateReward() override { SetReward(ComputeReward()); }
    int GetType() const override { return DQT_DRUGS; }
    void OnCreated() override {}

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The base's; the price paid and the buyers' sale offers made.
    void OnTake() override;
};

class DynamicQuestSellDrugs : public DynamicQuest {
public:
    using DynamicQuest::DynamicQuest;

    // The price of the Drugs quest in progress by the reward perk; 0 without one.
    int ComputeReward() const override;
    void RecalculateReward() override { SetReward(ComputeReward()); }
    int GetType() const override { return DQT_SELL_DRUGS; }
    void OnCreated() override {}
    // No time counts for an offer.
    void Update(float, int) override {}
    // Whether the sale succeeds: false with a log line for an empty table or an index outside it.
    bool RollSuccess() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The base's; the roll, then the open drug quests settled by its outcome.
    void OnTake() override;

private:
    void SettleDrugQuests(int outcome);
};

}  // namespace ai
