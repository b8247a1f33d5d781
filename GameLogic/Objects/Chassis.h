// The chassis is the vehicle part that carries the vehicle's life and fuel: the Health and Fuel
// rated values (between 0 and the prototype's MaxHealth and MaxFuel, rounded), the properties
// Fuel (10), MaxFuel (11), Health (27) and MaxHealth (28) before the part's, and the sound names
// of its prototype. Its Health refuses modifiers while its prototype is not damageable or its
// vehicle is in god mode; a hit from an enemy or neutral side makes the vehicle send
// GE_UNDER_ATTACK, and the local player's hit on a vehicle of another side counts against the
// player's standing with that side (IRelationTable::OnPlayerHitsNeutral). The runtime element of
// saved games holds Health and Fuel. Objects come from prototypes only.
#pragma once
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

namespace ai {

class ChassisPrototypeInfo : public VehiclePartPrototypeInfo {
public:
    // The part's attributes, then "MaxHealth", "MaxFuel", "BrakingSound", "PneumoSound" and
    // "GearShiftSound".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetMaxHealth() const { return m_maxHealth; }
    float GetMaxFuel() const { return m_maxFuel; }
    const CStr& GetBrakingSound() const { return m_brakingSound; }
    const CStr& GetPneumoSound() const { return m_pneumoSound; }
    const CStr& GetGearShiftSound() const { return m_gearShiftSound; }

private:
    float m_maxHealth = 1.0f;
    float m_maxFuel = 1.0f;
    CStr m_brakingSound;
    CStr m_pneumoSound;
    CStr m_gearShiftSound;
};

class Chassis : public VehiclePart {
public:
    // Health rate 0, Fuel rate -1 (nothing advances it).
    explicit Chassis(const ChassisPrototypeInfo* prototype);

    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    // Health and Fuel as they come; their maxima rounded, through the values' hooks.
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    // "Health" and "Fuel" set through the values' hooks (so kept within their bounds).
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // Health's modify hook: true refuses the change.
    bool OnHealthModify(const Modifier* modifier, float* newValue);

    RatedValue& GetHealth() { return m_health; }
    const RatedValue& GetHealth() const { return m_health; }
    RatedValue& GetFuel() { return m_fuel; }
    const RatedValue& GetFuel() const { return m_fuel; }
    const ChassisPrototypeInfo* GetChassisPrototype() const;

    // The property names Health, MaxHealth, Fuel and MaxFuel.
    static void RegisterProperties();
    static PropertyRegistry& GetChassisPropertyRegistry();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // The sender's side is an enemy or neutral of the chassis's.
    bool IsHostileSender(const Obj* sender) const;
    // The local player's vehicle of another side.
    static bool IsForeignPlayerVehicle(const Obj* sender, int belong);

    RatedValue m_health;
    RatedValue m_fuel;
};

}  // namespace ai
