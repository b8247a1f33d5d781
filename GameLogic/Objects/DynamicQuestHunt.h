// A Hunt quest (type 5) sends the player against a band of raiders: taking it makes between
// MinNumOfEnemies and MaxNumOfEnemies vehicles (at most twice the zone's drop-out points, at most
// three at one point) of the target infection zone's team prototype, for the local player's
// schwarz, in a team of their own. Each one the player's vehicle kills pays the reward; the quest
// is complete when all are dead or its time runs out (time limit: the prototype's TimeLimit for
// each two enemies). The watch on the enemies outlasts the quest, so kills after its end still pay.
// Saved: "FragsAtStart" and "RemainingEnemies" after the base's runtime attributes.
#pragma once
#include "GameLogic/Objects/DynamicQuest.h"

namespace ai {

class DynamicQuestHuntPrototypeInfo : public DynamicQuestPrototypeInfo {
public:
    DynamicQuestHuntPrototypeInfo() : DynamicQuestPrototypeInfo(true) {}
    // The quest's keys, then "PlayerSchwarzPart", "MinNumOfEnemies" and "MaxNumOfEnemies", each
    // when present.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetPlayerSchwarzPart() const { return m_playerSchwarzPart; }
    int GetMinNumOfEnemies() const { return m_minNumOfEnemies; }
    int GetMaxNumOfEnemies() const { return m_maxNumOfEnemies; }

private:
    float m_playerSchwarzPart = 0.0f;
    int32_t m_minNumOfEnemies = 2;
    int32_t m_maxNumOfEnemies = 5;
};

class DynamicQuestHunt : public DynamicQuest {
public:
    static constexpr int kMostEnemiesAtOnePoint = 3;

    // Money is paid without its notification; the end by the time limit notifies 2.
    explicit DynamicQuestHunt(const DynamicQuestHuntPrototypeInfo* prototype);

    // A quest taken is forgotten and removed, without reward; an untaken one stays.
    void Abandon() override;
    // The reward for each kill.
    int ComputeReward() const override;
    void RecalculateReward() override { SetReward(ComputeReward()); }
    int GetType() const override { return DQT_HUNT; }
    void OnCreated() override {}
    // The base's, then a watched enemy's death.
    bool ProcessEvent(const GameEvent& event) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    int GetRemainingEnemies() const { return m_remainingEnemies; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The base's, then the enemies at the zone and the time limit.
    void OnTake() override;
    // Complete without reward.
    void OnTimeOut() override;

private:
    const DynamicQuestHuntPrototypeInfo* GetHuntPrototype() const;
    int DrawEnemyCount(size_t dropOutPoints) const;
    void OnEnemyDied(ObjId enemy);

    int32_t m_fragsAtStart = 0;
    int32_t m_remainingEnemies = -1;
};

}  // namespace ai
