// VehiclePart: the decals of hits, one decals node a kind under the part's node, placed and
// moved when the render data collector runs the hit's requests, saved and loaded with the part.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ThreadChecks.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgDecalsNode.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/scene/servers/DecalsServer.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/tkxapp.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/PhysicBodies/CollisionMeshCache.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/TriMeshGeom.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "GameLogic/Utils.h"

namespace ai {
namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Twelve bytes: three floats a vertex with no padding, the layout in which DecalMeshOf hands out
// the collision copy's vertices.
constexpr int32_t kPackedStride = 3 * sizeof(float);
// More decals than a node's ring can ever hold: a larger saved Size is cut to it.
constexpr int kMaxSavedDecals = tkx::Decals::kMaxVertices;

DataServer* DecalsServerOf()
{
    // Null while there is no application object, so the callers test the result before they look
    // up an item.
    return tkx::APP0 ? tkx::APP0->GetServer(tkx::tkxApplication::kDecalsServer) : nullptr;
}

// Returns a reference in both cases: a missing prototype gives the shared empty list, so callers
// can take its size or loop over it without a test of their own.
const CollisionMeshList& CollisionMeshesOf(const VehiclePartPrototypeInfo* prototype)
{
    return prototype ? prototype->GetCollisionMeshes() : EmptyCollisionMeshList();
}

CStr VectorText(const CVector& v)
{
    return FormatStr("%.3f %.3f %.3f", v.x, v.y, v.z);
}

CStr Indexed(const char* name, uint32_t i)
{
    return FormatStr("%s%u", name, i);
}

}  // namespace

// Turns a mesh number into its record, or null for a negative number, one past the list or a
// record without a collision copy. Callers may therefore use modelMesh of a non-null result
// directly.
const CollisionMeshRecord* VehiclePart::FindCollisionMesh(int mesh) const
{
    const CollisionMeshList& list = CollisionMeshesOf(GetPartPrototype());
    if (mesh < 0 || size_t(mesh) >= list.size() || !list[size_t(mesh)].modelMesh)
        return nullptr;
    return &list[size_t(mesh)];
}

// The reverse of FindCollisionMesh: a decal remembers its mesh by the geom's address, which means
// nothing in a save, so SaveDecals looks up the number here. The result is -1 if no record of the
// current prototype has that geom.
int VehiclePart::CollisionMeshNumber(const void* key) const
{
    const CollisionMeshList& list = CollisionMeshesOf(GetPartPrototype());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].modelMesh && list[i].modelMesh->GetGeom() == key)
            return int(i);
    return -1;
}

// Describes a mesh by pointers into the prototype's collision copy and the node's instance,
// without copying the data, so the result must not outlive either. An unknown mesh number gives a
// default DecalMesh.
tkx::DecalMesh VehiclePart::DecalMeshOf(int mesh) const
{
    tkx::DecalMesh decalMesh;
    const CollisionMeshRecord* record = FindCollisionMesh(mesh);
    if (!record)
        return decalMesh;
    decalMesh.key = record->modelMesh->GetGeom();
    decalMesh.triangleCount = record->triangleCount;
    decalMesh.indices = record->modelMesh->GetIndices().data();
    decalMesh.vertices = reinterpret_cast<const uint8_t*>(record->modelMesh->GetVertices().data());
    decalMesh.stride = kPackedStride;
    // A rigid mesh follows its bone in the node's instance.
    const SgAnimatedModelNode* node = GetNode();
    const tkx::AnimatedModel* model = node ? GetModelData() : nullptr;
    const tkx::AnimatedModelInstance* instance = node ? node->GetInstance() : nullptr;
    if (model && instance && size_t(mesh) < model->m_Meshes.size()) {
        const tkx::ModelMesh& modelMesh = model->m_Meshes[size_t(mesh)];
        // Only a rigid mesh with a valid bone gets a transform here; for other meshes, or while
        // the part has no node, the field keeps its default.
        if (modelMesh.kind == tkx::ModelMesh::RIGID && modelMesh.node >= 0)
            decalMesh.transform = &instance->GetNodeTransform(modelMesh.node);
    }
    return decalMesh;
}

// Creates a node for the named decal item but leaves it without a parent, so that LoadDecals can
// make nodes ahead of the part's own. Until AttachDecalsNode gives it a parent, the node is held
// by m_decalNodes alone.
SgDecalsNode* VehiclePart::NewDecalsNode(const CStr& itemName) const
{
    DataServer* server = DecalsServerOf();
    // With no server the item is -1, and the node is still created with that number.
    const int item = server ? server->GetItemByName(itemName, true) : -1;
    auto* node = static_cast<SgDecalsNode*>(tkx::g_Kernel->New(SgDecalsNode::StaticClass()->m_name));
    if (node)
        node->SetParam(SgNode::kServerItemParam, &item);
    return node;
}

void VehiclePart::AttachDecalsNode(SgDecalsNode* node) const
{
    SgAnimatedModelNode* partNode = GetNode();
    // A node that already has a parent is left alone, which lets ApplyPendingDecals run this over
    // the whole map without adding a child twice.
    if (!partNode || !node || node->GetParentNode())
        return;
    partNode->AddChild(node);
    node->Update(false, true);
    if (SceneGraph* graph = GetSceneGraph())
        graph->RequestNodeUpdate(node);
}

void VehiclePart::AddDecal(SgDecalsNode* node, const CVector& center, const CVector& normal, const CVector& tangent,
                           int mesh) const
{
    // The mesh description is built afresh for each decal, so it takes the bone transform of the
    // instance the part has now. The placement lives on the stack and is passed by address for the
    // length of the call.
    DecalPlacement placement{center, normal, tangent, DecalMeshOf(mesh)};
    node->SetParam(SgDecalsNode::kAddDecalParam, &placement);
}

void VehiclePart::PlaceDecal(const CVector& position, const CVector& normal, const CVector& tangent, int mesh,
                             int decalKind)
{
    tkx::AssertRenderSide();
    // Tested before the map is touched, because the lookup below inserts an entry for a kind it
    // does not find.
    if (decalKind < 0 || !FindCollisionMesh(mesh) || !GetNode())
        return;
    // A new kind starts as a null entry. Each failure below erases it again, since saving,
    // reprojecting and removing use the nodes of the map without a null test.
    SgDecalsNode*& node = m_decalNodes[decalKind];
    if (!node) {
        DataServer* server = DecalsServerOf();
        const CStr name = gDynamicScene ? gDynamicScene->GetDecalName(decalKind) : CStr();
        // An unknown item is refused here, before a node is made for it; later hits of the same
        // kind repeat the lookup, as nothing of the failure is kept.
        if (!server || server->GetItemByName(name, true) == -1) {
            m_decalNodes.erase(decalKind);
            return;
        }
        node = NewDecalsNode(name);
        if (!node) {
            m_decalNodes.erase(decalKind);
            return;
        }
        AttachDecalsNode(node);
    }
    AddDecal(node, position, normal, tangent, mesh);
}

// Passes the new mesh to the decals node of every kind, along with the geom key of the mesh it
// replaces, by which decals record what they lie on. An unknown new mesh changes nothing; an
// unknown old one is passed as a null key.
void VehiclePart::UpdateMeshGroup(int oldMesh, int newMesh)
{
    tkx::AssertRenderSide();
    if (!FindCollisionMesh(newMesh))
        return;
    tkx::DecalMesh decalMesh = DecalMeshOf(newMesh);
    const CollisionMeshRecord* old = FindCollisionMesh(oldMesh);
    decalMesh.oldKey = old ? old->modelMesh->GetGeom() : nullptr;
    for (const auto& [kind, node] : m_decalNodes)
        node->SetParam(SgDecalsNode::kReprojectParam, &decalMesh);
}

void VehiclePart::RemoveDecalNodes()
{
    SceneGraph* graph = GetSceneGraph();
    for (auto& [kind, node] : m_decalNodes) {
        // RemoveNode takes the address of a node pointer, so it gets a local copy and the map's
        // entry is not written during the loop. A node without a parent, such as one loaded but
        // not yet attached, is deleted directly.
        SgNode* removed = node;
        if (graph && removed->GetParentNode())
            graph->RemoveNode(&removed);
        else
            delete removed;
    }
    m_decalNodes.clear();
}

// Size counts the decals written and they are numbered without gaps, so that a decal whose mesh
// is no longer the model's leaves no hole that the loader would fill with the one before.
void VehiclePart::SaveDecals(XmlFile* file, XmlNode* runtime) const
{
    DataServer* server = DecalsServerOf();
    for (const auto& [kind, node] : m_decalNodes) {
        ref_ptr<XmlNode> element = NewElement(file, "Decals");
        element->SetAttribute("Name", server ? server->GetItemName(node->GetServerItem()).c_str() : "");
        element->SetAttribute("Id", FormatStr("%d", kind).c_str());
        // Counts separately from the loop: of three entries whose middle one has no mesh number,
        // the first and third are written as Center0 and Center1, and Size is 2.
        uint32_t written = 0;
        for (const tkx::Decals::Entry& entry : node->GetDecals().GetEntries()) {
            const int mesh = CollisionMeshNumber(entry.meshKey);
            if (mesh < 0)
                continue;
            element->SetAttribute(Indexed("Center", written).c_str(), VectorText(entry.decal.center).c_str());
            element->SetAttribute(Indexed("Normal", written).c_str(), VectorText(entry.decal.axis).c_str());
            element->SetAttribute(Indexed("Tangent", written).c_str(), VectorText(entry.decal.tangent).c_str());
            element->SetAttribute(Indexed("Mesh", written).c_str(), FormatStr("%u", uint32_t(mesh)).c_str());
            ++written;
        }
        element->SetAttribute("Size", FormatStr("%u", written).c_str());
        runtime->AppendChild(element.get());
    }
}

// Works in two steps with ApplyPendingDecals: this one creates the nodes and queues the decals
// with plain mesh numbers, and the mesh pointers and bone transforms are looked up when the queue
// is applied.
void VehiclePart::LoadDecals(XmlFile* file, XmlNode* runtime)
{
    m_pendingDecals.clear();
    const VehiclePartPrototypeInfo* prototype = GetPartPrototype();
    const size_t meshCount = CollisionMeshesOf(prototype).size();
    // Declared outside the lambda, so the values carry over from one decal to the next and also
    // from one element to the next. A decal without a valid Mesh attribute takes the last number
    // read, or 0 at the start.
    CVector center, normal, tangent;
    int mesh = 0;
    ForEachChildElement(file, runtime, "Decals", [&](XmlNode* element) {
        CStr name;
        tkx::cmn::ReadXmlString(name, element, "Name");
        int size = 0, id = -1;
        ReadIntAttribute(size, element, "Size");
        ReadIntAttribute(id, element, "Id");
        // An element without an Id cannot be tied to a decal kind and is skipped before a map
        // entry is made.
        if (id == -1)
            return;
        if (size > kMaxSavedDecals) {
            tkx::LogLine(tkx::LOG_INFO, FormatStr("Saved decals of kind %d cut from %d to %d", id, size, kMaxSavedDecals));
            size = kMaxSavedDecals;
        }
        // A second element of a kind adds to the node of the first.
        SgDecalsNode*& node = m_decalNodes[id];
        if (!node)
            node = NewDecalsNode(name);
        if (!node) {
            // Takes back the null entry that the lookup inserted, keeping the map free of null
            // nodes.
            m_decalNodes.erase(id);
            return;
        }
        for (int i = 0; i < size; ++i) {
            ReadFiniteVector(center, element, Indexed("Center", uint32_t(i)).c_str());
            ReadFiniteVector(normal, element, Indexed("Normal", uint32_t(i)).c_str());
            ReadFiniteVector(tangent, element, Indexed("Tangent", uint32_t(i)).c_str());
            int read = -1;
            if (ReadIntAttribute(read, element, Indexed("Mesh", uint32_t(i)).c_str()) && read >= 0)
                mesh = read;
            // The number is checked against the current model's list, as the save may come from a
            // different one. A wrong number costs that decal alone; the loop goes on with the
            // next.
            if (size_t(mesh) < meshCount)
                m_pendingDecals.push_back({node, center, normal, tangent, mesh});
            else
                tkx::LogLine(tkx::LOG_INFO, CStr("Saved decal has a wrong mesh number for model ") +
                                                (prototype ? prototype->GetModelFile() : CStr()));
        }
    });
}

// Needs the part's node to be in place: DecalMeshOf reads bone transforms from it and
// AttachDecalsNode does nothing without it. The decals go in first, so the update made on
// attaching already finds them in their nodes.
void VehiclePart::ApplyPendingDecals()
{
    for (const PendingDecal& decal : m_pendingDecals)
        AddDecal(decal.node, decal.center, decal.normal, decal.tangent, decal.mesh);
    for (const auto& [kind, node] : m_decalNodes)
        AttachDecalsNode(node);
}

}  // namespace ai
