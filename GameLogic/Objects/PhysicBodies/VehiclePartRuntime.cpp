// VehiclePart: the breakable groups' health, lingering effects and decals in the runtime state
// of saved games, and their hand-over when the part passes to another map.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgDecalsNode.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "GameLogic/Utils.h"

namespace ai {
namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Builds "MpHealth2" from "MpHealth" and 2. Saving and loading both take their names from here, so
// a group is recognised by its index alone.
CStr Indexed(const char* name, size_t i)
{
    return FormatStr("%s%u", name, uint32_t(i));
}

}  // namespace

// The effect comes back unattached, and the caller has to keep it until AttachEffect hangs it on
// the part's node. Its node name is set to the effect's name because saving and the map passage
// read it back from there to create the effect again.
SgNode* VehiclePart::NewLingeringEffect(const CStr& name, const CVector& position) const
{
    SgNode* effect = CreateEffect(name, 0, CVector(1.0f, 1.0f, 1.0f), 0, false);
    if (!effect)
        return nullptr;
    effect->SetName(name);
    effect->SetOrigin(position);
    return effect;
}

void VehiclePart::AttachEffect(SgNode* effect) const
{
    SgAnimatedModelNode* node = GetNode();
    // Without a node the effect just stays with its group, and PostBuild tries again later. An
    // effect that already has a parent is not added a second time.
    if (!node || !effect || effect->GetParentNode())
        return;
    node->AddChild(effect);
    effect->Update(false, true);
}

void VehiclePart::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    PhysicBody::SaveRuntimeToXml(file, runtime);
    for (size_t i = 0; i < m_groups.size(); ++i) {
        // Three decimals are kept, so a health of 12.34567 is saved as 12.346.
        runtime->SetAttribute(Indexed("MpHealth", i).c_str(), FormatStr("%.3f", m_groups[i].health).c_str());
        if (!m_groups[i].effect)
            continue;
        // The index is part of the element's name, so groups without an effect can be skipped and
        // the others still find their own group on loading.
        ref_ptr<XmlNode> element = NewElement(file, Indexed("JadedEffect", i).c_str());
        element->SetAttribute("Name", m_groups[i].effect->GetName().c_str());
        const CVector& position = m_groups[i].effect->GetOrigin();
        element->SetAttribute("Pos", FormatStr("%.3f %.3f %.3f", position.x, position.y, position.z).c_str());
        runtime->AppendChild(element.get());
    }
    SaveDecals(file, runtime);
}

// Expects the groups to exist already with their maximum set, since it walks them and not the
// saved elements. Effects are only created here; PostBuild attaches them.
void VehiclePart::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    PhysicBody::LoadRuntimeFromXml(file, runtime);
    for (size_t i = 0; i < m_groups.size(); ++i) {
        ReadFiniteFloat(m_groups[i].health, runtime, Indexed("MpHealth", i).c_str());
        // A saved health above the group's present maximum is cut down: 80 against a maximum of 50
        // becomes 50.
        m_groups[i].health = std::clamp(m_groups[i].health, 0.0f, m_groups[i].maximum);
        ref_ptr<XmlNode> element = FirstChildElement(file, runtime, Indexed("JadedEffect", i).c_str());
        if (element->IsNull())
            continue;
        CStr name;
        tkx::cmn::ReadXmlString(name, element.get(), "Name");
        CVector position(0.0f, 0.0f, 0.0f);
        ReadFiniteVector(position, element.get(), "Pos");
        // An effect without a parent belongs to no scene node, so it would leak when the pointer
        // is replaced. One with a parent is held by the scene graph and must not be deleted here.
        if (m_groups[i].effect && !m_groups[i].effect->GetParentNode())
            delete m_groups[i].effect;
        m_groups[i].effect = NewLingeringEffect(name, position);
    }
    LoadDecals(file, runtime);
}

void VehiclePart::PassToAnotherMap()
{
    // Comes before the body's own passage because it reads names, origins and decals from the live
    // scene nodes.
    KeepForPassage();
    PhysicBody::PassToAnotherMap();
    m_waterEffect = nullptr;
    m_waterEffectActive = false;
}

void VehiclePart::KeepForPassage()
{
    // The first record wins. A second run would find the effects and decal nodes already let go
    // and would replace the kept data with an empty set.
    if (m_passToAnotherMapData) {
        tkx::LogLine(tkx::LOG_INFO, "Warning: Pass to another map data already created");
        return;
    }
    m_passToAnotherMapData = std::make_unique<PassageData>();
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (!m_groups[i].effect)
            continue;
        // Only the place, name and group index travel; RestoreAfterPassage makes a new effect from
        // them.
        m_passToAnotherMapData->effects.push_back(
            {m_groups[i].effect->GetOrigin(), m_groups[i].effect->GetName(), int32_t(i)});
        m_groups[i].effect = nullptr;
    }
    DataServer* server = tkx::APP0 ? tkx::APP0->GetServer(tkx::tkxApplication::kDecalsServer) : nullptr;
    for (const auto& [kind, node] : m_decalNodes) {
        PassageDecals decals;
        decals.kind = kind;
        // The name is kept in place of the server's item, as NewDecalsNode asks for a name when
        // the node is made again.
        decals.itemName = server ? server->GetItemName(node->GetServerItem()) : CStr();
        for (const tkx::Decals::Entry& entry : node->GetDecals().GetEntries()) {
            // The mesh key is turned into a mesh number, which can be looked up again after the
            // passage. Skipping before the first push keeps the four lists equal in length, as the
            // restore reads them with one index.
            const int mesh = CollisionMeshNumber(entry.meshKey);
            if (mesh < 0)
                continue;
            decals.positions.push_back(entry.decal.center);
            decals.normals.push_back(entry.decal.axis);
            decals.tangents.push_back(entry.decal.tangent);
            decals.meshes.push_back(mesh);
        }
        m_passToAnotherMapData->decals.push_back(std::move(decals));
    }
    m_decalNodes.clear();
}

// Whatever waited for the node is put on it here: after a passage the kept data, otherwise the
// loaded effects and decals. Both stores are emptied at the end even if there is no node, and the
// reset lets a later passage record afresh.
void VehiclePart::PostBuild()
{
    PhysicBody::PostBuild();
    UpdateLightPoints();
    if (GetNode()) {
        if (IsPassingToAnotherMap()) {
            tkx::Assert(m_passToAnotherMapData != nullptr, "m_passToAnotherMapData");
            RestoreAfterPassage();
        } else {
            for (GroupState& group : m_groups)
                AttachEffect(group.effect);
            ApplyPendingDecals();
        }
    }
    m_pendingDecals.clear();
    m_passToAnotherMapData.reset();
}

void VehiclePart::RestoreAfterPassage()
{
    if (!m_passToAnotherMapData)
        return;
    for (const PassageEffect& kept : m_passToAnotherMapData->effects) {
        // The index is checked against the groups the part has now; an effect whose group does not
        // exist is dropped.
        if (kept.group < 0 || size_t(kept.group) >= m_groups.size())
            continue;
        m_groups[size_t(kept.group)].effect = NewLingeringEffect(kept.name, kept.position);
        AttachEffect(m_groups[size_t(kept.group)].effect);
    }
    const VehiclePartPrototypeInfo* prototype = GetPartPrototype();
    for (const PassageDecals& kept : m_passToAnotherMapData->decals) {
        SgDecalsNode* node = NewDecalsNode(kept.itemName);
        if (!node)
            continue;
        AttachDecalsNode(node);
        m_decalNodes[kept.kind] = node;
        for (size_t i = 0; i < kept.meshes.size(); ++i) {
            // Each decal is tested by itself, so one with an unknown mesh number is logged and
            // dropped while the rest of its kind are still restored.
            if (FindCollisionMesh(kept.meshes[i]))
                AddDecal(node, kept.positions[i], kept.normals[i], kept.tangents[i], kept.meshes[i]);
            else
                tkx::LogLine(tkx::LOG_INFO, CStr("Saved decal has a wrong mesh number for model ") +
                                                (prototype ? prototype->GetModelFile() : CStr()));
        }
    }
}

}  // namespace ai
