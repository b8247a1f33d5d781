// What the interface remembers of a town or a map passage it has seen on a level: names,
// prototype, position and owner; for a town its ruin and the prices of its goods (sell, buy by
// goods prototype id); for a passage its address and whether it is open. The kind follows from
// the prototype's class ("Town" or Location and what derives from them). The live object is
// bound by id while its level runs (-1 otherwise); the id is not saved. The level information
// manager files the records by level and name and writes them as "Object" elements.
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"

#include <map>
#include <utility>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class ObjectInfo {
public:
    using Prices = std::map<int, std::pair<float, float>>;
    static constexpr int kDefaultBelong = 1000;
    // The class of the towns, found by name.
    static constexpr const char* kTownClass = "Town";

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    bool SaveToXml(tkx::cmn::XmlNode* node, tkx::cmn::XmlFile* file) const;

    bool IsTown() const;
    bool IsLocation() const;
    // The prices of a town; null for other records.
    const Prices* GetPrices() const { return IsTown() ? &m_prices : nullptr; }
    // Adds the entry unless the id has one; false for other records than towns.
    bool SetPrice(int prototypeId, float sellPrice, float buyPrice);
    void ClearPrices() { m_prices.clear(); }
    // The bound live town's current goods prices (sell, buy), on the loaded level; false for
    // another record, an unbound one and a town without a shop.
    bool RefreshPrices();
    // The address of an open passage; null otherwise.
    const CStr* GetPassageAddress() const { return IsLocation() && m_isActive ? &m_passageAddress : nullptr; }

    CStr m_name;
    CStr m_fullName;
    CStr m_prototypeName;
    int m_prototypeId = -1;
    CVector m_position {0.0f, 0.0f, 0.0f};
    CStr m_levelName;
    Prices m_prices;
    bool m_isPricesPersistant = false;
    bool m_isRuined = false;
    CStr m_passageAddress;
    bool m_isActive = false;
    int m_objectId = -1;
    int m_belong = kDefaultBelong;
};
