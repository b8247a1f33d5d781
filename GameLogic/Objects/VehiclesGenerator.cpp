// VehiclesGenerator: its keys and their checks, the choice and the tuning of vehicles and the
// placing of a band.
#include "GameLogic/Objects/VehiclesGenerator.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/Random.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/AffixGenerator.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"
#include "GameLogic/VehicleGeneratorInfoCache.h"

#include <algorithm>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// Builds a band of vehicles in three stages: the keys are read as text, the names become prototype
// ids once the prototypes exist, and each request then draws, creates, tunes and places vehicles.
// LoadFromXml must therefore run before PostLoad, and PostLoad before any generation, which finds
// no candidates otherwise. The schwarz budget is split evenly between the vehicles, then by
// randomised shares between cabin, basket and guns. Parts are bought against price lists found
// through the vehicle's root prototype, and SetGeneratedPart reports what a part is really worth
// so that the gun budget can shrink. An id of -1 stands for "none" throughout.
constexpr const char* kCabinSlot = "CABIN";
constexpr const char* kBasketSlot = "BASKET";
constexpr uint32_t kMostGunAffixes = 2;
// A band of more than two splits with the probability n / 4.
constexpr float kSplitChancePerVehicle = 0.25f;

// 0.8 to 1.2, from one draw.
float ShareFactor()
{
    return 0.8f + 0.4f * float(tkx::Rand()) / float(tkx::kRandMax);
}

// Writes the value only when a number was read. Text without a number leaves it silently as it
// was, and one out of range does so with a log line, so the caller's earlier value acts as the
// default.
void ReadCount(const CStr& text, int32_t& value)
{
    int read = 0;
    const tkx::NumberStatus status = tkx::ReadLeadingInt(text.c_str(), read);
    if (status == tkx::NumberStatus::Read)
        value = read;
    else if (status == tkx::NumberStatus::OutOfRange)
        tkx::LogLine(tkx::LOG_ERROR, "Error: number out of range: DesiredCount=\"" + text + "\"");
}

void CriticalError(const CStr& message)
{
    tkx::LogLine(tkx::LOG_ERROR, message);
    tkx::Assert(false, kCriticalError);
}

// The id of the prototype's ancestor without a parent, the prototype's own when it has none.
int RootAncestorId(const PrototypeManager& prototypes, int prototypeId)
{
    int id = prototypeId;
    // Each step goes to a prototype read earlier, so the walk ends.
    for (int steps = prototypes.GetCount(); steps > 0; --steps) {
        const PrototypeInfo* prototype = prototypes.GetPrototypeInfo(id);
        if (!prototype || prototype->GetParentId() == -1)
            break;
        id = prototype->GetParentId();
    }
    return id;
}

}  // namespace

void VehiclesGenerator::LoadFromXml(XmlFile*, XmlNode* node)
{
    ReadDesiredCount(node);
    tkx::cmn::ReadXmlBool(m_tuningBySchwartz, node, "TuningBySchwartz");
    const char* names = node->GetAttribute("VehiclesPrototypes");
    // Emptied first, so loading again replaces the candidates instead of adding to them.
    m_vehiclePrototypeNames.clear();
    tkx::SplitParamList(names ? names : "", m_vehiclePrototypeNames);
    tkx::cmn::ReadXmlString(m_gunAffixGeneratorName, node, "GunAffixGeneratorPrototype");
}

void VehiclesGenerator::ReadDesiredCount(XmlNode* node)
{
    tkx::Vector<CStr> pieces;
    tkx::SplitString(node->GetAttribute("DesiredCount"), pieces, "-");
    if (!pieces.empty())
        ReadCount(pieces[0], m_desiredCountLow);
    // The high count starts as the low one, so "3" means exactly three and an unreadable second
    // piece falls back to the first.
    m_desiredCountHigh = m_desiredCountLow;
    if (pieces.size() > 1)
        ReadCount(pieces[1], m_desiredCountHigh);
    // A reversed range such as "4-2" is reported and becomes 4-4. DrawCount relies on high not
    // being below low.
    if (m_desiredCountHigh < m_desiredCountLow) {
        CriticalError(FormatStr("Warning: high desired count is less than low desired count in "
                                     "VehiclesGenerator: low = %d, high = %d",
                                     m_desiredCountLow, m_desiredCountHigh));
        m_desiredCountHigh = m_desiredCountLow;
    }
    // The cap of five can push the low count down too: "3-8" becomes 3-5 and "7-9" becomes 5-5.
    if (m_desiredCountHigh > kMaxVehiclesInTeam) {
        tkx::Assert(false, "m_desiredCountHigh <= MAX_VEHICLES_IN_TEAM");
        m_desiredCountHigh = kMaxVehiclesInTeam;
        m_desiredCountLow = std::min(m_desiredCountLow, m_desiredCountHigh);
    }
}

void VehiclesGenerator::PostLoad()
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    // The results are reset before anything can fail, so a repeated call does not double the ids
    // and a missing manager leaves the generator without candidates.
    m_vehiclePrototypeIds.clear();
    m_gunAffixGeneratorId = -1;
    if (!prototypes)
        return;
    for (const CStr& name : m_vehiclePrototypeNames) {
        const int id = prototypes->GetPrototypeId(name);
        const PrototypeInfo* prototype = prototypes->GetPrototypeInfo(id);
        if (!prototype) {
            CriticalError("Error: Unknown vehicle prototype name '" + name + "' for vehicle generator");
            continue;
        }
        if (!tkx::Assert(prototype->GetClass() && prototype->GetClass()->IsKindOf(Vehicle::StaticClass()),
                         "IS_PROTOTYPE_OF( prototypeInfo, Vehicle )"))
            continue;
        // Tuning looks up prices by the root prototype, hence the demand for an abstract one
        // without a parent. A breach is reported, but the prototype stays a candidate.
        if (m_tuningBySchwartz && (!prototype->IsAbstract() || prototype->GetParentId() != -1))
            CriticalError("Error: vehicle prototype is not abstract: '" + name + "' in vehicle generator");
        m_vehiclePrototypeIds.push_back(id);
    }
    if (m_gunAffixGeneratorName.IsEmpty())
        return;
    // The id is stored only once the prototype exists and has the right class. In the other cases
    // it stays -1 and guns are fitted without affixes.
    const int id = prototypes->GetPrototypeId(m_gunAffixGeneratorName);
    if (id == -1)
        CriticalError("Error: Unknown gun affix generator: '" + m_gunAffixGeneratorName + "' for  vehicle generator");
    else if (!dynamic_cast<const AffixGeneratorPrototypeInfo*>(prototypes->GetPrototypeInfo(id)))
        CriticalError("Error: gun affix generator '" + m_gunAffixGeneratorName +
                      "' is not an AffixGenerator for vehicle generator");
    else
        m_gunAffixGeneratorId = id;
}

int VehiclesGenerator::DrawCount() const
{
    // A low count of -1 means no count was given, and the band gets as many vehicles as there are
    // resolved prototypes.
    if (m_desiredCountLow == -1)
        return int(m_vehiclePrototypeIds.size());
    // For 2 to 4 the remainder is taken by 3, giving 0 to 2 and so a count of 2 to 4. Both ends
    // are included, and high must not be below low or the divisor could reach zero.
    return m_desiredCountLow + tkx::Rand() % (m_desiredCountHigh - m_desiredCountLow + 1);
}

void VehiclesGenerator::GenerateVehicles(uint32_t budget, int count, tkx::Vector<ObjId>& out)
{
    // Cleared ahead of the exits, so the caller gets an empty list rather than old ids when
    // nothing can be made.
    out.clear();
    if (m_vehiclePrototypeIds.empty() || !theObjects)
        return;
    const int n = count != -1 ? count : DrawCount();
    if (n <= 0)
        return;
    // Drawn with repetition: one prototype may appear several times and another not at all, even
    // when the count equals the number of candidates.
    tkx::Vector<int32_t> choices(size_t(n), -1);
    for (int32_t& choice : choices)
        choice = m_vehiclePrototypeIds[size_t(tkx::Rand()) % m_vehiclePrototypeIds.size()];
    // A budget of 900 for three vehicles gives 300 each. The division is by the planned number, so
    // the share of a vehicle that could not be created is not passed to the others.
    const float share = float(budget) / float(n);
    for (int32_t prototypeId : choices) {
        const ObjId id = theObjects->CreateNewObject(prototypeId, "", INVALID_ID, -1);
        auto* vehicle = dynamic_cast<Vehicle*>(theObjects->GetEntityByObjId(id));
        if (!tkx::Assert(vehicle != nullptr, "vehicle && IS_KIND_OF( vehicle, Vehicle )"))
            continue;
        out.push_back(id);
        // A zero budget leaves the vehicle with the parts of its prototype, just as switched-off
        // tuning does.
        if (m_tuningBySchwartz && budget != 0)
            TuneVehicle(*vehicle, share);
    }
}

void VehiclesGenerator::TuneVehicle(Vehicle& vehicle, float budget) const
{
    VehicleGeneratorInfoCache* cache = GetVehicleGeneratorInfoCache();
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!cache || !prototypes)
        return;
    cache->Init();
    // The price lists are kept per root prototype, so a derived vehicle shops from its ancestor's
    // lists.
    const int rootId = RootAncestorId(*prototypes, vehicle.GetPrototypeId());
    const GlobalProperties& properties = g_GlobalProperties;
    // Each share has its own factor, so the three need not add up to the whole budget. A
    // configured part of 0.5 with a factor of 1.2 lets 180 of a 300 budget go to that part.
    const float cabinShare = properties.m_partOfSchwarzForCabin * ShareFactor();
    const float basketShare = properties.m_partOfSchwarzForBasket * ShareFactor();
    const float gunShare = properties.m_partOfSchwarzForGuns * ShareFactor();
    const VehiclePartsEntry* entry = cache->FindVehicleEntry(rootId);
    if (!entry) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: invalid ancestor prototype: '" + prototypes->GetPrototypeName(rootId) +
                                         "' for " + vehicle.Describe());
        return;
    }
    const int basket = entry->baskets.PickBestAffordable(basketShare * budget);
    const int cabin = entry->cabins.PickBestAffordable(cabinShare * budget);
    // The cabin and basket go in before the guns because TuneGuns asks the vehicle, as it then
    // stands, which slots accept a part. What they leave unspent is not handed on to the guns.
    SetGeneratedPart(vehicle, CStr(kCabinSlot), cabin, -1);
    SetGeneratedPart(vehicle, CStr(kBasketSlot), basket, -1);
    TuneGuns(vehicle, *entry, gunShare * budget);
}

void VehiclesGenerator::TuneGuns(Vehicle& vehicle, const VehiclePartsEntry& entry, float budget) const
{
    const VehicleGeneratorInfoCache* cache = GetVehicleGeneratorInfoCache();
    const auto* prototype = dynamic_cast<const ComplexPhysicObjPrototypeInfo*>(vehicle.GetPrototypeInfo());
    const ComplexPhysicObjPartDescription* tree = prototype ? prototype->GetMainPartDescription() : nullptr;
    // A copy, since the loop uses slots up while the cached entry has to stay whole for the next
    // vehicle.
    tkx::Vector<CStr> slots = entry.gunSlots;
    while (budget > 0.0f && !slots.empty()) {
        const auto k = std::ptrdiff_t(size_t(tkx::Rand()) % slots.size());
        const CStr slot = slots[size_t(k)];
        // The slot is struck off before it is tested, so it gets one try at most and the loop ends
        // even when no gun can be fitted.
        slots.erase(slots.begin() + k);
        if (!vehicle.CanPartBeAttached(slot))
            continue;
        const ComplexPhysicObjPartDescription* description = tree ? tree->FindByName(slot) : nullptr;
        // The slot's resource type in the part description tree selects the gun list. A slot that
        // is not in the tree gives -1.
        const int type = description ? description->GetPartResourceType() : -1;
        const PriceList* guns = cache ? cache->FindGunList(type) : nullptr;
        // A type without a list ends the gun tuning for this vehicle; guns fitted in earlier
        // passes stay.
        if (!guns) {
            IResourceTypes* types = GetObjServices().resourceTypes;
            tkx::LogLine(tkx::LOG_ERROR, "Error: invalid resource name for gun: '" + slot + "' for " + vehicle.Describe() +
                                             ": '" + (types ? types->GetResourceName(type) : CStr()) + "'");
            return;
        }
        // The amount charged is the finished gun's worth, affixes included. With 100 left, a gun
        // picked at 90 that its affixes raise to 120 brings the budget to -20 and ends the loop. A
        // failed fitting costs nothing and the next slot is tried.
        if (!guns->IsEmpty())
            budget -= float(SetGeneratedPart(vehicle, slot, guns->PickRandomAffordable(budget), m_gunAffixGeneratorId));
    }
}

uint32_t VehiclesGenerator::SetGeneratedPart(Vehicle& vehicle, const CStr& slot, int partPrototypeId,
                                             int affixGeneratorId) const
{
    // With no part chosen the slot keeps what it holds.
    if (partPrototypeId == -1 || !theObjects)
        return 0;
    // Fetched before SetPart, because afterwards the slot name leads to the new part. It is
    // removed only once the replacement is in, so a failed creation leaves the vehicle's part in
    // place.
    VehiclePart* old = vehicle.GetPartByName(slot);
    const ObjId id = theObjects->CreateNewObject(partPrototypeId, "", INVALID_ID, -1);
    auto* part = dynamic_cast<VehiclePart*>(theObjects->GetEntityByObjId(id));
    if (!part) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: created a NULL part by prototype id " + CStr(partPrototypeId));
        const PrototypeManager* prototypes = GetPrototypeManager();
        const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(partPrototypeId) : nullptr;
        tkx::LogLine(tkx::LOG_INFO, prototype ? "Prototype name = '" + prototype->GetName() + "'"
                                              : CStr("Prototype is NULL"));
        tkx::Assert(false, kCriticalError);
        // An object of another class may exist under this id; it is removed here as nothing else
        // would hold it.
        if (Obj* made = theObjects->GetEntityByObjId(id))
            made->Remove();
        return 0;
    }
    const PrototypeManager* prototypes = GetPrototypeManager();
    // Affixes are applied before the part is valued at the end, so their worth counts towards the
    // returned price.
    if (const auto* affixes = affixGeneratorId == -1 || !prototypes
                                  ? nullptr
                                  : dynamic_cast<const AffixGeneratorPrototypeInfo*>(
                                        prototypes->GetPrototypeInfo(affixGeneratorId)))
        affixes->Apply(part, kMostGunAffixes);
    vehicle.SetPart(slot, part, false);
    if (old)
        old->Remove();
    // Raised to at least zero before the conversion: -5 as an unsigned number would be 4294967291
    // and wipe out the gun budget at once.
    return uint32_t(std::max(part->GetSchwarzScaled(nullptr), 0));
}

tkx::Vector<ObjId> VehiclesGenerator::Generate(const tkx::Vector<CVector>& points,
                                               const tkx::Vector<tkx::Vector<CStr>>& paths, int schwarz)
{
    tkx::Vector<ObjId> out;
    if (points.empty() || paths.empty()) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: vehicle generator has no drop-out point or no path list to place a band");
        return out;
    }
    // A negative schwarz becomes 0, which also turns the tuning off. The count of -1 asks for a
    // draw from the desired range.
    GenerateVehicles(uint32_t(std::max(schwarz, 0)), -1, out);
    const size_t n = out.size();
    // A band of three splits when 0.75 exceeds the draw, and one of five splits whatever is drawn.
    // Bands of one or two stop at the first test and use up no random number.
    const bool split = n > 2 && float(n) * kSplitChancePerVehicle > float(tkx::Rand()) / float(tkx::kRandMax);
    const size_t half = n / 2;
    for (size_t i = 0; i < n; ++i) {
        // The middle index stays with the first group: five vehicles divide into 0 to 2 and 3 to
        // 4, three into 0 to 1 and 2.
        const bool second = split && i > half;
        // The container needs no test here: without it GenerateVehicles returns an empty list and
        // the loop does not run.
        if (auto* vehicle = dynamic_cast<Vehicle*>(theObjects->GetEntityByObjId(out[i])))
            Place(*vehicle, second ? points.back() : points.front(), second ? paths.back() : paths.front());
    }
    return out;
}

void VehiclesGenerator::Place(Vehicle& vehicle, const CVector& point, const tkx::Vector<CStr>& paths) const
{
    CVector free = point;
    // The radius of this very vehicle is used, so larger ones look for more room. When the search
    // fails the given point is used, whatever the call left in the variable.
    if (!FindFreePosition(point, 0, vehicle.GetIntersectionRadius(), free, false))
        free = point;
    vehicle.SetGamePositionOnGround(free, true, false, 0);
    if (paths.empty())
        return;
    const size_t k = size_t(tkx::Rand()) * (paths.size() - 1) / size_t(tkx::kRandMax + 1);
    vehicle.SetExternalPathByName(paths[k]);
}

VehiclesGeneratorFactory& VehiclesGeneratorFactory::Instance()
{
    static VehiclesGeneratorFactory factory;
    return factory;
}

std::unique_ptr<IVehiclesGenerator> VehiclesGeneratorFactory::CreateGenerator()
{
    return std::unique_ptr<IVehiclesGenerator>(new VehiclesGenerator);
}

}  // namespace ai
