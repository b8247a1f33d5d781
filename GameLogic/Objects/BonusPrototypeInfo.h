// The prototype record of bonuses (Bonus.h): a simple object's record whose body is a box, the
// bonus kind the pick-up pays and the effect shown where it is taken.
#pragma once
#include "Engine/ServerItemHandle.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

// The bonus kinds of Player::GiveBonus that bonuses pay.
enum BonusKindId : int32_t {
    BONUS_COMMON = 8,
    BONUS_RARE = 9,
    BONUS_UNIQUE = 10,
    BONUS_COLLECTION_COMPLETED = 23,
};

class BonusPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    // The simple object's attributes, then "BonusType" (upper-cased: "COMMON", "RARE" or
    // "UNIQUE"; any other text is common), "OnGiveEffectName" (a server item, resolved through the
    // application: a name no server holds gives the application's fallback item) and the box body
    // type.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    int GetBonusKind() const { return m_bonusKind; }
    bool HasEffect() const { return m_effect != kNoEffect; }
    ServerItemHandle GetEffect() const { return m_effect; }

    // The kind of a BonusType text.
    static int BonusKindFromName(const char* name);

private:
    static constexpr ServerItemHandle kNoEffect = ServerItemHandle(-1);

    int32_t m_bonusKind = BONUS_COMMON;
    ServerItemHandle m_effect = kNoEffect;
};

}  // namespace ai
