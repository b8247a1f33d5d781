// WanderersGeneratorPrototypeInfo: the entries and their slots, resolving the names, choosing the
// entries and assembling and placing the vehicles.
#include "GameLogic/Objects/WanderersGenerator.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/Random.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"

#include <algorithm>

namespace ai {

namespace {

// Makes wandering vehicles from a list of entries, each naming a vehicle prototype and what to do
// with each of its ten part slots. Loading fills in names and ResolveParent turns them into ids,
// so it has to run before any vehicle is generated. A request then picks entries, creates a
// vehicle for each pick and goes through its slots, replacing, keeping or stripping the part.
// GenerateAndPlace adds the positioning around one point. The methods that generate are const:
// they read the entries and hand their results back in the caller's list.
constexpr const char* kPartNameSeparators = "(), ;\t";
constexpr const char* kWandererVehicleName = "Wanderer";
// A count from the data beyond this makes this many vehicles.
constexpr int kMostWandererVehicles = 64;

// Logs first, so the message is on record before the assert is raised.
void GeneratorError(const CStr& message)
{
    tkx::LogLine(tkx::LOG_ERROR, message);
    tkx::Assert(false, kCriticalError);
}

void ReadDesiredCount(const CStr& piece, int32_t& count)
{
    int value = 0;
    // A number is forced into 0 to 64, so "100" gives 64. It therefore cannot become -1, the value
    // ChooseEntries takes as "no count given". Unreadable text leaves the count alone.
    if (tkx::ReadLeadingInt(piece.c_str(), value) == tkx::NumberStatus::Read)
        count = std::clamp(value, 0, kMostWandererVehicles);
}

}  // namespace

// Pairs the XML element with the vehicle's slot name. The position in this table is also the index
// into an entry's slots, so both must keep the same order. Cabin and basket come first, which fits
// them before the guns when AssembleParts walks the table.
const std::array<WanderersGeneratorPrototypeInfo::SlotName, WanderersVehicleEntry::kSlotCount>
    WanderersGeneratorPrototypeInfo::kSlotNames = {{{"Cabin", "CABIN"},
                                                    {"Basket", "BASKET"},
                                                    {"CabinSmallGun", "CABIN_SMALL_GUN"},
                                                    {"CabinBigGun", "CABIN_BIG_GUN"},
                                                    {"CabinSpecialWeapon", "CABIN_SPECIAL_WEAPON"},
                                                    {"BasketSmallGun0", "BASKET_SMALL_GUN_0"},
                                                    {"BasketSmallGun1", "BASKET_SMALL_GUN_1"},
                                                    {"BasketBigGun0", "BASKET_BIG_GUN_0"},
                                                    {"BasketBigGun1", "BASKET_BIG_GUN_1"},
                                                    {"BasketSideGun", "BASKET_SIDE_GUN"}}};

int WanderersPartSlot::GetRandomPrototypeId() const
{
    tkx::Assert(!prototypeIds.empty(), "!m_prototypeIds.empty()");
    if (prototypeIds.empty())
        return INVALID_ID;
    // Scales the draw to the list: 16384 with three ids gives 49152 / 32768, so index 1. The index
    // stays in range as long as Rand() is below 32768, and the product is taken in 64 bits so that
    // it cannot overflow.
    return prototypeIds[size_t((int64_t(tkx::Rand()) * int64_t(prototypeIds.size())) / 32768)];
}

bool WanderersGeneratorPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    CStr count;
    if (tkx::cmn::ReadXmlString(count, node, "DesiredCount")) {
        tkx::Vector<CStr> pieces;
        tkx::SplitString(count.c_str(), pieces, "-");
        if (!pieces.empty())
            ReadDesiredCount(pieces[0], m_desiredCountLow);
        if (pieces.size() > 1)
            ReadDesiredCount(pieces[1], m_desiredCountHigh);
        // Covers a single number as well as a reversed range: "4-2" becomes 4-4. ChooseEntries
        // needs high to be at least low for its remainder.
        if (m_desiredCountHigh < m_desiredCountLow)
            m_desiredCountHigh = m_desiredCountLow;
    }
    const ref_ptr<tkx::cmn::XmlNode> vehicles = FirstChildElement(file, node, "Vehicles");
    // A missing element is recognised by the node's type. The list of vehicles is optional, so its
    // absence still counts as a successful load.
    if (!vehicles->IsType(tkx::cmn::XML_ELEMENT))
        return true;
    ForEachChildElement(file, vehicles.get(), "Vehicle", [&](tkx::cmn::XmlNode* vehicle) {
        // The reference stays valid through this callback because no further entry is added until
        // the next vehicle element.
        WanderersVehicleEntry& entry = m_entries.emplace_back();
        tkx::cmn::ReadXmlString(entry.prototypeName, vehicle, "Prototype");
        for (size_t i = 0; i < kSlotNames.size(); ++i) {
            const ref_ptr<tkx::cmn::XmlNode> slot = FirstChildElement(file, vehicle, kSlotNames[i].element);
            // A slot without an element keeps the defaults of WanderersPartSlot.
            if (!slot->IsType(tkx::cmn::XML_ELEMENT))
                continue;
            tkx::cmn::ReadXmlBool(entry.slots[i].present, slot.get(), "Present");
            if (const char* names = slot->GetAttribute("Prototypes"))
                tkx::SplitString(names, entry.slots[i].prototypeNames, kPartNameSeparators);
        }
    });
    return true;
}

int WanderersGeneratorPrototypeInfo::ResolveParent()
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    for (WanderersVehicleEntry& entry : m_entries) {
        entry.prototypeId = prototypes ? prototypes->GetPrototypeId(entry.prototypeName) : -1;
        if (entry.prototypeId == -1)
            GeneratorError("Error: Unknown vehicle prototype '" + entry.prototypeName + "' in wanderers generator");
        for (WanderersPartSlot& slot : entry.slots) {
            // Emptied before refilling, so resolving again does not pile up ids.
            slot.prototypeIds.clear();
            for (const CStr& name : slot.prototypeNames) {
                // An unknown name is reported but its -1 is stored all the same, which keeps the
                // ids in step with the names.
                slot.prototypeIds.push_back(prototypes ? prototypes->GetPrototypeId(name) : -1);
                if (slot.prototypeIds.back() == -1)
                    GeneratorError("Error: Unknown vehicle part prototype '" + name + "' in wanderers generator");
            }
        }
    }
    return 0;
}

Obj* WanderersGeneratorPrototypeInfo::CreateObject() const
{
    // The prototype serves as a generator and has no game object of its own, so asking for one is
    // a caller's error and yields null.
    tkx::Assert(false, "0");
    return nullptr;
}

tkx::Vector<size_t> WanderersGeneratorPrototypeInfo::ChooseEntries(int count) const
{
    tkx::Vector<size_t> indices;
    // Without a desired count each entry is used once, in order, and the requested count is
    // ignored.
    if (m_desiredCountLow == -1) {
        for (size_t i = 0; i < m_entries.size(); ++i)
            indices.push_back(i);
        return indices;
    }
    // An explicit count is limited to 0 to 64, while -1 draws from the range: for 2 to 4, the low
    // count plus a remainder of 0 to 2.
    const int n = count != -1 ? std::clamp(count, 0, kMostWandererVehicles)
                              : m_desiredCountLow + tkx::Rand() % (m_desiredCountHigh - m_desiredCountLow + 1);
    // Must come before the loop, where the number of entries is the divisor.
    if (m_entries.empty())
        return indices;
    // Entries are drawn with repetition, so one may supply several vehicles.
    for (int i = 0; i < n; ++i)
        indices.push_back(size_t(tkx::Rand()) % m_entries.size());
    return indices;
}

void WanderersGeneratorPrototypeInfo::GenerateVehicles(int count, tkx::Vector<ObjId>& out) const
{
    const tkx::Vector<size_t> indices = ChooseEntries(count);
    out.clear();
    out.reserve(indices.size());
    if (!theObjects)
        return;
    for (const size_t index : indices) {
        const WanderersVehicleEntry& entry = m_entries[index];
        const ObjId id = theObjects->CreateNewObject(entry.prototypeId, kWandererVehicleName, INVALID_ID, -1);
        // The id is stored before the object is looked at, so the list has one id per pick even
        // where no vehicle came of it. Users of the list must check each lookup, as
        // GenerateAndPlace does.
        out.push_back(id);
        if (auto* vehicle = dynamic_cast<Vehicle*>(theObjects->GetEntityByObjId(id)))
            AssembleParts(*vehicle, entry);
    }
}

void WanderersGeneratorPrototypeInfo::AssembleParts(Vehicle& vehicle, const WanderersVehicleEntry& entry) const
{
    for (size_t i = 0; i < kSlotNames.size(); ++i)
        ApplySlot(vehicle, kSlotNames[i].slot, entry.slots[i]);
}

void WanderersGeneratorPrototypeInfo::ApplySlot(Vehicle& vehicle, const char* slot, const WanderersPartSlot& part) const
{
    // A slot has three outcomes. Present with names gets a random part from them, present without
    // names keeps the part the vehicle was created with, and not present loses its part.
    if (part.present) {
        if (!part.prototypeNames.empty())
            CreatePartInSlot(vehicle, slot, part.GetRandomPrototypeId());
        return;
    }
    if (VehiclePart* old = vehicle.GetPartByName(CStr(slot))) {
        // The slot is emptied before the part is removed, so the vehicle does not go on holding a
        // removed object.
        vehicle.SetPart(CStr(slot), nullptr, false);
        old->Remove();
    }
}

void WanderersGeneratorPrototypeInfo::CreatePartInSlot(Vehicle& vehicle, const char* slot, int partPrototypeId) const
{
    tkx::Assert(partPrototypeId != INVALID_ID, "partPrototypeId != INVALID_ID");
    // Remembered now, since the slot name leads to the new part once SetPart has run.
    VehiclePart* old = vehicle.GetPartByName(CStr(slot));
    const ObjId id = theObjects->CreateNewObject(partPrototypeId, "", INVALID_ID, -1);
    auto* part = dynamic_cast<VehiclePart*>(theObjects->GetEntityByObjId(id));
    if (!part) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: created a NULL part by prototype id " + CStr(partPrototypeId));
        const PrototypeManager* prototypes = GetPrototypeManager();
        const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(partPrototypeId) : nullptr;
        tkx::LogLine(tkx::LOG_INFO, prototype ? "Prototype name = '" + prototype->GetName() + "'"
                                              : CStr("Prototype is NULL"));
        tkx::Assert(false, "0");
        // Whatever was created but is no vehicle part is removed again. The slot has not been
        // touched yet, so the vehicle keeps its old part.
        if (Obj* made = theObjects->GetEntityByObjId(id))
            made->Remove();
        return;
    }
    vehicle.SetPart(CStr(slot), part, false);
    // The old part goes last, after the new one has taken the slot.
    if (old)
        old->Remove();
}

void WanderersGeneratorPrototypeInfo::GenerateAndPlace(const CVector& position, int count,
                                                       tkx::Vector<ObjId>& out) const
{
    GenerateVehicles(count, out);
    for (const ObjId id : out) {
        // An id without a physical object behind it is passed over and stays in the caller's list.
        auto* vehicle = dynamic_cast<PhysicObj*>(theObjects ? theObjects->GetEntityByObjId(id) : nullptr);
        if (!vehicle)
            continue;
        // Set on the requested point first, so the vehicle has a position even if no free place is
        // found. Vehicles are handled one at a time, so each search runs with the earlier ones
        // already set down.
        vehicle->SetPosition(position);
        CVector place;
        if (FindFreePosition(position, 0, vehicle->GetIntersectionRadius(), place, false))
            vehicle->SetPosition(place);
    }
}

}  // namespace ai
