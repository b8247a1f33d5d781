// A dynamic quest is a generated job that the world offers besides the scripted quests: a game
// object of a kind derived from DynamicQuest, made from the prototype "dynamicQuest" + the kind's
// type name by the DynamicQuestManager, with a hirer (as a rule a town), a target (a location, a
// town, a vehicle or, for Peace, a side's belong number), a money reward and a time limit. Its
// status goes from NOT_TAKEN to PROCESSING (the script method Take), then to COMPLETE, FAILED or
// FORGOTTEN, and never changes once settled; a forgotten quest removes itself. Taking, completing
// and failing pay the local player, count its perk counters and send it GE_DYNAMIC_QUEST_* game
// events; every change is told to the interface (66547, notifications 66564). A quest in
// progress fails when its time runs out or the hirer's side turns against the player; a map
// passage abandons every quest.
//
// The base class holds the status machine and its effects; each kind gives its type, its reward
// and what happens when it is created. The properties targetName, hirerName, status and reward
// travel with the object XML, the take time, the ids, the reward coefficient and the times with
// the runtime XML. Main thread only.
#pragma once
#include "Core/stringtkx.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/GameTime.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

// The application events of dynamic quests.
constexpr int AE_DYNAMIC_QUEST_CREATED = 66546;
constexpr int AE_DYNAMIC_QUEST_CHANGED = 66547;
constexpr int AE_UI_NOTIFICATION = 66564;
// Notification numbers of the base class.
constexpr int kQuestCompleteNotification = 3;
constexpr int kQuestTimeOutNotification = 19;
constexpr int kQuestRelationBrokenNotification = 18;

// The prototype record every kind's record derives from. The base record makes no object.
class DynamicQuestPrototypeInfo : public PrototypeInfo {
public:
    // The base attributes, then "MinReward" and "TimeLimit", each when present.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    void CopyFrom(const PrototypeInfo& parent) override;

    int GetMinReward() const { return m_minReward; }
    // The factor of the time limit that a quest's creator or kind scales; negative for none.
    float GetTimeLimit() const { return m_timeLimit; }
    bool IsCombatQuest() const { return m_combatQuest; }

protected:
    explicit DynamicQuestPrototypeInfo(bool combatQuest) : m_combatQuest(combatQuest) {}

private:
    int32_t m_minReward = 0;
    float m_timeLimit = -1.0f;
    bool m_combatQuest = false;
};

// The record of the kinds whose reward follows the local player's schwarz: "PlayerSchwarzPart"
// (0) and "TimeRewardCoeff" (1, the factor of a quest with a time limit), each when present.
class SchwarzRewardPrototypeInfo : public DynamicQuestPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;

    float GetPlayerSchwarzPart() const { return m_playerSchwarzPart; }
    float GetTimeRewardCoeff() const { return m_timeRewardCoeff; }

protected:
    using DynamicQuestPrototypeInfo::DynamicQuestPrototypeInfo;

private:
    float m_playerSchwarzPart = 0.0f;
    float m_timeRewardCoeff = 1.0f;
};

class DynamicQuest : public Obj, public IDynamicQuest {
public:
    explicit DynamicQuest(const DynamicQuestPrototypeInfo* prototype);
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // The status machine: NOT_TAKEN or PROCESSING to another status, with its effects; nothing
    // for the same status or a settled quest.
    virtual void SetStatus(int status);
    // A quest in progress is forgotten; any other is removed.
    void Abandon() override;
    // The kind's reward; RecalculateReward stores it.
    virtual int ComputeReward() const = 0;
    virtual void RecalculateReward() {}
    virtual int GetType() const = 0;
    float GetTimeLimit() const override { return m_timeLimit; }
    void SetTimeLimit(float seconds) { m_timeLimit = seconds; }
    // -1 without a limit; else the time left, 0 once it is more than half a second overdue.
    float GetRemainingTime() const;

    int GetStatus() const { return m_status; }
    int GetReward() const { return m_reward; }
    void SetReward(int reward) { m_reward = reward; }
    float GetRewardCoeff() const { return m_rewardCoeff; }
    void SetRewardCoeff(float coeff) { m_rewardCoeff = coeff; }
    ObjId GetTargetObjId() const { return m_targetObjId; }
    ObjId GetHirerObjId() const { return m_hirerObjId; }
    const CStr& GetTargetName() const { return m_targetName; }
    const CStr& GetHirerName() const { return m_hirerName; }
    // The target and the hirer by id and unique name, as the manager sets them.
    void SetTarget(ObjId id, const CStr& name);
    void SetHirer(ObjId id, const CStr& name);
    const GameTime& GetTakeGameTime() const { return m_takeGameTime; }
    float GetTimePassed() const { return m_timePassed; }
    const DynamicQuestPrototypeInfo* GetDynamicQuestPrototype() const;

    // Counts the time of a quest in progress; past the limit it times out.
    void Update(float dt, int updateKind) override;
    // The hirer's side changing its relation to the player breaks the quest.
    bool ProcessEvent(const GameEvent& event) override;
    bool CanAddChild(const tkx::Class*) const override { return false; }
    // Unless saved ids are restored, the ids again from the names; then OnCreated and 66547.
    void Build() override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // Properties (DynamicQuestProperties.cpp): targetName 69, hirerName 70, status 71 (its name;
    // set without effects), reward 72, and Belong, never saved.
    static void RegisterProperties();
    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

    // What a kind does once the quest is made or loaded.
    virtual void OnCreated() = 0;

    // The local player's schwarz read as unsigned; 0 without a local player.
    static unsigned GetPlayerSchwarz();
    // The local player's DynamicQuestReward perk; 1 without a local player.
    static float GetRewardPerk();

protected:
    // MinReward unless the truncated share is above it, scaled by the time factor when the
    // quest has a time limit and, when told, by the reward perk; rounded to 5.
    int ScaleReward(float share, float timeRewardCoeff, bool withPerk) const;
    // The take time, and the player's relation changes subscribed.
    virtual void OnTake();
    virtual void OnTimeOut();
    virtual void OnRelationBroken();

    int32_t m_completeNotifyId = kQuestCompleteNotification;
    int32_t m_timeOutNotifyId = kQuestTimeOutNotification;
    bool m_notifyOnMoney = true;

private:
    void ApplyStatusEffects(int status, int old);
    void SendToLocalPlayer(int eventId) const;

    int32_t m_reward = 0;
    float m_rewardCoeff = 1.0f;
    ObjId m_targetObjId = INVALID_ID;
    CStr m_targetName;
    int32_t m_status = DQS_NOT_TAKEN;
    ObjId m_hirerObjId = INVALID_ID;
    CStr m_hirerName;
    GameTime m_takeGameTime;
    float m_timePassed = 0.0f;
    float m_timeLimit = -1.0f;
};

// A quest of the type through the objects' dynamic quest factory; null without one.
DynamicQuest* CreateDynamicQuest(int type, ObjId targetId, ObjId hirerId);

}  // namespace ai
