// Tornado as data: its attributes and the caught objects in the live-world file.
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Tornado.h"

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Writes a tornado's wandering state and its caught objects as attributes and reads them back
// under the same names. Saving and loading each run the base class first, then the tornado's own
// values, and each entry of the caught map becomes one child element. A name changed in one
// direction must be changed in the other. Vectors and times pass through three decimals, so a
// reload gives them back rounded to a thousandth.
void WriteVector(XmlNode* node, const char* name, const CVector& v)
{
    node->SetAttribute(name, FormatStr("%.3f %.3f %.3f", double(v.x), double(v.y), double(v.z)).c_str());
}

}  // namespace

void Tornado::SaveToXml(XmlFile* file, XmlNode* element)
{
    SimplePhysicObj::SaveToXml(file, element);
    element->SetAttribute("Location", m_location.c_str());
    // Other save modes leave the id out even while a funnel exists.
    if (theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME)
        element->SetAttribute("EffectObjId", FormatStr("%d", m_effectObjId).c_str());
    WriteVector(element, "InitialPosition", m_initialPosition);
    WriteVector(element, "CurrentPosition", m_currentPosition);
    element->SetAttribute("WalkingTime", FormatStr("%.3f", double(m_walkingTime)).c_str());
    WriteVector(element, "DVector", m_dVector);
    // Object 42, spinning with 1.25 s left, becomes ObjId "42", Phase "1", Time "1.250".
    for (const auto& [id, record] : m_caught) {
        ref_ptr<XmlNode> caught = NewElement(file, "PhysicObj");
        caught->SetAttribute("ObjId", FormatStr("%d", id).c_str());
        caught->SetAttribute("Phase", FormatStr("%d", record.phase).c_str());
        caught->SetAttribute("Time", FormatStr("%.3f", double(record.time)).c_str());
        element->AppendChild(caught.get());
    }
}

// A phase outside the cycle is logged and starts the object's cycle again.
void Tornado::LoadFromXml(XmlFile* file, XmlNode* element)
{
    SimplePhysicObj::LoadFromXml(file, element);
    tkx::cmn::ReadXmlString(m_location, element, "Location");
    ReadIntAttribute(m_effectObjId, element, "EffectObjId");
    ReadFiniteVector(m_initialPosition, element, "InitialPosition");
    ReadFiniteVector(m_currentPosition, element, "CurrentPosition");
    ReadFloatAttribute(m_walkingTime, element, "WalkingTime");
    ReadFiniteVector(m_dVector, element, "DVector");
    ForEachChildElement(file, element, "PhysicObj", [&](XmlNode* caught) {
        ObjId id = INVALID_ID;
        // Made anew for each child, so nothing read for one object carries over to the next.
        CatchRecord record;
        ReadIntAttribute(id, caught, "ObjId");
        ReadIntAttribute(record.phase, caught, "Phase");
        ReadFloatAttribute(record.time, caught, "Time");
        if (record.phase < CATCHING || record.phase > THROWN) {
            // Logged before the reset below, which would overwrite the phase being reported.
            tkx::LogF(tkx::LOG_ERROR, "Error: invalid phase %d of a caught object for %s", record.phase,
                      Describe().c_str());
            // The time is dropped with the phase, since its meaning depends on the phase.
            record = CatchRecord();
        }
        // A second child with the same id replaces the first.
        m_caught[id] = record;
    });
}

}  // namespace ai
