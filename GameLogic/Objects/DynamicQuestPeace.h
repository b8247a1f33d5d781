// A Peace quest (type 4) buys peace with a side the player has turned hostile: the side's
// relation of the player's attack drops to hostile, and the first friendly town offers it
// (Relationship::AskForPeace). Its target is the side's belong number. The offer shows the share
// of the player's money in percent; taking it pays the share (at least MinReward) and completes
// it at once, and the side is neutral to the player again. A map passage leaves it, and
// relation changes never fail it.
#pragma once
#include "GameLogic/Objects/DynamicQuest.h"

namespace ai {

class DynamicQuestPeacePrototypeInfo : public DynamicQuestPrototypeInfo {
public:
    DynamicQuestPeacePrototypeInfo() : DynamicQuestPrototypeInfo(false) {}
    // The quest's keys, then "PlayerMoneyPart" when present.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetPlayerMoneyPart() const { return m_playerMoneyPart; }

private:
    float m_playerMoneyPart = 0.0f;
};

class DynamicQuestPeace : public DynamicQuest {
public:
    using DynamicQuest::DynamicQuest;

    void Abandon() override {}
    int GetType() const override { return DQT_PEACE; }
    // The payment: the share of the local player's money, at least MinReward, as a negative
    // reward.
    int ComputeReward() const override;
    // The share in percent, for the offer.
    void OnCreated() override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The payment made and the quest complete; then the side neutral to the player.
    void OnTake() override;
    void OnRelationBroken() override {}

private:
    const DynamicQuestPeacePrototypeInfo* GetPeacePrototype() const;
};

}  // namespace ai
