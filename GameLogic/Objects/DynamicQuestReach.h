// A Reach quest (type 1) sends the player to another town. Its reward follows the distance in
// kilometres and the player's schwarz. Taking it gives the quest item "quest_reach" and puts a
// ReachComplete quest (type 2) into the target town, whose hirer and target are that town;
// taking that one there completes the Reach quest (its reward paid, the item gone) and forgets
// itself. A Reach quest that fails or is forgotten forgets its ReachComplete quest; a target
// town that is ruined or gone forgets the Reach quest.
#pragma once
#include "GameLogic/Objects/DynamicQuest.h"

namespace ai {

class DynamicQuestReachPrototypeInfo : public SchwarzRewardPrototypeInfo {
public:
    DynamicQuestReachPrototypeInfo() : SchwarzRewardPrototypeInfo(false) {}
    Obj* CreateObject() const override;
};

class DynamicQuestReachCompletePrototypeInfo : public DynamicQuestPrototypeInfo {
public:
    DynamicQuestReachCompletePrototypeInfo() : DynamicQuestPrototypeInfo(false) {}
    Obj* CreateObject() const override;
};

class DynamicQuestReach : public DynamicQuest {
public:
    using DynamicQuest::DynamicQuest;

    // The quest item and the ReachComplete quests go with the status, even when the base
    // refuses the change.
    void SetStatus(int status) override;
    int ComputeReward() const override;
    void RecalculateReward() override { SetReward(ComputeReward()); }
    int GetType() const override { return DQT_REACH; }
    void OnCreated() override {}
    // The base's; then a target that is gone or a ruined town forgets the quest.
    void Update(float dt, int updateKind) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The ReachComplete quest in the target town, with a player's vehicle; no take time.
    void OnTake() override;
};

class DynamicQuestReachComplete : public DynamicQuest {
public:
    using DynamicQuest::DynamicQuest;

    int ComputeReward() const override { return 0; }
    int GetType() const override { return DQT_REACH_COMPLETE; }
    void OnCreated() override {}
    ObjId GetParentQuestId() const { return m_parentQuestId; }
    void SetParentQuestId(ObjId id) { m_parentQuestId = id; }

    // The base's, then "ParentQuestId", so that a loaded game still pays the Reach quest.
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The base's; the Reach quest complete, then this one forgotten.
    void OnTake() override;

private:
    ObjId m_parentQuestId = INVALID_ID;
};

}  // namespace ai
