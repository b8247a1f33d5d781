/*
 * Builds a team around one generated vehicle and gives it a random load. The prototype record
 * supplies a generator name and a ware list; the team's constructor turns the name into an id, and
 * Spawn uses that id to find the generator, place a vehicle and adopt it as a child. Load then
 * picks the cargo from the prototype's wares. Since the lookup happens once, the generator's
 * prototype has to be known before a team is constructed.
 */
#include "GameLogic/Objects/VagabondTeam.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/WanderersGenerator.h"

namespace ai {

tkx::Class VagabondTeam::s_class = {"VagabondTeam", sizeof(VagabondTeam), &CannotCreateDirectly, &Team::StaticClass};

namespace {

constexpr const char* kWareSeparators = "(), ;\t";
constexpr int kMostVagabondItems = 3;

}  // namespace

bool VagabondTeamPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!TeamPrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_vehicleGeneratorName, node, "VehicleGeneratorPrototype");
    // Without the attribute the list stays as it is, and Load puts nothing into a vehicle while
    // the list is empty.
    if (const char* wares = node->GetAttribute("WaresPrototypes"))
        tkx::SplitString(wares, m_wareNames, kWareSeparators);
    return true;
}

Obj* VagabondTeamPrototypeInfo::CreateObject() const
{
    return new VagabondTeam(this);
}

VagabondTeam::VagabondTeam(const VagabondTeamPrototypeInfo* prototype) : Team(prototype)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const CStr& name = prototype->GetVehicleGeneratorName();
    m_vehicleGeneratorId = prototypes ? prototypes->FindPrototypeId(name) : -1;
    if (m_vehicleGeneratorId == -1)
        tkx::LogLine(tkx::LOG_INFO, "Unknown VehiclesGenerator " + name);
}

void VagabondTeam::Spawn(const CVector& point)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    // The cast also gives null for a prototype of another class, so a name that belongs to
    // something other than a wanderers generator ends here as well.
    const auto* generator = dynamic_cast<const WanderersGeneratorPrototypeInfo*>(
        prototypes ? prototypes->GetPrototypeInfo(m_vehicleGeneratorId) : nullptr);
    tkx::Assert(generator != nullptr, "proto");
    if (!generator || !theObjects)
        return;
    tkx::Vector<ObjId> vehicles;
    generator->GenerateAndPlace(point, 1, vehicles);
    // A generator without a count makes one vehicle per entry: those beyond the first go again.
    for (size_t i = 1; i < vehicles.size(); ++i)
        if (Obj* extra = theObjects->GetEntityByObjId(vehicles[i]))
            extra->Remove();
    auto* vehicle = vehicles.empty() ? nullptr : dynamic_cast<Vehicle*>(theObjects->GetEntityByObjId(vehicles[0]));
    if (!vehicle)
        return;
    vehicle->SetGamePositionOnGround(vehicle->GetPosition());
    vehicle->SetRandomSkin();
    vehicle->SetBelong(GetBelong());
    AddChild(vehicle);
    Load(*vehicle);
}

// An empty ware list loads nothing.
void VagabondTeam::Load(Vehicle& vehicle) const
{
    // The static cast holds because the constructor accepts no other prototype type.
    const tkx::Vector<CStr>& wares = static_cast<const VagabondTeamPrototypeInfo*>(GetPrototypeInfo())->GetWareNames();
    if (wares.empty())
        return;
    const CStr& ware = wares[size_t(tkx::Rand()) % wares.size()];
    // The remainder is 0 to 2, so the count is 1 to 3: a random value of 5 gives 5 % 3 + 1 = 3.
    const int count = tkx::Rand() % kMostVagabondItems + 1;
    vehicle.AddItemsToRepository(ware.c_str(), count);
}

}  // namespace ai
