// Vehicle: the object layer of its XML element, in the live world of a level and in saved games:
// after the parts the cargo grid (Repository), the external path it follows (PathNum,
// IsMovingAlongExternalPath, CanBeDistractedFromMoving and the Path element) and the trailer
// with its own object layer, hitched again where it was.
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/Map.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/PathRequest.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// The child is filled by write before it is hung into the element.
void AppendChildElement(XmlFile* file, XmlNode* element, const char* name, auto write)
{
    ref_ptr<XmlNode> child = NewElement(file, name);
    write(child.get());
    element->AppendChild(child.get());
}

}  // namespace

// Optional values are written only when they are set, so an absent attribute or element stands for
// the default. LoadFromXml reads the same names back.
void Vehicle::SaveToXml(XmlFile* file, XmlNode* element)
{
    ComplexPhysicObj::SaveToXml(file, element);
    if (m_repository)
        AppendChildElement(file, element, "Repository",
                           [&](XmlNode* repository) { m_repository->SaveToXml(file, repository); });
    if (m_motion.pathNum != -1)
        element->SetAttribute("PathNum", FormatStr("%d", m_motion.pathNum).c_str());
    if (m_motion.movingAlongExternalPath)
        element->SetAttribute("IsMovingAlongExternalPath", "1");
    if (m_motion.canBeDistractedFromMoving)
        element->SetAttribute("CanBeDistractedFromMoving", "1");
    if (m_externalPath)
        AppendChildElement(file, element, "Path", [&](XmlNode* path) { m_externalPath->SaveToXml(path); });
    SaveTrailer(file, element);
}

void Vehicle::SaveTrailer(XmlFile* file, XmlNode* element)
{
    // The trailer is saved by this same SaveToXml, so a trailer that pulls another one nests it
    // inside its own element.
    if (Vehicle* trailer = GetTrailer())
        AppendChildElement(file, element, "Trailer", [&](XmlNode* node) { trailer->SaveToXml(file, node); });
}

void Vehicle::LoadFromXml(XmlFile* file, XmlNode* element)
{
    ComplexPhysicObj::LoadFromXml(file, element);
    // The grid is set up after the base has loaded the parts, since it depends on the basket, and
    // before the Repository element is read into it.
    SetupCargoGrid();
    ref_ptr<XmlNode> repository = FirstChildElement(file, element, "Repository");
    if (!repository->IsNull() && m_repository) {
        m_repository->LoadFromXml(file, repository.get());
        // The cargo has just changed, so the mass is worked out again.
        UpdateMass();
    }
    ReadIntAttribute(m_motion.pathNum, element, "PathNum");
    // The move status has no attribute of its own here. It is set to 1 only if the flag was read
    // and is true; a missing or false flag leaves it untouched.
    if (tkx::cmn::ReadXmlBool(m_motion.movingAlongExternalPath, element, "IsMovingAlongExternalPath") &&
        m_motion.movingAlongExternalPath)
        m_motion.moveStatus = 1;
    tkx::cmn::ReadXmlBool(m_motion.canBeDistractedFromMoving, element, "CanBeDistractedFromMoving");
    ref_ptr<XmlNode> path = FirstChildElement(file, element, "Path");
    if (!path->IsNull()) {
        m_externalPath = std::make_unique<PathRequest>();
        m_externalPath->LoadFromXml(path.get(), g_CurrentMap);
    }
    // The trailer comes last, when this vehicle has its own parts, cargo and path.
    LoadTrailer(file, element);
}

// A Trailer element that gives no vehicle hitches nothing.
void Vehicle::LoadTrailer(XmlFile* file, XmlNode* element)
{
    ref_ptr<XmlNode> node = FirstChildElement(file, element, "Trailer");
    if (node->IsNull())
        return;
    IObjectLoader* loader = GetObjServices().objectLoader;
    // Without a loader the id stays invalid, the lookup is skipped, and the case ends in the error
    // below.
    const ObjId id = loader ? loader->LoadObject(file, node.get()) : INVALID_ID;
    Obj* object = id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
    if (object && object->IsKindOf(StaticClass())) {
        HitchTrailer(static_cast<Vehicle*>(object), false);
        return;
    }
    // The attribute may be missing, so its null pointer is replaced by an empty text in the
    // message.
    const char* prototype = node->GetAttribute("Prototype");
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: loading trailer which is not a vehicle: ") +
                                     (object ? object->Describe()
                                             : CStr("no object of prototype '") + (prototype ? prototype : "") + "'"));
}

}  // namespace ai
