// The prototype record of special wares (SpecialWare.h): a ware's record and the aid it gives the
// player's vehicle.
#pragma once
#include "GameLogic/Objects/WarePrototypeInfo.h"

namespace ai {

enum SpecialWareType : int32_t {
    SWARE_FUEL = 0,
    SWARE_HEALTH = 1,
    SWARE_DURABILITY = 2,
};

class SpecialWarePrototypeInfo : public WarePrototypeInfo {
public:
    // The ware's attributes (false when they are refused), then "SwareType" (0 when absent) and
    // "AidPercent" (kept when absent); a number that does not fit keeps the value with an error
    // line.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    // 0 fuel, 1 health, 2 durability; any other value gives no aid.
    int GetSwareType() const { return m_swareType; }
    // The aid in percent of the vehicle's maximum.
    int GetAidPercent() const { return m_aidPercent; }

private:
    int32_t m_swareType = SWARE_FUEL;
    int32_t m_aidPercent = 0;
};

}  // namespace ai
