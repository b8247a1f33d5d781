/*
 * Runs a team of vehicles that gives up once the player has got away from it. Each Think measures
 * the distance to the player's vehicle and feeds two separate clocks: one orders the team to stop,
 * the other removes its vehicles. The vehicles come from a generator held by the prototype record,
 * which GenerateVehicles asks for ids and whose vehicles it adopts as children. The clocks, their
 * limits and the generated flag are saved with the team, so a chase goes on after loading where it
 * was.
 */
#include "GameLogic/Objects/InfectionTeam.h"

#include "Core/NumberText.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/InfectionTeamPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class InfectionTeam::s_class = {"InfectionTeam", sizeof(InfectionTeam), &CannotCreateDirectly,
                                     &Team::StaticClass, -1, nullptr};

namespace {

constexpr int kCommandStop = 3;
// Past the blind stop the clock starts far below zero, so the stop happens once per escape.
constexpr float kBlindDone = -100000000.0f;

}  // namespace

InfectionTeam::InfectionTeam(const InfectionTeamPrototypeInfo* prototype) : Team(prototype)
{
    // The team has to outlive its vehicles: Think empties it on purpose, and the generated flag
    // stays with it.
    SetRemoveWhenChildrenDead(false);
}

void InfectionTeam::Think(float dt)
{
    Team::Think(dt);
    const auto* vehicle = dynamic_cast<const PhysicObj*>(GetLivePlayerVehicle());
    // With no live player vehicle both clocks stand still; they are not reset.
    if (!vehicle)
        return;
    const bool empty = GetNumVehicles() == 0;
    const float distance = empty ? kFar : GetDistToPhysicObj(vehicle);

    // A distance equal to the limit already counts as beyond. Coming nearer, or having no
    // vehicles, starts the clock over, so only an unbroken time away counts.
    if (m_blindTeamDist > distance || empty)
        m_timeBeyondBlindDist = 0.0f;
    else
        m_timeBeyondBlindDist += dt;
    // This limit must be exceeded, while the critical one below need only be reached: with both at
    // 5 and steps of 0.5, the tenth step removes the vehicles and the stop would need the
    // eleventh.
    if (m_timeBeyondBlindDist > m_blindTeamTime) {
        GetAI()->SetCommand(kCommandStop, tkx::AIParam(), tkx::AIParam(), tkx::AIParam());
        // Floats of this size lie 8 apart, so adding a frame's time does not move the clock at
        // all. Only the reset above, when the player is near again or the team is empty, arms the
        // stop anew.
        m_timeBeyondBlindDist = kBlindDone;
    }

    if (m_criticalTeamDist > distance || empty)
        m_timeBeyondCriticalDist = 0.0f;
    else
        m_timeBeyondCriticalDist += dt;
    if (m_timeBeyondCriticalDist >= m_criticalTeamTime) {
        RemoveAllVehicles();
        m_timeBeyondCriticalDist = 0.0f;
    }
}

void InfectionTeam::GenerateVehicles(const tkx::Vector<CVector>& points, const tkx::Vector<tkx::Vector<CStr>>& paths,
                                     int schwarz)
{
    // Set before the checks, so the flag records that generation was asked for, even when there is
    // no generator or it yields nothing.
    m_generated = true;
    const auto* prototype = static_cast<const InfectionTeamPrototypeInfo*>(GetPrototypeInfo());
    IVehiclesGenerator* generator = prototype ? prototype->GetGenerator() : nullptr;
    if (!generator || !theObjects)
        return;
    // The generator answers ids, and those that do not lead to a vehicle are passed over without
    // joining the team.
    for (ObjId id : generator->Generate(points, paths, schwarz))
        if (auto* vehicle = dynamic_cast<Vehicle*>(theObjects->GetEntityByObjId(id))) {
            AddChild(vehicle);
            vehicle->SetRandomSkin();
        }
}

void InfectionTeam::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Team::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("Generated", m_generated ? "1" : "0");
    const std::pair<const char*, float> values[] = {
        {"CriticalTeamDist", m_criticalTeamDist}, {"CriticalTeamTime", m_criticalTeamTime},
        {"TimeBeyondCriticalDist", m_timeBeyondCriticalDist}, {"BlindTeamDist", m_blindTeamDist},
        {"BlindTeamTime", m_blindTeamTime}, {"TimeBeyondBlindDist", m_timeBeyondBlindDist}};
    // Three decimals are kept, so 12.34567 is written as 12.346. The value kBlindDone is written
    // like any other, which keeps a stop already ordered from being repeated after loading.
    for (const auto& [name, value] : values)
        runtime->SetAttribute(name, tkx::FormatFixed(value, 3).c_str());
}

void InfectionTeam::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Team::LoadRuntimeFromXml(file, runtime);
    // The names have to match those written by SaveRuntimeToXml.
    tkx::cmn::ReadXmlBool(m_generated, runtime, "Generated");
    ReadFiniteFloat(m_criticalTeamDist, runtime, "CriticalTeamDist");
    ReadFiniteFloat(m_criticalTeamTime, runtime, "CriticalTeamTime");
    ReadFiniteFloat(m_timeBeyondCriticalDist, runtime, "TimeBeyondCriticalDist");
    ReadFiniteFloat(m_blindTeamDist, runtime, "BlindTeamDist");
    ReadFiniteFloat(m_blindTeamTime, runtime, "BlindTeamTime");
    ReadFiniteFloat(m_timeBeyondBlindDist, runtime, "TimeBeyondBlindDist");
}

InfectionTeamPrototypeInfo::InfectionTeamPrototypeInfo()
{
    // The factory is asked once, here, so it must be registered before the record is built.
    // Otherwise m_generator stays empty, which the methods below and GenerateVehicles allow for.
    if (IVehiclesGeneratorFactory* factory = GetObjServices().vehiclesGenerators)
        m_generator = factory->CreateGenerator();
}

bool InfectionTeamPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!TeamPrototypeInfo::LoadFromXml(file, node))
        return false;
    // The generator reads its settings from the same node as the team, once the team's own
    // attributes are accepted.
    if (m_generator)
        m_generator->LoadFromXml(file, node);
    return true;
}

int InfectionTeamPrototypeInfo::ResolveParent()
{
    const int parentId = TeamPrototypeInfo::ResolveParent();
    if (m_generator)
        m_generator->PostLoad();
    return parentId;
}

Obj* InfectionTeamPrototypeInfo::CreateObject() const
{
    return new InfectionTeam(this);
}

}  // namespace ai
