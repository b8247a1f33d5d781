// A Treasure quest (type 8) sends the player to dig up a treasure near a place of the hirer
// town's list. At its creation the town gets a hidden real treasure location ("_realtreasure",
// at a random point inside the place, of radius TreasureRadius) and a shown one ("_treasure", at
// a random offset of up to MaximumDifference from it), which becomes the quest's target; every
// treasure quest of the town shares the two. While it runs, the player's treasure detector beeps
// towards the real location, and the quest completes in the frame the player's vehicle is inside
// it. Its reward follows the player's schwarz.
#pragma once
#include "GameLogic/Objects/DynamicQuest.h"

namespace ai {

class DynamicQuestTreasurePrototypeInfo : public SchwarzRewardPrototypeInfo {
public:
    DynamicQuestTreasurePrototypeInfo() : SchwarzRewardPrototypeInfo(false) {}
    // The schwarz keys, then "MaximumDifference" and "TreasureRadius", each when present.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetMaximumDifference() const { return m_maximumDifference; }
    float GetTreasureRadius() const { return m_treasureRadius; }

private:
    float m_maximumDifference = 200.0f;
    float m_treasureRadius = 5.0f;
};

class DynamicQuestTreasure : public DynamicQuest, public ITreasureQuest {
public:
    using DynamicQuest::DynamicQuest;

    int ComputeReward() const override;
    void RecalculateReward() override { SetReward(ComputeReward()); }
    int GetType() const override { return DQT_TREASURE; }
    void OnCreated() override {}
    // The real and the shown location made in the hirer town (or found there); the shown one
    // becomes the target. Called once, by the quest manager.
    void PlaceTreasure();
    // In progress, with the player's vehicle inside the real location: complete. True then.
    bool CheckArrival();
    // The base's update, then the arrival.
    void Update(float dt, int updateKind) override;
    // The base's; entering the shown location is handled without effect.
    bool ProcessEvent(const GameEvent& event) override;
    // The base's, then "RealTargetLocationId".
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    ObjId GetRealTargetLocationId() const { return m_realTargetLocationId; }
    // ITreasureQuest: the status, and the real location the detector beeps towards.
    int GetQuestState() const override { return GetStatus(); }
    ObjId GetTargetId() const override { return m_realTargetLocationId; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const DynamicQuestTreasurePrototypeInfo* GetTreasurePrototype() const;

    ObjId m_realTargetLocationId = INVALID_ID;
};

}  // namespace ai
