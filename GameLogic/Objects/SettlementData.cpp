// Settlement as data: its prototype record and the part teams under "Parts".
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Settlement.h"
#include "GameLogic/Objects/Team.h"

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

constexpr const char* kPartPrototype = "settlementTeam";

// The part names in name order, each with its default prototype.
struct PartDefault {
    CStr name;
    int prototypeId;
};

// Built on each call, so the id follows the current prototype manager; without one it is -1.
// Loading and saving both walk this list and so agree on names and defaults.
tkx::Vector<PartDefault> PartDefaults()
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototypeId = prototypes ? prototypes->GetPrototypeIdByName(kPartPrototype) : -1;
    return {{CStr(Settlement::kAttackTeam), prototypeId}, {CStr(Settlement::kDefendTeam), prototypeId}};
}

// Without an element the part is made fresh from its default prototype; with one, the object
// loader builds it. Both give an id, INVALID_ID on failure, and only a failed load from XML is
// logged here.
ObjId LoadPart(XmlFile* file, XmlNode* element, const PartDefault& part)
{
    if (!element) {
        if (!theObjects)
            return INVALID_ID;
        // Made without a parent, because SetPart attaches the team afterwards.
        return theObjects->CreateObjectWithBelong(part.prototypeId, "", INVALID_ID, -1);
    }
    IObjectLoader* loader = GetObjServices().objectLoader;
    const ObjId id = loader ? loader->LoadObject(file, element) : INVALID_ID;
    if (id == INVALID_ID)
        tkx::LogLine(tkx::LOG_ERROR, "Error: could not read object part from XML, part name = '" + part.name + "'");
    return id;
}

}  // namespace

bool SettlementPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    ForEachChildElement(file, node, "zone", [&](XmlNode* element) {
        // A new zone for each element, so values read for one zone do not carry over to the next;
        // it starts with offset 0 and radius 10.
        SettlementZone zone;
        tkx::cmn::ReadXmlString(zone.action, element, "action");
        ReadFiniteVector(zone.offset, element, "offset");
        ReadFloatAttribute(zone.radius, element, "radius");
        m_zones.push_back(zone);
    });
    // Cleared first, so a name from an earlier load cannot survive.
    m_vehicles = CStr();
    tkx::cmn::ReadXmlString(m_vehicles, node, "Vehicles");
    return true;
}

// LoadFromXml only keeps the name; the lookup waits until here, as it needs the named prototype to
// be registered. The vehicles lookup does not affect the result, which is the parent's.
int SettlementPrototypeInfo::ResolveParent()
{
    const int parent = SimplePhysicObjPrototypeInfo::ResolveParent();
    if (m_vehicles.IsEmpty())
        return parent;
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_vehiclesPrototypeId = prototypes ? prototypes->GetPrototypeId(m_vehicles) : -1;
    if (m_vehiclesPrototypeId == -1)
        tkx::LogLine(tkx::LOG_ERROR, "Error: invalid vehicles prototype '" + m_vehicles +
                                         "' for settlement prototype '" + GetName() + "'");
    return parent;
}

void Settlement::LoadFromXml(XmlFile* file, XmlNode* element)
{
    SimplePhysicObj::LoadFromXml(file, element);
    const ref_ptr<XmlNode> parts = FirstChildElement(file, element, "Parts");
    const bool hasParts = parts->IsType(tkx::cmn::XML_ELEMENT);
    for (const PartDefault& part : PartDefaults()) {
        // Declared outside the block to keep the node referenced while the raw partElement is used
        // by LoadPart below.
        ref_ptr<XmlNode> found;
        XmlNode* partElement = nullptr;
        if (hasParts) {
            found = FirstChildElement(file, parts.get(), part.name.c_str());
            if (found->IsType(tkx::cmn::XML_ELEMENT))
                partElement = found.get();
        }
        // Three cases follow. No element leaves this true and LoadPart makes a fresh team;
        // present="no" skips the part and leaves it empty; any other element is loaded as an
        // object.
        bool present = true;
        if (partElement)
            tkx::cmn::ReadXmlBool(present, partElement, "present");
        if (!present)
            continue;
        const ObjId id = LoadPart(file, partElement, part);
        Obj* obj = theObjects && id != INVALID_ID ? theObjects->GetEntityByObjId(id) : nullptr;
        if (!obj)
            continue;
        // The class is checked before the cast, since an element may describe an object of another
        // kind; such an object does not become the part.
        if (obj->IsKindOf(Team::StaticClass()))
            SetPart(part.name, static_cast<Team*>(obj));
        else
            tkx::LogLine(tkx::LOG_ERROR, "Error: the part '" + part.name + "' isn't a Team");
    }
}

void Settlement::SaveToXml(XmlFile* file, XmlNode* element)
{
    SimplePhysicObj::SaveToXml(file, element);
    ref_ptr<XmlNode> parts = NewElement(file, "Parts");
    element->AppendChild(parts.get());
    const bool savedGame = theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME;
    for (const PartDefault& part : PartDefaults()) {
        Team* team = GetPart(part.name);
        // Leaving the part out loses nothing, as loading makes the same team again from the
        // default prototype. An empty part must still be written with "no", or loading would fill
        // it.
        if (!savedGame && team && team->GetPrototypeId() == part.prototypeId && team->IsSameAsPrototype())
            continue;
        ref_ptr<XmlNode> partElement = NewElement(file, part.name.c_str());
        partElement->SetAttribute("present", team ? "yes" : "no");
        // The team writes into the same element that carries "present", which is where LoadPart
        // hands it to the loader.
        if (team)
            team->SaveToXml(file, partElement.get());
        parts->AppendChild(partElement.get());
    }
}

}  // namespace ai
