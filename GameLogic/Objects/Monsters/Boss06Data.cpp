// Boss06 as data: its runtime element and its script methods StartThrowing, StartMindShifting and
// RemoveThrowingLocation.
#include "Core/TextConvert.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Boss06.h"
#include "GameLogic/Utils.h"

#include <algorithm>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Lets scripts drive the boss and carries its fight through a save. A script call finds the boss
// as object 0 of its context and is forwarded to the member function of the same name, which
// changes the state that the runtime element later stores. The phase decides what is saved:
// timers, throw locations and body part ids are written only in the phases that use them. Loading
// therefore settles the phase first and then reads the rest under the same attribute names.
int StartThrowing(ScriptContext& context)
{
    static_cast<Boss06*>(context.GetObject(0, "Boss06"))->StartThrowing();
    return 1;
}

int StartMindShifting(ScriptContext& context)
{
    static_cast<Boss06*>(context.GetObject(0, "Boss06"))->StartMindShifting(static_cast<Obj*>(context.GetObject(1, "Obj")));
    return 1;
}

int RemoveThrowingLocation(ScriptContext& context)
{
    static_cast<Boss06*>(context.GetObject(0, "Boss06"))->RemoveThrowingLocation(CStr(context.GetString(1)));
    return 1;
}

// The entry of null pointers closes the table and has to stay last; new methods go above it. The
// parameter text lists only the script's own arguments, which the functions read from index 1 on,
// since index 0 is the boss.
const ScriptMethod kBoss06ScriptMethods[] = {
    {"StartThrowing", SCRIPT_METHOD_CONTEXT, {StartThrowing}, 0, "void", "", ""},
    {"StartMindShifting", SCRIPT_METHOD_CONTEXT, {StartMindShifting}, 0, "void", "Obj bossBody2",
     "Starts mind-shifting phase"},
    {"RemoveThrowingLocation", SCRIPT_METHOD_CONTEXT, {RemoveThrowingLocation}, 0, "void",
     "const CStr& locationName", "Remove location from list"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

void WriteId(XmlNode* runtime, const char* name, ObjId id)
{
    runtime->SetAttribute(name, FormatStr("%d", id).c_str());
}

}  // namespace

tkx::Class Boss06::s_class = {"Boss06", sizeof(Boss06), &CannotCreateDirectly, &Obj::StaticClass, -1,
                              kBoss06ScriptMethods};

void Boss06::RemoveThrowingLocation(const CStr& locationName)
{
    // Without an object container the id is INVALID_ID. The erase drops every entry equal to the
    // id, so a location listed twice goes at once, and an id that is not in the list changes
    // nothing. The location in current use, m_throwLocation, is not touched.
    const ObjId id = theObjects ? theObjects->GetObjIdByName(locationName.c_str()) : INVALID_ID;
    std::erase(m_throwLocationIds, id);
}

void Boss06::SaveRuntimeToXml(XmlFile*, XmlNode* runtime)
{
    WriteId(runtime, "Phase", m_phase);
    if (m_phase == BOSS06_THROWING || m_phase == BOSS06_POISONING)
        WriteFloatAttribute(runtime, "TimeOut", m_timeOut);
    if (m_vehicleToBeThrown != INVALID_ID)
        WriteId(runtime, "VehicleToBeThrown", m_vehicleToBeThrown);
    if (!m_thrownVehicles.empty())
        runtime->SetAttribute("ThrownVehicles", JoinIds(m_thrownVehicles, ' ').c_str());
    WriteFloatAttribute(runtime, "TimeFromThrowingStart", m_timeFromThrowingStart);
    if (m_phase == BOSS06_THROWING) {
        runtime->SetAttribute("ThrowLocationIds", JoinIds(m_throwLocationIds, ' ').c_str());
        WriteId(runtime, "ThrowLocation", m_throwLocation);
    }
    // Relies on the order of Boss06Phase: the range 2 to 4 covers mind shifting, poisoning and
    // defeated. A phase inserted into the enum moves this range and also changes the meaning of
    // the saved number.
    if (m_phase >= BOSS06_MIND_SHIFTING && m_phase <= BOSS06_DEFEATED) {
        WriteId(runtime, "RadarId", m_radarId);
        WriteId(runtime, "PoisonGunId", m_poisonGunId);
        WriteId(runtime, "MindShiftGunId", m_mindShiftGunId);
        WriteId(runtime, "DummyId", m_dummyId);
        WriteFloatAttribute(runtime, "RadarDurabilityEnd", m_radarDurabilityEnd);
    }
}

void Boss06::LoadRuntimeFromXml(XmlFile*, XmlNode* runtime)
{
    int phase = BOSS06_IDLE;
    ReadIntAttribute(phase, runtime, "Phase");
    // A number outside the enum falls back to idle, for example 7 or -1. This has to come before
    // the timer is read, because the test below uses the corrected phase.
    m_phase = phase >= BOSS06_IDLE && phase <= BOSS06_DEFEATED ? phase : BOSS06_IDLE;
    if (m_phase == BOSS06_THROWING || m_phase == BOSS06_POISONING)
        ReadFiniteFloat(m_timeOut, runtime, "TimeOut");
    ReadIntAttribute(m_vehicleToBeThrown, runtime, "VehicleToBeThrown");
    // An empty list was not written by the save, so a missing or empty attribute leaves the member
    // alone; otherwise the whole list is replaced, not appended to.
    if (const char* ids = runtime->GetAttribute("ThrownVehicles"); ids && *ids)
        m_thrownVehicles = SplitIds(ids, ' ');
    ReadFiniteFloat(m_timeFromThrowingStart, runtime, "TimeFromThrowingStart");
    if (const char* ids = runtime->GetAttribute("ThrowLocationIds"); ids && *ids)
        m_throwLocationIds = SplitIds(ids, ' ');
    ReadIntAttribute(m_throwLocation, runtime, "ThrowLocation");
    // The part ids are read in every phase, although the save writes them only from mind shifting
    // on.
    ReadIntAttribute(m_radarId, runtime, "RadarId");
    ReadIntAttribute(m_poisonGunId, runtime, "PoisonGunId");
    ReadIntAttribute(m_mindShiftGunId, runtime, "MindShiftGunId");
    ReadIntAttribute(m_dummyId, runtime, "DummyId");
    ReadFiniteFloat(m_radarDurabilityEnd, runtime, "RadarDurabilityEnd");
}

}  // namespace ai
