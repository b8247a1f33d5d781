// The prototype record of wares (Ware.h): the durability of a new ware, the stack limit copied into
// each one, and what the town articles of the ware start from: the price spread and the stock
// bounds.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class WarePrototypeInfo : public PrototypeInfo {
public:
    // The base attributes, then "MaxItems" (taken when not negative), "Durability",
    // "PriceDispersion" (percent: outside 0 to 100 it asserts and is kept), "ModelFile",
    // "MinCount" and "MaxCount", each when present.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    int GetMaxItems() const { return m_maxItems; }
    float GetDurability() const { return m_durability; }
    float GetPriceDispersion() const { return m_priceDispersion; }
    // The model the interface shows for the ware.
    const CStr& GetModelFile() const { return m_modelFile; }
    int GetMinCount() const { return m_minCount; }
    int GetMaxCount() const { return m_maxCount; }

private:
    int32_t m_maxItems = 1;
    float m_durability = 1.0f;
    float m_priceDispersion = 0.0f;
    CStr m_modelFile;
    int32_t m_minCount = 0;
    int32_t m_maxCount = 50;
};

}  // namespace ai
