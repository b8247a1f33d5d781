// Town as data: the prototype record, the properties MaxDefenders and OpenGateToPlayer, the level
// data and the saved game's runtime state.
#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/TownPrototypeInfo.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Registration and the three property switches below key on these two ids. An id that matches
// neither goes on to Settlement, so a base property numbered 76 or 77 would be hidden by the
// town's own.
constexpr int PROP_MAX_DEFENDERS = 76;
constexpr int PROP_OPEN_GATE_TO_PLAYER = 77;
// Brackets, commas, semicolons, spaces and tabs all separate, so a name can't contain any of them.
// WriteNames joins with a space, which is in this set, so ReadNames can split its output again.
constexpr const char* kNameSeparators = "(), ;\t";

// The whole text as an unsigned 32-bit number in decimal, 0x hex or leading-0 octal.
bool ParseCost(const CStr& text, uint32_t& value)
{
    const char* begin = text.c_str();
    // strtoull would accept a sign and wrap a negative number round to a large positive one, and
    // it would turn an empty text into 0, so both are refused first.
    if (*begin == '-' || *begin == '+' || *begin == '\0')
        return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but doesn't clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    // Base 0 picks the notation from the prefix: "10" gives 10, "0x10" gives 16 and "010" gives 8.
    const unsigned long long number = std::strtoull(begin, &end, 0);
    // The end pointer must stand on the terminator, so "12a" fails, and so does "08", because 8 is
    // no octal digit. 4294967295 is the largest cost accepted; value stays untouched on failure.
    if (errno != 0 || *end != '\0' || number > std::numeric_limits<uint32_t>::max())
        return false;
    value = uint32_t(number);
    return true;
}

// Gives -1 for an empty name or when there is no prototype manager, the same value the generator
// fields start with.
int ResolvePrototype(const CStr& name)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    return prototypes && !name.IsEmpty() ? prototypes->GetPrototypeId(name) : -1;
}

// A missing attribute gives an empty list, so a caller that assigns the result drops whatever it
// held before.
tkx::Vector<CStr> ReadNames(const XmlNode* node, const char* name)
{
    tkx::Vector<CStr> names;
    if (const char* text = node->GetAttribute(name))
        tkx::SplitString(text, names, kNameSeparators);
    return names;
}

void WriteNames(XmlNode* node, const char* name, const tkx::Vector<CStr>& names)
{
    CStr text;
    // The space goes in only once there is text before it, so "a" and "b" become "a b". An empty
    // list still writes the attribute, with no names in it.
    for (const CStr& entry : names)
        text += (text.IsEmpty() ? "" : " ") + entry;
    node->SetAttribute(name, text.c_str());
}

// Emptied when it has fewer than two vehicle points.
void ReadPath(CinematicPath& path, const CStr& owner, XmlFile* file, XmlNode* element, const char* name)
{
    const ref_ptr<XmlNode> node = FirstChildElement(file, element, name);
    // With no element to read, the path keeps its former value. An element that is present
    // replaces it completely.
    if (!node->IsType(tkx::cmn::XML_ELEMENT))
        return;
    path = CinematicPath();
    path.LoadFromXml(owner, file, node.get());
    // The placement in EnterTown takes its heading from the first and last point, which needs two
    // of them. Resetting the whole object drops the camera points too, so EnterTown sees an empty
    // path and shows the town view at once.
    if (path.GetVehiclePath().size() < 2)
        path = CinematicPath();
}

void WritePath(const CinematicPath& path, XmlFile* file, XmlNode* element, const char* name)
{
    ref_ptr<XmlNode> node = NewElement(file, name);
    path.SaveToXml(file, node.get());
    element->AppendChild(node.get());
}

}  // namespace

TownPrototypeInfo::TownPrototypeInfo()
{
    m_collisionTrimeshAllowed = true;
    SetBodyType(BODY_MODEL);
}

bool TownPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    // When the base record fails to load, none of the town's own attributes are read.
    if (!SettlementPrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_musicName, node, "MusicName");
    if (const char* text = node->GetAttribute("LogosAndCosts"))
        LoadLogosAndCosts(text);
    tkx::cmn::ReadXmlString(m_gateModelFile, node, "GateModelFile");
    // The limit is tested only when the attribute was read, as the default of 1 lies within it. A
    // value of 8 is reported and then cut to 5, while 5 passes unchanged.
    if (ReadIntAttribute(m_maxDefenders, node, "MaxDefenders") && m_maxDefenders > kMaxDefenders) {
        tkx::Assert(false, "m_maxDefenders <= MAX_VEHICLES_IN_TEAM");
        // The team's formation has no more slots.
        m_maxDefenders = kMaxDefenders;
    }
    tkx::cmn::ReadXmlBool(m_isSellingDrugs, node, "IsSellingDrugs");
    tkx::cmn::ReadXmlBool(m_isBuyingDrugs, node, "IsBuyingDrugs");
    // The three generators are kept here as names; ResolveParent turns them into prototype ids.
    tkx::cmn::ReadXmlString(m_gunGeneratorName, node, "GunGenerator");
    tkx::cmn::ReadXmlString(m_gunAffixGeneratorName, node, "GunAffixGenerator");
    tkx::cmn::ReadXmlString(m_cabinsAndBasketsAffixGeneratorName, node, "CabinsAndBasketsAffixGenerator");
    ReadCountAttribute(m_desiredGunsInWorkshop, node, "DesiredGunsInWorkshop");
    ReadCountAttribute(m_gunAffixesCount, node, "GunAffixesCount");
    ReadCountAttribute(m_cabinsAndBasketsAffixesCount, node, "CabinsAndBasketsAffixesCount");
    ReadCountAttribute(m_collisionLayersBelowVehicle, node, "NumCollisionLayersBelowVehicle");
    LoadResourceCoeffs(file, node);
    return true;
}

void TownPrototypeInfo::LoadLogosAndCosts(const char* text)
{
    m_logosAndCosts.clear();
    tkx::Vector<CStr> pieces;
    tkx::SplitString(text, pieces, kNameSeparators);
    // Pieces are taken in twos, name then cost. A last name without a cost is dropped: "A 10 B"
    // yields only A = 10.
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        uint32_t cost = 0;
        if (!ParseCost(pieces[i + 1], cost)) {
            tkx::LogLine(tkx::LOG_ERROR, "Error: invalid logo cost '" + pieces[i + 1] + "' in prototype '" +
                                             GetName() + "'");
            // Only this pair is lost. The step of two keeps the following names and costs aligned,
            // so "A x B 20" still yields B = 20.
            continue;
        }
        // A repeated name overwrites the earlier cost, so "A 10 A 20" ends as 20.
        if (!pieces[i].IsEmpty())
            m_logosAndCosts[pieces[i]] = cost;
    }
}

void TownPrototypeInfo::LoadResourceCoeffs(XmlFile* file, XmlNode* node)
{
    m_resourceCoeffs.clear();
    IResourceTypes* resources = GetObjServices().resourceTypes;
    ForEachChildElement(file, node, "ResourceCoeff", [&](XmlNode* child) {
        // A fresh range for each child, so a missing "Coeff" or "Dispersion" means 1 and 0 and not
        // the previous child's values.
        ResourceCoeffRange range;
        ReadFloatAttribute(range.coeff, child, "Coeff");
        ReadFloatAttribute(range.dispersion, child, "Dispersion");
        const char* name = child->GetAttribute("Resource");
        // Without the resource service every child counts as unknown: each one is logged and the
        // map stays empty.
        const int id = resources && name ? resources->GetResourceId(name) : -1;
        if (id == -1) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Unknown resource name: ") + (name ? name : ""));
            return;
        }
        // emplace leaves an existing entry alone, so the first child of a resource wins.
        // Town::LoadRuntimeFromXml assigns instead, and there the last one wins.
        m_resourceCoeffs.emplace(id, range);
    });
}

// Only the base decides the result. A generator that can't be resolved is left at the lookup's
// answer and doesn't change what the caller gets.
int TownPrototypeInfo::ResolveParent()
{
    const int parent = SettlementPrototypeInfo::ResolveParent();
    m_gunGenerator = ResolvePrototype(m_gunGeneratorName);
    m_gunAffixGenerator = ResolvePrototype(m_gunAffixGeneratorName);
    m_cabinsAndBasketsAffixGenerator = ResolvePrototype(m_cabinsAndBasketsAffixGeneratorName);
    return parent;
}

void TownPrototypeInfo::RefreshFromXml(XmlFile* file, XmlNode* node)
{
    SettlementPrototypeInfo::RefreshFromXml(file, node);
    // Without a gate model or a running application both lengths keep their values, initially 0.
    // OpenGate and CloseGate use them as the starting gate time, and SyncGateModel uses them to
    // find the pose.
    if (!m_gateModelFile.IsEmpty() && tkx::APP0) {
        const ServerItemHandle gate = tkx::APP0->FindServerItemHandle(m_gateModelFile);
        m_gateCloseLength = tkx::APP0->GetAnimationLength(gate, kGateCloseAnimation);
        m_gateOpenLength = tkx::APP0->GetAnimationLength(gate, kGateOpenAnimation);
    }
    ReadArticleList(m_articles, file, node, false);
}

PropertyRegistry& Town::GetTownPropertyRegistry()
{
    // Created on the first call, so registration doesn't depend on the order in which static
    // objects are initialised. The parent handed over is SimplePhysicObj's registry; the Town
    // methods below reach Settlement by calling it themselves.
    static PropertyRegistry registry(&SimplePhysicObj::GetSimplePhysicObjPropertyRegistry());
    return registry;
}

void Town::RegisterProperties()
{
    GetTownPropertyRegistry().Register("MaxDefenders", PROP_MAX_DEFENDERS, PK_SAVED_WHEN_CHANGED);
    GetTownPropertyRegistry().Register("OpenGateToPlayer", PROP_OPEN_GATE_TO_PLAYER, PK_SAVED_WHEN_CHANGED);
}

void Town::GetPropertyNames(tkx::Set<CStr>& names) const
{
    // The town adds its own names to the caller's set and then lets Settlement add to the same
    // set, so nothing already collected is lost.
    GetTownPropertyRegistry().AddNames(names);
    Settlement::GetPropertyNames(names);
}

void Town::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetTownPropertyRegistry().AddIds(ids);
    Settlement::GetPropertyIds(ids);
}

int Town::GetPropertyId(const char* name) const
{
    const int id = GetTownPropertyRegistry().FindId(name);
    // -1 means the town's registry doesn't know the name; only then is Settlement asked.
    return id != -1 ? id : Settlement::GetPropertyId(name);
}

CStr Town::GetPropertyName(int id) const
{
    CStr name;
    return GetTownPropertyRegistry().FindName(id, name) ? name : Settlement::GetPropertyName(id);
}

bool Town::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_MAX_DEFENDERS:
        SetMaxDefenders(value.AsInt());
        return true;
    case PROP_OPEN_GATE_TO_PLAYER:
        // The flag travels as an integer: any value but 0 opens the gate to the player, and
        // GetPropertyByIndex hands it back as exactly 1 or 0.
        m_openGateToPlayer = value.AsInt() != 0;
        return true;
    default:
        return Settlement::SetPropertyById(id, value);
    }
}

bool Town::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_MAX_DEFENDERS:
        value = tkx::AIParam(m_maxDefenders);
        return true;
    case PROP_OPEN_GATE_TO_PLAYER:
        value = tkx::AIParam(m_openGateToPlayer ? 1 : 0);
        return true;
    default:
        return Settlement::GetPropertyByIndex(id, value);
    }
}

bool Town::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_MAX_DEFENDERS: {
        const TownPrototypeInfo* prototype = GetTownPrototype();
        // The default belongs to the prototype, not to the class: towns of a prototype with
        // "MaxDefenders" 3 have a default of 3. Without a prototype it is 1, which is also the
        // record's own initial value.
        value = tkx::AIParam(prototype ? prototype->GetMaxDefenders() : 1);
        return true;
    }
    case PROP_OPEN_GATE_TO_PLAYER:
        value = tkx::AIParam(1);
        return true;
    default:
        return Settlement::GetDefaultPropertyByIndex(id, value);
    }
}

void Town::LoadFromXml(XmlFile* file, XmlNode* element)
{
    // The base part is read first, so the description passed to the path readers is taken after
    // Settlement has loaded its data.
    Settlement::LoadFromXml(file, element);
    ReadPath(m_entryPath, Describe(), file, element, "EntryPath");
    ReadPath(m_exitPath, Describe(), file, element, "ExitPath");
    ReadFiniteVector(m_pointOfViewInInterface, element, "PointOfViewInInterface");
    // The five name lists are assigned and not merged, so loading an element without the attribute
    // empties the list.
    m_caravanLocations = ReadNames(element, "CaravanLocations");
    m_caravanPaths = ReadNames(element, "CaravanPaths");
    m_treasureLocations = ReadNames(element, "TreasureLocations");
    m_reachLocations = ReadNames(element, "ReachLocations");
    m_destroyLocations = ReadNames(element, "DestroyLocations");
    tkx::cmn::ReadXmlBool(m_isSellingDrugs, element, "IsSellingDrugs");
    tkx::cmn::ReadXmlBool(m_isBuyingDrugs, element, "IsBuyingDrugs");
    tkx::cmn::ReadXmlBool(m_isRuined, element, "IsRuined");
}

void Town::SaveToXml(XmlFile* file, XmlNode* element)
{
    Settlement::SaveToXml(file, element);
    // An empty path is written as well. On reading it has fewer than two vehicle points and
    // becomes an empty path again.
    WritePath(m_entryPath, file, element, "EntryPath");
    WritePath(m_exitPath, file, element, "ExitPath");
    WriteVectorAttribute(element, "PointOfViewInInterface", m_pointOfViewInInterface);
    WriteNames(element, "CaravanLocations", m_caravanLocations);
    WriteNames(element, "CaravanPaths", m_caravanPaths);
    WriteNames(element, "TreasureLocations", m_treasureLocations);
    WriteNames(element, "ReachLocations", m_reachLocations);
    WriteNames(element, "DestroyLocations", m_destroyLocations);
    element->SetAttribute("IsSellingDrugs", m_isSellingDrugs ? "1" : "0");
    element->SetAttribute("IsBuyingDrugs", m_isBuyingDrugs ? "1" : "0");
    // Written only for a ruined town, unlike the two trade switches above, which are written as 0
    // too.
    if (m_isRuined)
        element->SetAttribute("IsRuined", "1");
}

void Town::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Settlement::LoadRuntimeFromXml(file, runtime);
    tkx::cmn::ReadXmlBool(m_shouldInitializeWorkshops, runtime, "ShouldInitializeWorkshops");
    tkx::cmn::ReadXmlBool(m_questsGenerated, runtime, "QuestsGenerated");
    // Only the state and time are restored here; the model isn't touched. SyncGateModel, which
    // PostBuild calls once the gate node exists, turns them into a pose and a collision setting.
    ReadIntAttribute(m_gateState, runtime, "GateState");
    // Starts from the current time, and SetGateTime runs only if the attribute could be read, so a
    // save without it leaves the gate's time alone.
    float gateTime = m_gateTime;
    if (ReadFloatAttribute(gateTime, runtime, "GateTime"))
        SetGateTime(gateTime);
    // The saved coefficients replace the town's present ones instead of mixing with them. A
    // resource missing from the save has no entry afterwards.
    m_resourceCoeffs.clear();
    IResourceTypes* resources = GetObjServices().resourceTypes;
    ForEachChildElement(file, runtime, "ResourceCoeff", [&](XmlNode* child) {
        float coeff = 1.0f;
        ReadFloatAttribute(coeff, child, "Coeff");
        const char* name = child->GetAttribute("Resource");
        const int id = resources && name ? resources->GetResourceId(name) : -1;
        if (id == -1) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Unknown resource name ") + (name ? name : ""));
            return;
        }
        // Each resource has one plain coefficient here, without the spread that the prototype's
        // range carries.
        m_resourceCoeffs[id] = coeff;
    });
}

void Town::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Settlement::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("ShouldInitializeWorkshops", m_shouldInitializeWorkshops ? "1" : "0");
    runtime->SetAttribute("QuestsGenerated", m_questsGenerated ? "1" : "0");
    runtime->SetAttribute("GateState", FormatStr("%d", m_gateState).c_str());
    // Three decimals keep the time to the millisecond, the unit in which SyncGateModel positions
    // the animation.
    runtime->SetAttribute("GateTime", tkx::FormatFixed(m_gateTime, 3).c_str());
    IResourceTypes* resources = GetObjServices().resourceTypes;
    for (const auto& [id, coeff] : m_resourceCoeffs) {
        ref_ptr<XmlNode> child = NewElement(file, "ResourceCoeff");
        // The resource is stored by name and not by number, because the loader looks the id up
        // again from the name.
        child->SetAttribute("Resource", resources ? resources->GetResourceName(id).c_str() : "");
        child->SetAttribute("Coeff", tkx::FormatFixed(coeff, 3).c_str());
        runtime->AppendChild(child.get());
    }
}

}  // namespace ai
