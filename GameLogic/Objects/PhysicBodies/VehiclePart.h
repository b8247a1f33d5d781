// A VehiclePart is the body of one piece of a multi-part object (ComplexPhysicObj.h): a chassis,
// a cabin, a cargo basket, a gun. Its owner keeps it in a named slot and places it at a load
// point of another part. On top of the body it carries what every part has: a durability that
// hits wear down and repairs restore, a price, the share of a hit of each damage type that its
// durability takes, and the effect its blow-off plays.
//
// The durability is a rated value: its "dur" modifiers ask CanChangeDurability, which refuses
// every one when the prototype is not damageable, and every accepted change tells
// OnDurabilityChanged the old value. The part's properties Durability (20), MaxDurability (21)
// and Price (22) sit before the base object's; writing Durability stores the value as it comes,
// so that a level file may give it before its maximum. The part classes (Cabin.h, Chassis.h and
// the others) derive from it and reuse its prototype data. Objects come from prototypes only.
#pragma once
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/components/HookedValue.h"
#include "GameLogic/components/RatedValue.h"

class SgNode;

namespace ai {

class PropertyRegistry;
class VehiclePartPrototypeInfo;

class VehiclePart : public PhysicBody {
public:
    // The body with the prototype's shapes and mass; durability and its maximum the prototype's
    // Durability rounded, then StartDurability when given (clamped, told to no hook).
    explicit VehiclePart(const VehiclePartPrototypeInfo* prototype);
    // The splash goes with the part.
    ~VehiclePart() override;
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    // The body's, then the splash is forgotten: the old scene goes with the old map.
    void PassToAnotherMap() override;

    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    // Obj's first; then "price" onto the price (back value the prototype's) and "dur" onto the
    // durability (back value its maximum).
    bool ApplyModifier(const Modifier& modifier) override;
    // 1 below 1, else the nearest integer of the trader's coefficient x the durability ratio x
    // the price.
    int GetSchwarzScaled(const PriceCoeffProvider* provider) const override;
    // The durability set to its maximum through its hooks, undamageable or not.
    void OnAffixesApplied() override;
    // The body's record and "PartName".
    void WritePhysicInfo(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const override;

    // The prototype's critical spots at the part's pose, unless the node was not drawn in this
    // frame.
    virtual void DrawCriticalSpots(IDebugPrimitives& draw) const;
    // The owner placed its parts again; nothing here.
    virtual void OnOwnerPartsPlaced() {}
    // The owner took the part out of its slot; nothing here.
    virtual void OnDetachedFromOwner() {}
    // The durability's modify hook: true refuses the change (an undamageable prototype).
    virtual bool CanChangeDurability(const Modifier* modifier, float* proposedValue);
    // The durability's post-set hook. A rise spreads the repair over the part's breakable groups,
    // which the hit processing of parts brings; nothing happens here yet.
    virtual void OnDurabilityChanged(float oldValue);

    // 0 for a maximum below 0.001, else the rounding of prices (0 below 0.0001, 1 below 1) of the
    // missing durability x the repair coefficient.
    int GetRepairPrice() const;
    // The kind (1 or 2) of the prototype's critical spot, 0 outside the list.
    int GetCriticalSpotKind(int index) const;

    RatedValue& GetDurability() { return m_durability; }
    const RatedValue& GetDurability() const { return m_durability; }
    HookedValue& GetPriceValue() { return m_price; }
    const HookedValue& GetPriceValue() const { return m_price; }
    // The percentage of a hit of the damage type (DamageType) that the durability takes.
    float GetDurCoeff(int damageType) const { return m_durCoeffs[damageType]; }
    const CStr& GetBlowEffect() const { return m_blowEffect; }
    const CStr& GetPartName() const { return m_partName; }
    void SetPartName(const CStr& name) { m_partName = name; }
    // The compound part that made this one as its sub-part; null otherwise.
    VehiclePart* GetCompoundParent() const { return m_compoundParent; }
    void SetCompoundParent(VehiclePart* parent) { m_compoundParent = parent; }
    const VehiclePartPrototypeInfo* GetPartPrototype() const;

    // The splash of the part's water contact and the flag a contact sets to keep it for one
    // update of the owner.
    SgNode* GetWaterEffect() const { return m_waterEffect; }
    void SetWaterEffect(SgNode* node) { m_waterEffect = node; }
    void KeepWaterEffectActive() { m_waterEffectActive = true; }
    bool IsWaterEffectActive() const { return m_waterEffectActive; }
    // The splash goes unless a contact kept it since the last call; the flag is cleared.
    void ReleaseIdleWaterEffect();

    // The property names Durability, MaxDurability and Price.
    static void RegisterProperties();
    static PropertyRegistry& GetVehiclePartPropertyRegistry();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // The value stored as it comes, without hooks or correction: the value components do not
    // store that way, so the component is made again in place around the value, keeping its
    // bounds and rate. The owner's hooks of the value are gone after it; the caller installs them
    // again.
    static void StoreUnhooked(RatedValue& value, float stored);

private:
    void InstallDurabilityHooks();

    HookedValue m_price;
    RatedValue m_durability;
    CStr m_partName;
    float m_durCoeffs[DT_UNKNOWN] = {};
    CStr m_blowEffect;
    VehiclePart* m_compoundParent = nullptr;
    SgNode* m_waterEffect = nullptr;
    bool m_waterEffectActive = false;
};

}  // namespace ai
