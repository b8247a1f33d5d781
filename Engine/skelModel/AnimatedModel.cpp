// The model's construction, the choice of its file reader, release and rest-pose queries. Skins
// are in AnimatedModelSkins.cpp, material resources in AnimatedModelMaterials.cpp.
#include "Engine/skelModel/AnimatedModel.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/skelModel/ModelDevice.h"
#include "dxrender9/IDevice.h"

#include <algorithm>

namespace tkx {

namespace {

CMatrix LocalMatrix(const ModelNode& node)
{
    CMatrix matrix;
    matrix.SetRotationTranslation(node.rotation, node.position);
    return matrix;
}

}  // namespace

AnimatedModel::AnimatedModel()
{
    // Index 0 is a real animation, so unbound actions need -1 from the start.
    m_ActionAnimations.fill(-1);
}

AnimatedModel::~AnimatedModel()
{
    Clear();
}

// Device buffers and material resources are released before the vectors that hold their handles
// are emptied. Without a device the mesh buffers are skipped, while the materials still get their
// release call with null. The flags, the bounds and the action table keep their values.
void AnimatedModel::Clear()
{
    IDevice* device = ModelDevice();
    m_Nodes.clear();
    if (device)
        for (ModelMesh& mesh : m_Meshes)
            mesh.ReleaseDeviceBuffers(*device);
    m_Meshes.clear();
    m_Animations.clear();
    m_BindMatrices.clear();
    for (SkinRow& row : m_Skins)
        for (MeshMaterial& material : row)
            material.ReleaseResources(device);
    m_ConfigurationGroups.clear();
    m_LoadedSkinRows.clear();
    m_Skins.clear();
    m_JointLimits.clear();
    m_NodeShapes.clear();
    m_PhysicShapes.clear();
    m_CollisionTriangles.clear();
    m_CollisionVertices.clear();
    m_FileName = CStr();
    m_FilePath = CStr();
}

bool AnimatedModel::Load(const char* path, bool useNextActions)
{
    return CVAR(loadFromGAM).GetB() ? LoadGAM(path, useNextActions) : LoadFromDraft(path, useNextActions);
}

int AnimatedModel::GetNodeIndexByName(const char* name) const
{
    if (!name)
        return -1;
    // FixedName makes the stored name comparable with the C string; a linear search in node order
    // lets the first of several equal names win.
    const auto found = std::find_if(m_Nodes.begin(), m_Nodes.end(),
                                    [name](const ModelNode& node) { return FixedName(node.name) == name; });
    return found == m_Nodes.end() ? -1 : int(found - m_Nodes.begin());
}

// The parent chain of a node from a file may be broken: a parent out of range ends it, and it
// is followed at most once per node, so a loop in it ends too.
CMatrix& AnimatedModel::GetNodeMatrix(CMatrix& out, int index) const
{
    const int count = int(m_Nodes.size());
    if (index < 0 || index >= count) {
        out = CMatrix::Identity();
        return out;
    }
    // Starts with the node's own transform and multiplies each ancestor on the right, nearest
    // first: for node 2 under 1 under 0 the result is local 2 * local 1 * local 0. Swapping the
    // operands would apply the parents in the wrong order.
    out = LocalMatrix(m_Nodes[size_t(index)]);
    int parent = m_Nodes[size_t(index)].parent;
    for (int steps = 0; parent >= 0 && parent < count && steps < count; ++steps) {
        out = CMatrix::Multiply(out, LocalMatrix(m_Nodes[size_t(parent)]));
        parent = m_Nodes[size_t(parent)].parent;
    }
    return out;
}

bool AnimatedModel::GetNodeMatrixByName(const char* name, CMatrix& out, bool localOnly) const
{
    // Set before the search, so the caller has a usable matrix even when false is returned.
    out = CMatrix::Identity();
    const int index = GetNodeIndexByName(name);
    if (index < 0)
        return false;
    if (localOnly)
        out = LocalMatrix(m_Nodes[size_t(index)]);
    else
        GetNodeMatrix(out, index);
    return true;
}

const PhysicShape* AnimatedModel::GetPhysicShape(int index) const
{
    // The pointer goes into the model's vector and is valid only until that vector changes or
    // Clear runs.
    return index >= 0 && index < int(m_PhysicShapes.size()) ? &m_PhysicShapes[size_t(index)] : nullptr;
}

const NodeShape* AnimatedModel::GetNodeShape(int index) const
{
    return index >= 0 && index < int(m_NodeShapes.size()) ? &m_NodeShapes[size_t(index)] : nullptr;
}

const MeshMaterial* AnimatedModel::GetMeshMaterial(const ModelMesh& mesh, int row) const
{
    const SkinRow* materials = Row(row);
    // A negative material index switches to row 0 even when the requested row exists: material -1
    // with row 3 ends at the first material of row 0.
    if (!materials || mesh.material < 0)
        materials = Row(0);
    // Still needed after the fallback, because a model without skins has no row 0 either.
    if (!materials || materials->empty())
        return nullptr;
    const int material = std::max(mesh.material, 0);
    // An index past the end of a valid row gives null; it does not fall back to row 0.
    return material < int(materials->size()) ? &(*materials)[size_t(material)] : nullptr;
}

const SkinRow* AnimatedModel::Row(int row) const
{
    return row >= 0 && row < int(m_Skins.size()) ? &m_Skins[size_t(row)] : nullptr;
}

}  // namespace tkx
