// A wanderers generator describes, vehicle by vehicle, the vehicles of a wandering team: the
// vehicle prototype of each entry and, for each of ten part slots, whether the slot keeps the
// prototype's part, is emptied, or gets a part drawn from a list. Caravans (CaravanTeam.h) and
// vagabonds (VagabondTeam.h) keep a generator's prototype id and ask it for vehicles at a point;
// it is prototype data only, and making an object of it asserts "0".
//
// Prototype XML: "DesiredCount" (one number, or "low-high"; absent: every entry once) and a child
// "Vehicles" of "Vehicle" elements, each with "Prototype" and per slot an optional element
// ("Cabin", "Basket", ..., "BasketSideGun") with "Present" (true) and "Prototypes" (part names
// cut at "(), ;\t"). Every vehicle it makes is named "Wanderer": nothing looks them up by name.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/ObjId.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

#include <array>
#include <cstdint>

class CVector;

namespace ai {

class Vehicle;

struct WanderersPartSlot {
    bool present = true;
    tkx::Vector<CStr> prototypeNames;
    tkx::Vector<int32_t> prototypeIds;

    // m_prototypeIds[(r x n) / 32768].
    int GetRandomPrototypeId() const;
};

struct WanderersVehicleEntry {
    static constexpr size_t kSlotCount = 10;

    CStr prototypeName;
    int32_t prototypeId = -1;
    std::array<WanderersPartSlot, kSlotCount> slots;
};

class WanderersGeneratorPrototypeInfo : public PrototypeInfo {
public:
    // The element and part-slot names of the ten slots, in slot order.
    struct SlotName {
        const char* element;
        const char* slot;
    };
    static const std::array<SlotName, WanderersVehicleEntry::kSlotCount> kSlotNames;

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The vehicle and part names; unknown ones are critical errors. No parent is resolved.
    int ResolveParent() override;
    // Asserts "0" and gives null.
    Obj* CreateObject() const override;

    // The vehicles, each set down near the point where a sphere of its size is free; out is
    // cleared first. count -1 lets DesiredCount decide.
    void GenerateAndPlace(const CVector& position, int count, tkx::Vector<ObjId>& out) const;
    void GenerateVehicles(int count, tkx::Vector<ObjId>& out) const;

    const tkx::Vector<WanderersVehicleEntry>& GetEntries() const { return m_entries; }
    int GetDesiredCountLow() const { return m_desiredCountLow; }
    int GetDesiredCountHigh() const { return m_desiredCountHigh; }

private:
    // Without DesiredCount every entry once; else count (or a draw from the range) random entries;
    // none without entries.
    tkx::Vector<size_t> ChooseEntries(int count) const;
    void AssembleParts(Vehicle& vehicle, const WanderersVehicleEntry& entry) const;
    void ApplySlot(Vehicle& vehicle, const char* slot, const WanderersPartSlot& part) const;
    void CreatePartInSlot(Vehicle& vehicle, const char* slot, int partPrototypeId) const;

    tkx::Vector<WanderersVehicleEntry> m_entries;
    int32_t m_desiredCountLow = -1;
    int32_t m_desiredCountHigh = -1;
};

}  // namespace ai
