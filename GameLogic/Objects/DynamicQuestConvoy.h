// A Convoy quest (type 3) is the escort job: taken, the hirer town sends a caravan
// (Town::SpawnConvoyCaravan) that follows a named external path to the target location (a
// location, or a town's caravan place). The caravan moves only while the player's vehicle is
// nearer than StopDistFromPlayer (the radio says when it stops); the quest is forgotten when the
// caravan is destroyed or the player stays beyond CriticalDistFromPlayer for CriticalTime
// seconds (notification 0, the radio warning at each crossing), and complete when a caravan
// vehicle enters the target location or the caravan reports its destination reached. The reward
// follows the hirer-to-target distance in kilometres and the player's schwarz.
//
// Prototype keys after the quest's, each when present: "PlayerSchwarzPart" (0),
// "StopDistFromPlayer" (50), "CriticalDistFromPlayer" (200), "CriticalTime" (30),
// "SoundOnPlayerTooFarId" and "SoundOnQuestFailed" (-1: none). Runtime XML after the quest's:
// "CaravanId", "LocationId", "TimePlayerIsTooFar", "CaravanMoving" and "PathName".
#pragma once
#include "GameLogic/Objects/DynamicQuest.h"

namespace ai {

class Location;
class Team;

class DynamicQuestConvoyPrototypeInfo : public DynamicQuestPrototypeInfo {
public:
    DynamicQuestConvoyPrototypeInfo() : DynamicQuestPrototypeInfo(false) {}
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetPlayerSchwarzPart() const { return m_playerSchwarzPart; }
    float GetStopDistFromPlayer() const { return m_stopDistFromPlayer; }
    float GetCriticalDistFromPlayer() const { return m_criticalDistFromPlayer; }
    float GetCriticalTime() const { return m_criticalTime; }
    int GetSoundOnPlayerTooFarId() const { return m_soundOnPlayerTooFarId; }
    int GetSoundOnQuestFailed() const { return m_soundOnQuestFailed; }

private:
    float m_playerSchwarzPart = 0.0f;
    float m_stopDistFromPlayer = 50.0f;
    float m_criticalDistFromPlayer = 200.0f;
    float m_criticalTime = 30.0f;
    int32_t m_soundOnPlayerTooFarId = -1;
    int32_t m_soundOnQuestFailed = -1;
};

class DynamicQuestConvoy : public DynamicQuest {
public:
    // The convoy's notification of a lost caravan.
    static constexpr int kConvoyLostNotification = 0;

    using DynamicQuest::DynamicQuest;

    int GetType() const override { return DQT_CONVOY; }
    // From 2 on, the subscriptions go first.
    void SetStatus(int status) override;
    void OnCreated() override {}
    int ComputeReward() const override;
    void RecalculateReward() override { SetReward(ComputeReward()); }
    bool ProcessEvent(const GameEvent& event) override;
    // The base's; then the caravan follows the player's distance.
    void Update(float dt, int updateKind) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    void SetPathName(const CStr& name) { m_pathName = name; }
    const CStr& GetPathName() const { return m_pathName; }
    ObjId GetCaravanId() const { return m_caravanId; }
    ObjId GetLocationId() const { return m_locationId; }
    bool IsCaravanMoving() const { return m_caravanMoving; }
    float GetTimePlayerIsTooFar() const { return m_timePlayerIsTooFar; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The base's; then the caravan for the target location, and the subscriptions.
    void OnTake() override;

private:
    const DynamicQuestConvoyPrototypeInfo& Prototype() const;
    // The target itself, or a target town's caravan place; null for another target.
    Location* TargetLocation() const;
    Team* Caravan() const;
    void SetCaravanMoving(bool moving);
    void FollowPlayer(float dt);
    void PlayRadio(int sample) const;
    void OnObjectEntersLocation(const GameEvent& event);

    ObjId m_caravanId = INVALID_ID;
    CStr m_pathName;
    ObjId m_locationId = INVALID_ID;
    float m_timePlayerIsTooFar = 0.0f;
    bool m_caravanMoving = false;
};

}  // namespace ai
