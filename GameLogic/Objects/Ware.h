// A Ware is a trade good: an object that lies in a repository (a workshop's goods, a vehicle's
// cargo, a chest) and is priced through the towns' articles. It wears out: its durability starts
// at the prototype's Durability rounded to a whole number, which is also its maximum, and falls to
// 0; its price follows the fraction left. The property Durability (20) reads and sets it as a
// float, and the modifiers on "dur" change it within its bounds. Objects come only from
// prototypes; a ware takes no children.
#pragma once
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/components/BoundedValue.h"

namespace ai {

class WarePrototypeInfo;

class Ware : public Obj {
public:
    explicit Ware(const WarePrototypeInfo* prototype);
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    // Durability through the value's hooks; a value that is not finite is refused with an error
    // line.
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    // Durability: the value; its default the prototype's Durability.
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    // Obj's first; then "dur" onto the durability, its maximum the back value.
    bool ApplyModifier(const Modifier& modifier) override;
    // 1 below 1, else the nearest integer of the trader's coefficient x the durability ratio x
    // the price.
    int GetSchwarzScaled(const PriceCoeffProvider* provider) const override;

    BoundedValue& GetDurability() { return m_durability; }
    const BoundedValue& GetDurability() const { return m_durability; }
    int GetMaxItems() const { return m_maxItems; }

    // The property name Durability.
    static void RegisterProperties();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const WarePrototypeInfo* GetWarePrototype() const;

    int32_t m_maxItems;
    BoundedValue m_durability;
};

}  // namespace ai
