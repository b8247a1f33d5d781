// AnimatedModel::ImportSam: the draft records of a checked file into the model's nodes,
// meshes with interleaved vertices and device buffers, bind matrices and animations, then the
// action binding and the configuration set-up.
#include "Engine/DraftModel/DraftImport.h"

#include "Core/Log.h"
#include "Engine/DraftModel/DraftRecords.h"
#include "Engine/DraftModel/DraftVertexFormat.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/ModelDevice.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tkx {

namespace {

// The bounds start inside out, minimum at 10000 and maximum at -10000, so the first vertex within
// that range sets both. If no mesh supplies a vertex, they stay inside out.
constexpr float kNoBounds = 10000.0f;
constexpr size_t kSortedInfluences = 32;
// The normal follows the three position floats, 3 x 4 bytes. PlaceInNodeSpace reads it there for
// skinned meshes.
constexpr size_t kNormalOffset = 12;

// The result indexes m_HeaderMeshCounts: rigid, skinned, static. An unknown kind gives -1, which
// callers must rule out before they index.
int KindSlot(int32_t kind)
{
    return kind == ModelMesh::RIGID ? 0 : kind == ModelMesh::SKINNED ? 1 : kind == ModelMesh::STATIC ? 2 : -1;
}

// The bytes are copied rather than read through a float pointer, since a byte buffer promises
// neither float alignment nor float objects.
CVector LoadVector(const uint8_t* bytes)
{
    float v[3];
    std::memcpy(v, bytes, sizeof v);
    return {v[0], v[1], v[2]};
}

// TransformNormal applies no translation, so the matrix's fourth row is added here. Normals go
// through TransformNormal alone.
CVector TransformPoint(const CVector& p, const CMatrix& m)
{
    return m.TransformNormal(p) + CVector(m.m41, m.m42, m.m43);
}

// Works in two passes over the model's meshes: Convert for every mesh first, then, once ImportSam
// has computed the bind matrices, PlaceInNodeSpace for every mesh. It keeps a reference to the
// model and the bare path pointer, so both must outlive it.
class MeshImport {
public:
    MeshImport(AnimatedModel& model, const char* path) : m_model(model), m_path(path), m_device(ModelDevice()) {}

    // Fills the model mesh of the draft one; false after a variable-size component where none is
    // allowed.
    bool Convert(int index, DraftMesh& draft, const Vector<DraftAnimation>& animations, const Vector<DraftNode>& nodes);
    // The device vertex buffer (rigid meshes in their node's space) and the skin weights'
    // node-space positions, once the bind matrices exist.
    void PlaceInNodeSpace(int index);

private:
    void ReKind(ModelMesh& mesh, const DraftMesh& draft, const Vector<DraftAnimation>& animations,
                const Vector<DraftNode>& nodes);
    // Empty meshes, meshes on a missing node, with a triangle past their vertices or of an
    // unknown kind stay in the model, nameless, on node -1 and without data.
    bool Usable(ModelMesh& mesh, const DraftMesh& draft);
    bool FillVertices(ModelMesh& mesh, const DraftMesh& draft);
    void FillSkinWeights(ModelMesh& mesh, const DraftMesh& draft);
    void FillIndices(ModelMesh& mesh, const DraftMesh& draft);
    void UploadVertices(ModelMesh& mesh, const Vector<uint8_t>& bytes);

    AnimatedModel& m_model;
    const char* m_path;
    IDevice* m_device;
};

// A model with a default stand animation turns static meshes rigid. Without one, a model that has
// no animations turns rigid and skinned meshes static, and any other model turns only those rigid
// meshes static whose nodes never move. Unknown kinds pass through unchanged.
void MeshImport::ReKind(ModelMesh& mesh, const DraftMesh& draft, const Vector<DraftAnimation>& animations,
                        const Vector<DraftNode>& nodes)
{
    int32_t kind = mesh.kind;
    if (m_model.m_DefaultStandAnimation) {
        if (kind == ModelMesh::STATIC)
            kind = ModelMesh::RIGID;
    } else if (animations.empty()) {
        if (kind == ModelMesh::RIGID || kind == ModelMesh::SKINNED)
            kind = ModelMesh::STATIC;
    } else if (kind == ModelMesh::RIGID && IsDraftMeshStatic(draft, animations, nodes)) {
        kind = ModelMesh::STATIC;
    }
    if (kind == mesh.kind)
        return;
    // The mesh moves from one count to the other, so the total stays: 3 rigid and 1 static become
    // 2 and 2. Both slots are valid here, because only known kinds are ever changed.
    --m_model.m_HeaderMeshCounts[KindSlot(mesh.kind)];
    ++m_model.m_HeaderMeshCounts[KindSlot(kind)];
    mesh.kind = kind;
}

bool MeshImport::Usable(ModelMesh& mesh, const DraftMesh& draft)
{
    const int nodeCount = int(m_model.m_Nodes.size());
    const auto pastEnd = [&](uint16_t vertex) { return vertex >= mesh.vertexCount; };
    bool usable = false;
    // The first failing test decides the message. Skinned meshes skip the node test because
    // Convert has already put them on node 0.
    if (mesh.vertexCount == 0 || mesh.triangleCount == 0)
        LogLine(LOG_ERROR, CStr("ERROR: SAM model contains empty mesh named ") + mesh.name);
    else if (KindSlot(mesh.kind) < 0)
        LogF(LOG_ERROR, "ERROR: SAM model mesh %s has the unknown kind %d", mesh.name, mesh.kind);
    else if (mesh.kind != ModelMesh::SKINNED && (mesh.node < 0 || mesh.node >= nodeCount))
        LogF(LOG_ERROR, "ERROR: SAM model mesh %s hangs on node %d, which does not exist", mesh.name, mesh.node);
    else if (std::any_of(draft.triangles.begin(), draft.triangles.end(), pastEnd))
        LogF(LOG_ERROR, "ERROR: SAM model mesh %s has a triangle past its %d vertices", mesh.name, mesh.vertexCount);
    else
        usable = true;
    if (usable)
        return true;
    // The mesh keeps its place in the array, so the indices of later meshes still match the draft.
    // Node -1 is the mark by which PlaceInNodeSpace passes it over.
    mesh.name[0] = '\0';
    mesh.node = -1;
    mesh.vertexCount = mesh.drawVertexCount = mesh.triangleCount = mesh.indexCount = 0;
    return false;
}

// An unusable mesh still returns true, so the import goes on without it; false makes ImportSam
// give up the whole model. ReKind must come before Usable, whose node test depends on the final
// kind.
bool MeshImport::Convert(int index, DraftMesh& draft, const Vector<DraftAnimation>& animations,
                         const Vector<DraftNode>& nodes)
{
    ModelMesh& mesh = m_model.m_Meshes[size_t(index)];
    const DraftMeshHeader& header = draft.header;
    mesh.kind = header.kind;
    // A skinned mesh gets its placement from the nodes of its influences, so the header's node is
    // ignored and 0 keeps it clear of the skip mark -1.
    mesh.node = header.kind == ModelMesh::SKINNED ? 0 : header.node;
    mesh.index = index;
    mesh.configurationGroup = -1;
    mesh.material = header.material;
    mesh.skins = &m_model.m_Skins;
    mesh.components = draft.components;
    mesh.vertexStride = draft.vertexStride;
    mesh.vertexFormat = draft.vertexFormat;
    mesh.vertexCount = mesh.drawVertexCount = header.vertexCount;
    mesh.triangleCount = header.triangleCount;
    ReKind(mesh, draft, animations, nodes);
    // A skinned mesh of a model without animations is drawn static: its influences go unused.
    if (header.kind == ModelMesh::SKINNED && mesh.kind != ModelMesh::SKINNED)
        std::erase_if(mesh.components, [](const VertexComponent& c) { return c.id == DRAFT_INFLUENCES; });
    std::snprintf(mesh.name, sizeof mesh.name, "mesh%d", index);
    if (!Usable(mesh, draft))
        return true;
    if (!FillVertices(mesh, draft))
        return false;
    if (mesh.kind == ModelMesh::SKINNED)
        FillSkinWeights(mesh, draft);
    // The bounds use the vertices as read, before PlaceInNodeSpace, so all meshes are measured in
    // one common space.
    for (int v = 0; v < mesh.vertexCount; ++v) {
        const CVector p = LoadVector(&mesh.vertices[size_t(v) * size_t(mesh.vertexStride)]);
        m_model.m_BoundsMin = CVector(std::min(m_model.m_BoundsMin.x, p.x), std::min(m_model.m_BoundsMin.y, p.y),
                                      std::min(m_model.m_BoundsMin.z, p.z));
        m_model.m_BoundsMax = CVector(std::max(m_model.m_BoundsMax.x, p.x), std::max(m_model.m_BoundsMax.y, p.y),
                                      std::max(m_model.m_BoundsMax.z, p.z));
    }
    FillIndices(mesh, draft);
    return true;
}

// Components without a place in the vertex (a binormal without a tangent, unknown ids) are left
// out; the reader has checked that the others fit their place.
bool MeshImport::FillVertices(ModelMesh& mesh, const DraftMesh& draft)
{
    const size_t stride = size_t(mesh.vertexStride);
    const size_t count = size_t(mesh.vertexCount);
    // The zero fill matters: bytes of the vertex that no component covers stay zero.
    mesh.vertices.assign(count * stride, 0);
    for (size_t c = 0; c < draft.components.size(); ++c) {
        const VertexComponent& component = draft.components[c];
        if (component.bytesPerVertex <= 0) {
            // The draft's kind is tested, not the mesh's: a skinned mesh turned static by ReKind
            // still has its influences in the draft's component list, and they must not fail the
            // import.
            if (draft.header.kind == ModelMesh::SKINNED && component.id == DRAFT_INFLUENCES)
                continue;
            LogLine(LOG_ERROR, "Unknown  component of vertex ");
            return false;
        }
        if (GetDraftComponentCapacity(component.id) == 0)
            continue;
        const size_t size = size_t(component.bytesPerVertex);
        const size_t offset = size_t(GetDraftComponentOffset(draft.components, component.id));
        // Each component is packed tightly in the draft and spread out by the stride here. With
        // stride 32, offset 12 and size 12, the value of vertex 2 goes from byte 24 to byte 76.
        for (size_t v = 0; v < count; ++v)
            std::memcpy(&mesh.vertices[v * stride + offset], &draft.data[c][v * size], size);
    }
    return true;
}

// The strongest four of the first 32 influences, weights as read.
void MeshImport::FillSkinWeights(ModelMesh& mesh, const DraftMesh& draft)
{
    mesh.skinWeights.assign(size_t(mesh.vertexCount), SkinWeights());
    // Vertices beyond the end of the influence list keep the default weights assigned above.
    for (size_t v = 0; v < mesh.skinWeights.size() && v < draft.influences.size(); ++v) {
        const Vector<DraftInfluence>& list = draft.influences[v];
        Vector<DraftInfluence> work(list.begin(), list.begin() + ptrdiff_t(std::min(list.size(), kSortedInfluences)));
        // The sort is stable, so equal weights keep their order in the file. Weights 0.1, 0.4,
        // 0.1, 0.3, 0.1 leave 0.4, 0.3 and the first two 0.1; their sum is then 0.9, as nothing is
        // rescaled.
        std::stable_sort(work.begin(), work.end(),
                         [](const DraftInfluence& a, const DraftInfluence& b) { return a.weight > b.weight; });
        SkinWeights& weights = mesh.skinWeights[v];
        // The count comes from the full list, yet it never exceeds the sorted copy, which holds up
        // to 32 entries.
        weights.count = uint16_t(std::min<size_t>(list.size(), 4));
        for (size_t i = 0; i < weights.count; ++i) {
            // A plain narrowing could wrap a large index onto a real node, as 65536 would become
            // 0. The cap gives 32767 instead, which PlaceInNodeSpace reports unless the model has
            // that many nodes.
            weights.influences[i].node = int16_t(std::min<int32_t>(work[i].node, INT16_MAX));
            weights.influences[i].weight = work[i].weight;
        }
    }
}

// The index array is filled with or without a device; only the upload needs one. Indices do not
// depend on the space of the vertices, so they can go up before the bind matrices exist.
void MeshImport::FillIndices(ModelMesh& mesh, const DraftMesh& draft)
{
    mesh.indices.assign(draft.triangles.begin(), draft.triangles.end());
    mesh.indexCount = int32_t(mesh.indices.size());
    if (m_device)
        mesh.UploadIndices(*m_device);
}

void MeshImport::UploadVertices(ModelMesh& mesh, const Vector<uint8_t>& bytes)
{
    if (m_device)
        mesh.UploadVertices(*m_device, bytes);
}

void MeshImport::PlaceInNodeSpace(int index)
{
    ModelMesh& mesh = m_model.m_Meshes[size_t(index)];
    // This test must precede the bind matrix lookup below, which would otherwise be indexed with
    // -1.
    if (mesh.node == -1)
        return;
    const Vector<CMatrix>& bind = m_model.m_BindMatrices;
    const size_t stride = size_t(mesh.vertexStride);
    if (mesh.kind == ModelMesh::SKINNED) {
        for (size_t v = 0; v < mesh.skinWeights.size(); ++v) {
            SkinWeights& weights = mesh.skinWeights[v];
            const CVector position = LoadVector(&mesh.vertices[v * stride]);
            const CVector normal = LoadVector(&mesh.vertices[v * stride + kNormalOffset]);
            for (int i = 0; i < weights.count; ++i) {
                SkinWeights::Influence& influence = weights.influences[i];
                // A bad bone index costs only this influence: it is logged, its position and
                // normal are not written, and the loop goes on with the next one.
                if (influence.node < 0 || size_t(influence.node) >= bind.size()) {
                    LogLine(LOG_ERROR, CStr("Error: invalid model: '") + m_path + "': mesh " + CStr(index) +
                                           " influence " + CStr(i) + " bone index invalid: " + CStr(int(influence.node)));
                    continue;
                }
                const CMatrix& matrix = bind[size_t(influence.node)];
                // The bind matrix is the inverse of the node's rest matrix, so the result is the
                // vertex as seen from the bone. For an unrotated node at x = 5, a vertex at x = 7
                // is stored as 2.
                const CVector p = TransformPoint(position, matrix);
                const CVector n = matrix.TransformNormal(normal);
                influence.position[0] = p.x, influence.position[1] = p.y, influence.position[2] = p.z;
                influence.normal[0] = n.x, influence.normal[1] = n.y, influence.normal[2] = n.z;
            }
        }
        return;
    }
    // Static meshes are uploaded as read, since no node matrix is taken out of them.
    if (mesh.kind == ModelMesh::STATIC) {
        UploadVertices(mesh, mesh.vertices);
        return;
    }
    // The conversion goes into a separate array, so mesh.vertices keeps the coordinates as read.
    // Usable has checked the node, and there is one bind matrix per node, so the lookup stays in
    // range.
    const Vector<uint8_t> local = NodeSpaceVertices(mesh, bind[size_t(mesh.node)]);
    UploadVertices(mesh, local);
}

// Needs the model's nodes in place, because their number gives the track count and splits the flat
// frame list into nodes.
void ImportAnimation(AnimatedModel& model, const DraftAnimation& draft, ModelAnimation& animation)
{
    const DraftAnimationHeader& header = draft.header;
    const size_t nodes = model.m_Nodes.size();
    animation.trackCount = int16_t(nodes);
    animation.frameCount = int16_t(header.frameCount);
    animation.frameTime = int16_t(header.frameTime);
    const int32_t next = header.next;  // packed fields are read by value
    // The link is clamped to 16 bits, so an oversized value ends at the limit instead of wrapping
    // to some other animation.
    animation.next = int16_t(std::clamp<int32_t>(next, INT16_MIN, INT16_MAX));
    std::memcpy(animation.name, header.name, sizeof header.name);
    for (const DraftReparent& record : draft.reparents) {
        NodeReparent reparent;
        reparent.flags = record.flags;
        reparent.node = record.node;
        reparent.newParent = record.newParent;
        animation.reparents.push_back(reparent);
    }
    animation.keys.resize(draft.frames.size());
    for (size_t k = 0; k < draft.frames.size(); ++k) {
        const DraftNodeFrame& frame = draft.frames[k];
        AnimationKey& key = animation.keys[k];
        // Keys lie frame after frame with one per node, so the remainder is the node: with 3
        // nodes, key 7 is node 1 of frame 2.
        key.node = int16_t(k % nodes);
        key.position = CVector(frame.position[0], frame.position[1], frame.position[2]);
        key.rotation = Quaternion(frame.rotation[0], frame.rotation[1], frame.rotation[2], frame.rotation[3]);
    }
}

}  // namespace

// Compares the first ten floats of both records one by one. The negated test makes a NaN count as
// a difference, so a mesh with such a frame is not taken for static.
bool DraftFramesEqual(const DraftNodeFrame& a, const DraftNodeFrame& b)
{
    float x[10], y[10];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    for (int i = 0; i < 10; ++i)
        if (!(std::fabs(x[i] - y[i]) < 0.0001))
            return false;
    return true;
}

// A mesh counts as static when its node and all the ancestors of that node hold the same pose in
// every frame of every animation. The ancestors matter because a moving parent carries its
// children along. Without animations, any mesh that is not skinned and has a valid node is static.
bool IsDraftMeshStatic(const DraftMesh& mesh, const Vector<DraftAnimation>& animations, const Vector<DraftNode>& nodes)
{
    const int count = int(nodes.size());
    if (mesh.header.kind == ModelMesh::SKINNED || mesh.header.node < 0 || mesh.header.node >= count)
        return false;
    if (animations.empty())
        return true;
    // The reader refuses parent loops and animations without frames.
    Vector<int> chain;
    // The walk ends at a negative parent; the length test bounds it as well.
    for (int node = mesh.header.node; node >= 0 && int(chain.size()) <= count; node = nodes[size_t(node)].parent)
        chain.push_back(node);
    // This is the whole frame list of the first animation, but only its first frame is used, since
    // the index is the bare node number. In the loop below, frame 2 of node 3 in a model of 4
    // nodes is entry 11.
    const Vector<DraftNodeFrame>& reference = animations.front().frames;
    for (const DraftAnimation& animation : animations)
        for (size_t frame = 0; frame < size_t(animation.header.frameCount); ++frame)
            for (const int node : chain)
                if (!DraftFramesEqual(animation.frames[frame * size_t(count) + size_t(node)], reference[size_t(node)]))
                    return false;
    return true;
}

// The steps build on each other: nodes, meshes, animations, bind matrices, node-space vertices,
// then actions and configurations. When a mesh fails, the nodes and earlier meshes are already
// replaced while the animations are not, so the model is left half filled.
bool AnimatedModel::ImportSam(const char* path, bool useNextActions, const Vector<DraftNode>& nodes,
                              Vector<DraftMesh>& meshes, const Vector<DraftAnimation>& animations)
{
    // The kinds are counted as the draft states them before any mesh is converted, because ReKind
    // later moves meshes between these counts.
    std::fill(std::begin(m_HeaderMeshCounts), std::end(m_HeaderMeshCounts), int16_t(0));
    for (const DraftMesh& mesh : meshes)
        if (const int slot = KindSlot(mesh.header.kind); slot >= 0)
            ++m_HeaderMeshCounts[slot];

    m_Nodes.resize(nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k) {
        const DraftNode& draft = nodes[k];
        ModelNode& node = m_Nodes[k];
        std::memcpy(node.name, draft.name, sizeof node.name);
        node.index = int32_t(k);
        node.parent = draft.parent;
        node.position = CVector(draft.position[0], draft.position[1], draft.position[2]);
        node.rotation = Quaternion(draft.rotation[0], draft.rotation[1], draft.rotation[2], draft.rotation[3]);
    }

    // The old meshes must give back their device buffers before clear destroys the objects through
    // which they are released.
    if (IDevice* device = ModelDevice())
        for (ModelMesh& mesh : m_Meshes)
            mesh.ReleaseDeviceBuffers(*device);
    // Clearing before the resize makes every mesh start from its defaults, so nothing of an
    // earlier import carries over.
    m_Meshes.clear();
    m_Meshes.resize(meshes.size());
    m_BoundsMin = CVector(kNoBounds, kNoBounds, kNoBounds);
    m_BoundsMax = CVector(-kNoBounds, -kNoBounds, -kNoBounds);
    MeshImport import(*this, path);
    for (size_t i = 0; i < meshes.size(); ++i)
        if (!import.Convert(int(i), meshes[i], animations, nodes))
            return false;

    m_Animations.clear();
    m_Animations.resize(animations.size());
    for (size_t a = 0; a < animations.size(); ++a)
        ImportAnimation(*this, animations[a], m_Animations[a]);

    // All nodes are complete by now, and every matrix must exist before the loop below, since a
    // skinned mesh can refer to any node.
    m_BindMatrices.resize(m_Nodes.size());
    for (size_t k = 0; k < m_Nodes.size(); ++k) {
        CMatrix rest;
        m_BindMatrices[k] = GetNodeMatrix(rest, int(k)).Inverse();
    }
    for (size_t i = 0; i < m_Meshes.size(); ++i)
        import.PlaceInNodeSpace(int(i));

    // These run last, on finished nodes, meshes and animations.
    BindAnimationsToActions(useNextActions);
    GenerateConfigurationVariants();
    CountConfigurations();
    AssignMeshConfigurationGroups();
    return true;
}

}  // namespace tkx
