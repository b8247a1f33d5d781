// The cabin is the vehicle part that stands for the engine and the driver's cab. It carries the
// engine figures the driving model reads and writes (power, torque, top speed, fuel
// consumption), a handling rating (Control, 0 to 100 in the prototype), the engine sounds and
// the gadget slots a vehicle with this cabin offers: how many gadgets of each resource type fit,
// numbered in one sequence over the types. Its properties MaxTorque (23), MaxSpeed (24),
// FuelConsumption (25) and Control (26) sit before the part's. The prototype's MaxSpeed is in
// km/h, the cabin's in m/s. Objects come from prototypes only.
#pragma once
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

namespace ai {

class CabinPrototypeInfo : public VehiclePartPrototypeInfo {
public:
    // The first and last gadget index of a resource type.
    struct GadgetSlots {
        int32_t first = 0;
        int32_t last = -1;
    };

    // The part's attributes, then "MaxPower", "MaxTorque", "MaxSpeed", "FuelConsumption",
    // "EngineHighSound" (a list), "EngineIdleSound", "Control" (clamped to 0..100) and the
    // GadgetDescription's Slot children ("ResourceType", "MaxAmount"; the first Slot of a type
    // counts). A Slot without MaxAmount takes no gadget and is logged.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;
    // The gadgets of the resource type that fit: the first slot entry, in type-name order, of
    // which the type is or descends; 0 when none.
    int GetGadgetSlotCount(const char* resourceType) const;

    float GetMaxPower() const { return m_maxPower; }
    float GetMaxTorque() const { return m_maxTorque; }
    float GetMaxSpeed() const { return m_maxSpeed; }
    float GetFuelConsumption() const { return m_fuelConsumption; }
    float GetControl() const { return m_control; }
    const tkx::Vector<CStr>& GetEngineHighSounds() const { return m_engineHighSounds; }
    const CStr& GetEngineIdleSound() const { return m_engineIdleSound; }
    const tkx::Map<CStr, GadgetSlots>& GetGadgetSlots() const { return m_gadgetSlots; }

private:
    void ReadGadgetSlots(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);

    float m_maxPower = 1.0f;
    float m_maxTorque = 1.0f;
    float m_maxSpeed = 1.0f;
    float m_fuelConsumption = 1.0f;
    tkx::Map<CStr, GadgetSlots> m_gadgetSlots;
    float m_control = 50.0f;
    tkx::Vector<CStr> m_engineHighSounds;
    CStr m_engineIdleSound;
};

class Cabin : public VehiclePart {
public:
    // The prototype's figures.
    explicit Cabin(const CabinPrototypeInfo* prototype);

    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    // The figures as they come (a script may set Control outside 0..100).
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    float GetMaxPower() const { return m_maxPower; }
    void SetMaxPower(float power) { m_maxPower = power; }
    float GetMaxTorque() const { return m_maxTorque; }
    void SetMaxTorque(float torque) { m_maxTorque = torque; }
    // In m/s.
    float GetMaxSpeed() const { return m_maxSpeed; }
    void SetMaxSpeed(float speed) { m_maxSpeed = speed; }
    float GetFuelConsumption() const { return m_fuelConsumption; }
    void SetFuelConsumption(float consumption) { m_fuelConsumption = consumption; }
    float GetControl() const { return m_control; }
    void SetControl(float control) { m_control = control; }
    const CabinPrototypeInfo* GetCabinPrototype() const;

    // The property names MaxTorque, MaxSpeed, FuelConsumption and Control.
    static void RegisterProperties();
    static PropertyRegistry& GetCabinPropertyRegistry();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    float m_maxPower;
    float m_maxTorque;
    float m_maxSpeed;
    float m_fuelConsumption;
    float m_control;
};

}  // namespace ai
