/*
 * Turns the XML description of a vehicle part into a record that new VehiclePart objects are made
 * from. LoadFromXml takes the plain attributes first; RefreshFromXml then derives what needs the
 * model: collision meshes, critical spots and the health of the breakable groups. That order
 * matters, because the groups share out the durability that the load has read. An empty collision
 * mesh list marks a record whose model data is still to be built. The critical spots are geoms
 * owned by the record, so they are freed with it and left out when fields are copied from a
 * parent.
 */
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

bool IsCriticalSpot(const tkx::PhysicShape& primitive)
{
    return primitive.group == 1 || primitive.group == 2;
}

}  // namespace

// Starts on the shared empty list, not on null, so GetCollisionMeshes can dereference the pointer
// before any refresh.
VehiclePartPrototypeInfo::VehiclePartPrototypeInfo() : m_collisionMeshes(&EmptyCollisionMeshList()) {}

VehiclePartPrototypeInfo::~VehiclePartPrototypeInfo()
{
    for (Geom* spot : m_criticalSpots)
        delete spot;
}

// The critical spots are owned raw pointers: copying them would make two records delete the same
// geoms. The collision mesh pointer is not copied either, so a record that has not been refreshed
// still builds its own model data.
void VehiclePartPrototypeInfo::CopyPartFields(const VehiclePartPrototypeInfo& parent)
{
    PhysicBodyPrototypeInfo::operator=(parent);
    m_durability = parent.m_durability;
    m_hasStartDurability = parent.m_hasStartDurability;
    m_startDurability = parent.m_startDurability;
    std::copy(std::begin(parent.m_durCoeffs), std::end(parent.m_durCoeffs), std::begin(m_durCoeffs));
    m_loadPoints = parent.m_loadPoints;
    m_blowEffect = parent.m_blowEffect;
    m_canBeUsedInAutogenerating = parent.m_canBeUsedInAutogenerating;
    m_repairCoef = parent.m_repairCoef;
    m_damageable = parent.m_damageable;
    m_lpScales = parent.m_lpScales;
    m_groupsHealth = parent.m_groupsHealth;
    m_skinMasks = parent.m_skinMasks;
}

void VehiclePartPrototypeInfo::RefreshFromXml(XmlFile* file, XmlNode* node)
{
    PhysicBodyPrototypeInfo::RefreshFromXml(file, node);
    const tkx::AnimatedModel* model = GetItemModel(m_modelId);
    // The spots and groups are built only while the mesh list is empty. For a model whose list
    // stays empty this runs at each refresh, which is why the builders start by clearing or
    // reassigning their results.
    if (model && m_collisionMeshes->empty()) {
        m_collisionMeshes = &GetCollisionMeshList(m_modelFile);
        BuildCriticalSpots();
        BuildGroupsHealth(file, node, *model);
    }
    m_skinMasks.clear();
    if (ISkinColorer* colorer = GetObjServices().skinColorer)
        colorer->CollectSkinMasks(m_modelId, m_skinMasks);
}

bool VehiclePartPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    using tkx::cmn::ReadXmlBool;
    if (!PhysicBodyPrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_blowEffect, node, "BlowEffect");
    ReadFloatAttribute(m_durability, node, "Durability");
    // Remembers whether the attribute was read, so that a part without a start durability can be
    // told from one whose value is 0.
    m_hasStartDurability = ReadFloatAttribute(m_startDurability, node, "StartDurability");
    ReadDurCoeffs(node);
    tkx::Vector<CStr> loadPoints;
    tkx::SplitParamList(node->GetAttribute("LoadPoints"), loadPoints);
    m_loadPoints.insert(loadPoints.begin(), loadPoints.end());
    ReadFloatAttribute(m_repairCoef, node, "RepairCoef");
    ReadXmlBool(m_canBeUsedInAutogenerating, node, "CanBeUsedInAutogenerating");
    ReadXmlBool(m_damageable, node, "Damageable");
    ReadLoadPointScales(node);
    return true;
}

void VehiclePartPrototypeInfo::ReadDurCoeffs(XmlNode* node)
{
    tkx::Vector<CStr> pieces;
    tkx::SplitParamList(node->GetAttribute("DurCoeffsForDamageTypes"), pieces);
    for (int i = 0; i < kDamageTypeCount; ++i) {
        // With two pieces, "1" and "0.5", types 0 and 1 take them and the other types keep the
        // value they had, 0 by the member's default. The range check covers the kept values too.
        if (size_t(i) < pieces.size())
            m_durCoeffs[i] = float(std::atof(pieces[size_t(i)].c_str()));
        // Written so that a coefficient that is not a number fails too.
        if (!(m_durCoeffs[i] >= 0.0f && m_durCoeffs[i] <= 100.0f)) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid DurCoeffsForDamageTypes for '") + m_name + "'");
            tkx::Assert(false, kCriticalError);
        }
    }
}

// Kinds, places and geoms are parallel lists: index i means the same spot in each. A collider that
// cannot be created is left out of all three, so they stay equal in length. The model must exist,
// as it is dereferenced unchecked; RefreshFromXml tests it before the call.
void VehiclePartPrototypeInfo::BuildCriticalSpots()
{
    for (Geom* spot : m_criticalSpots)
        delete spot;
    m_criticalSpots.clear();
    m_criticalSpotKinds.clear();
    m_criticalSpotPlaces.clear();
    GeomDescriptions descriptions;
    BuildGeomDescriptions(m_modelId, descriptions, false, true, &IsCriticalSpot, false);
    // The descriptions keep the order of the shapes they come from.
    tkx::Vector<int32_t> kinds;
    for (const tkx::PhysicShape& shape : GetItemModel(m_modelId)->m_PhysicShapes)
        if (IsCriticalSpot(shape))
            kinds.push_back(shape.group);
    for (size_t i = 0; i < descriptions.size() && i < kinds.size(); ++i) {
        if (GeomCollider* spot = PhysicBody::CreateDetachedCollider(descriptions[i])) {
            m_criticalSpots.push_back(spot);
            m_criticalSpotKinds.push_back(kinds[i]);
            m_criticalSpotPlaces.push_back(descriptions[i].position);
        }
    }
}

// Each group first gets an equal share: a durability of 300 over 4 groups gives 75 each. An
// attribute of "GroupsHealth" named after a group then replaces that group's share alone, without
// rebalancing the others. A model without groups gets an empty list, and the division by zero is
// avoided.
void VehiclePartPrototypeInfo::BuildGroupsHealth(XmlFile* file, XmlNode* node, const tkx::AnimatedModel& model)
{
    const size_t count = model.m_ConfigurationGroups.size();
    m_groupsHealth.assign(count, count ? m_durability / float(count) : 0.0f);
    if (!file || !node)
        return;
    ref_ptr<XmlNode> health = FirstChildElement(file, node, "GroupsHealth");
    if (health->IsNull())
        return;
    for (size_t i = 0; i < count; ++i)
        ReadFloatAttribute(m_groupsHealth[i], health.get(), model.m_ConfigurationGroups[i].name.c_str());
}

// Items "name scale" separated by commas; an item without a scale is passed over.
void VehiclePartPrototypeInfo::ReadLoadPointScales(XmlNode* node)
{
    tkx::Vector<CStr> items;
    tkx::SplitString(node->GetAttribute("LP_Scales"), items, ",");
    for (const CStr& item : items) {
        tkx::Vector<CStr> tokens;
        tkx::SplitString(item.c_str(), tokens, " ");
        if (tokens.size() < 2) {
            tkx::LogLine(tkx::LOG_INFO, CStr("LP_Scales item without a scale: '") + item + "' of prototype '" + m_name + "'");
            continue;
        }
        // "A 0.5" stores 0.5 under "A". Tokens after the second are ignored, a repeated name keeps
        // its last scale, and text that is not a number gives 0.
        m_lpScales[tokens[0]] = float(std::atof(tokens[1].c_str()));
    }
}

Obj* VehiclePartPrototypeInfo::CreateObject() const
{
    return new VehiclePart(this);
}

}  // namespace ai
