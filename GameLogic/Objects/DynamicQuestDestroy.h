// A Destroy quest (type 0) sends the player after one wanted vehicle: taking it makes a vehicle of
// the target infection zone's team prototype, named from the level's list of target names, with
// a team of its own at a random drop-out point of the zone; it becomes the quest's target. The
// reward follows the worth of a candidate made (and removed again) when the quest is created.
// Destroying the target completes the quest; when someone else destroyed it the reward shrinks by
// PartForCompleteByOther and the radio plays SoundOnCompleteId. While it runs the local player
// carries the quest item "quest_wanted". The quest is forgotten once its hirer is dead, removed
// or stored, or its target is gone. Saved: "TargetLocationId" after the base's attributes.
#pragma once
#include "GameLogic/Objects/DynamicQuest.h"

namespace ai {

class DynamicQuestDestroyPrototypeInfo : public DynamicQuestPrototypeInfo {
public:
    DynamicQuestDestroyPrototypeInfo() : DynamicQuestPrototypeInfo(true) {}
    // The quest's keys, then "TargetSchwarzPart", "PartForCompleteByOther" and
    // "SoundOnCompleteId", each when present.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetTargetSchwarzPart() const { return m_targetSchwarzPart; }
    float GetPartForCompleteByOther() const { return m_partForCompleteByOther; }
    int GetSoundOnCompleteId() const { return m_soundOnCompleteId; }

private:
    float m_targetSchwarzPart = 0.0f;
    float m_partForCompleteByOther = 1.0f;
    int32_t m_soundOnCompleteId = 1;
};

class DynamicQuestDestroy : public DynamicQuest {
public:
    using DynamicQuest::DynamicQuest;

    // The quest item given on take and taken back on settling, then the base's change.
    void SetStatus(int status) override;
    // Before take, from the worth of a candidate target (which takes a name off the list).
    int ComputeReward() const override;
    void RecalculateReward() override { SetReward(ComputeReward()); }
    int GetType() const override { return DQT_DESTROY; }
    void OnCreated() override {}
    // The base's, then forgotten without a living hirer or without a target.
    void Update(float dt, int updateKind) override;
    // The base's, then the target's death.
    bool ProcessEvent(const GameEvent& event) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // The next name of the level's list that no object bears; with the list spent,
    // "DynamicQuestDestroyTarget" followed by a random number.
    static CStr TakeTargetName();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The base's, then the target vehicle at the zone and, with a time limit, the limit scaled by
    // its distance from the player's vehicle.
    void OnTake() override;

private:
    const DynamicQuestDestroyPrototypeInfo* GetDestroyPrototype() const;
    // A named vehicle of the zone's side, unplaced; INVALID_ID when none was made.
    ObjId SpawnTargetVehicle() const;
    void OnTargetDied(ObjId target);

    ObjId m_targetLocationId = INVALID_ID;
};

}  // namespace ai
