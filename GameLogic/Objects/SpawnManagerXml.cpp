// SpawnManager in saved games: the own rotate manager and one "Spawnee" element per pick-up point
// with its timer as "min max value rate".
#include "Core/NumberText.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/SpawnManager.h"

#include <sstream>
#include <string>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// The timer's "min max value rate": the numbers given set the units in that order.
void ReadTimer(RatedValue& timer, const char* text)
{
    // The order must match TimerText: "0 30 12.5 -1" sets minimum 0, maximum 30, value 12.5 and
    // rate -1.
    HookedValue* units[] = {&timer.Min(), &timer.Max(), &timer.Value(), &timer.Rate()};
    std::istringstream parts{std::string(text)};
    std::string part;
    for (HookedValue* unit : units) {
        // A short text ends the reading early; the units not reached keep what the Spawnee
        // constructor gave them.
        if (!(parts >> part))
            return;
        float number = 0.0f;
        // A number out of range also ends the reading, with the units before it already changed.
        if (tkx::ReadLeadingFloat(part.c_str(), number) == tkx::NumberStatus::OutOfRange)
            return;
        unit->Set(number);
    }
}

// Writes what ReadTimer reads, in the same order; four decimals let a countdown resume close to
// where it stood.
CStr TimerText(const RatedValue& timer)
{
    return tkx::FormatFixed(timer.GetMin(), 4) + " " + tkx::FormatFixed(timer.GetMax(), 4) + " " +
           tkx::FormatFixed(timer.GetValue(), 4) + " " + tkx::FormatFixed(timer.GetRate(), 4);
}

void WriteInt(XmlNode* node, const char* name, int value)
{
    node->SetAttribute(name, CStr(value).c_str());
}

}  // namespace

// Restores ids and numbers only. Location pointers and standing effects come later from Build,
// which recognises a loaded manager by its spawnees. Elements are appended to those already held,
// none being cleared first.
void SpawnManager::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    ReadIntAttribute(m_rotateManagerId, runtime, "RotateManagerId");
    ForEachChildElement(file, runtime, "Spawnee", [this](XmlNode* element) {
        auto spawnee = std::make_unique<Spawnee>();
        ReadIntAttribute(spawnee->locationId, element, "CorrespondingLocationId");
        ReadIntAttribute(spawnee->spawneeId, element, "SpawneeId");
        ReadFloatAttribute(spawnee->timeOutForRespawn, element, "TimeOutForRespawn");
        ReadIntAttribute(spawnee->spawneeProtoId, element, "SpawneeProtoId");
        ReadFloatAttribute(spawnee->spawneeLifeTime, element, "SpawneeLifeTime");
        // Without this attribute the timer stays as the default constructor made it.
        if (const char* timer = element->GetAttribute("TimeToNextSpawn"))
            ReadTimer(spawnee->timer, timer);
        m_spawnees.push_back(std::move(spawnee));
    });
}

void SpawnManager::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    if (m_rotateManagerId != INVALID_ID)
        WriteInt(runtime, "RotateManagerId", m_rotateManagerId);
    for (const auto& spawnee : m_spawnees) {
        ref_ptr<XmlNode> element = NewElement(file, "Spawnee");
        // The id comes from the live location, not from locationId, so a spawnee whose location
        // was not found is written without one.
        if (spawnee->location)
            WriteInt(element.get(), "CorrespondingLocationId", spawnee->location->GetId());
        // Written even when it is INVALID_ID: that value says the pick-up is not out, and the
        // saved timer says when the next attempt is due.
        WriteInt(element.get(), "SpawneeId", spawnee->spawneeId);
        element->SetAttribute("TimeOutForRespawn", tkx::FormatFixed(spawnee->timeOutForRespawn, 3).c_str());
        WriteInt(element.get(), "SpawneeProtoId", spawnee->spawneeProtoId);
        element->SetAttribute("SpawneeLifeTime", tkx::FormatFixed(spawnee->spawneeLifeTime, 3).c_str());
        element->SetAttribute("TimeToNextSpawn", TimerText(spawnee->timer).c_str());
        runtime->AppendChild(element.get());
    }
}

}  // namespace ai
