// AnimatedModel::LoadGAM: a tagged model file (GamRecords.h) into the empty model. Every count
// is checked against the bytes its chunk holds before anything is allocated for it, and every
// index against the table it names; a file that fails a check is refused with one log line.
// Configuration groups whose indices point outside their tables are dropped with a log line.
#include "Engine/skelModel/AnimatedModel.h"

#include "Core/FilePath.h"
#include "Core/Log.h"
#include "Core/file/ChunkFile.h"
#include "Core/file/ChunkReader.h"
#include "Engine/skelModel/GamRecords.h"
#include "Engine/skelModel/ModelDevice.h"
#include "Engine/skelModel/NodeHierarchy.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"
#include "dxrender9/shaders/ShaderSemantics.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace tkx {

namespace {

constexpr const char* kGamPrefix = "AnimatedModel::LoadGAM -- ";
// OpenFile refuses a file that lacks one of these. The chunks not listed here are optional, and
// their readers succeed without touching the model when the chunk is absent.
constexpr GamChunk kRequiredGamChunks[] = {GAM_HEADER, GAM_NODES, GAM_MESHES, GAM_ANIMATIONS, GAM_SKINS};
// A configuration choice is one byte.
constexpr int32_t kMaxGamGroupVariants = 256;

// The text of a name field, cut so that it always ends within the field.
template <size_t N> CStr GamFieldText(const char (&field)[N])
{
    // A field with no terminator loses its last character: eight letters in a field of 8 give the
    // first seven.
    const std::string_view name = FixedName(field);
    return CStr(name.data(), int(std::min(name.size(), N - 1)));
}

// Clears the whole target first, then copies at most M - 1 characters. As N is at least M, one
// zero or more remains at the end, even when the source has no terminator.
template <size_t N, size_t M> void CopyGamName(char (&to)[N], const char (&from)[M])
{
    static_assert(N >= M);
    const std::string_view name = FixedName(from);
    std::memset(to, 0, N);
    std::memcpy(to, name.data(), std::min(name.size(), M - 1));
}

// Serves one load and fills the model in place. Each reading step returns false once it has logged
// why, which ends the load, and whatever earlier steps stored stays in the model. The counts in
// m_header drive the node, mesh, animation and skin steps, so nothing may run before ReadHeader.
class GamFileReader {
public:
    // The path is kept as a pointer, so its text must outlive the reader. The device is asked for
    // once and may be null: the geometry is then read into memory but not uploaded.
    GamFileReader(AnimatedModel& model, const char* path) : m_model(model), m_path(path), m_device(ModelDevice()) {}

    bool Read(bool defaultNextActions);

private:
    // The attribute counts the hidden this as argument 1, hence 2 for the format and 3 for the
    // first value.
    bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool Short(uint32_t id) { return Fail("chunk %u of %s is shorter than its counts", id, m_path); }
    ChunkReader Chunk(uint32_t id) const;

    bool OpenFile();
    bool ReadHeader();
    bool ReadNodes();
    bool CheckParents();
    bool ReadMeshes();
    bool ReadMesh(ChunkReader& chunk, int index, ModelMesh& mesh);
    bool ReadMeshData(ChunkReader& chunk, int index, ModelMesh& mesh);
    bool ReadAnimations(bool defaultNextActions);
    bool ReadAnimation(ChunkReader& chunk, int index, ModelAnimation& animation);
    bool ReadSkins();
    bool ReadMaterial(ChunkReader& chunk, MeshMaterial& material, bool loadResources);
    bool ReadShaderParams();
    bool ReadCollisionMesh();
    bool ReadShapes();
    bool ReadNodeShapes();
    bool ReadJointLimits();
    bool ReadGroups();
    // False when the group's meshes or variants name entries that don't exist.
    bool ReadGroup(ChunkReader& chunk, int index, ConfigurationGroup& group, bool& usable);
    void CheckConfigurationCount();
    void UploadVertices(ModelMesh& mesh, const Vector<uint8_t>& bytes);

    AnimatedModel& m_model;
    const char* m_path;
    IDevice* m_device;
    ChunkFile m_file;
    GamHeader m_header = {};
};

// Returns false in every case, so a check can log and leave in one statement. Text beyond 511
// characters is cut.
bool GamFileReader::Fail(const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    LogLine(LOG_ERROR, CStr(kGamPrefix) + text);
    return false;
}

// A chunk that cannot be found gives a reader with no bytes, so the caller's first size check or
// read fails and is reported as a short chunk.
ChunkReader GamFileReader::Chunk(uint32_t id) const
{
    ChunkFile::ChunkInfo info = {};
    if (m_file.GetChunkInfo(id, info) != ChunkFile::RESULT_OK)
        return ChunkReader(nullptr, 0);
    return ChunkReader(info.body, info.size);
}

// The order of the steps matters. Meshes, animations and node shapes check their indices against
// the nodes, shader parameters are spread over the rows and materials that ReadSkins made, and
// groups check against the meshes. The first step that fails stops the chain.
bool GamFileReader::Read(bool defaultNextActions)
{
    m_model.m_FileName = ExtractFileName(m_path);
    m_model.m_FilePath = GetFilePath(m_path);
    if (!OpenFile() || !ReadHeader() || !ReadNodes() || !ReadMeshes() || !ReadAnimations(defaultNextActions) ||
        !ReadSkins() || !ReadShaderParams() || !ReadCollisionMesh() || !ReadShapes() || !ReadNodeShapes() ||
        !ReadJointLimits() || !ReadGroups())
        return false;
    // Runs after ReadGroups because the count depends on the groups that were kept.
    CheckConfigurationCount();
    // Optional chunks that were absent leave these tables empty. Node shapes alone do not count as
    // physics data.
    m_model.m_NoPhysicsData = m_model.m_CollisionVertices.empty() && m_model.m_PhysicShapes.empty();
    m_file.Close();
    return true;
}

bool GamFileReader::OpenFile()
{
    if (m_file.Open(m_path, ChunkFile::MODE_READ_2) != ChunkFile::RESULT_OK) {
        LogLine(LOG_ERROR, CStr(kGamPrefix) + "cannot open file " + m_path);
        return false;
    }
    const char* type = nullptr;
    if (m_file.GetType(type) != ChunkFile::RESULT_OK || std::strcmp(type, kGamFileType) != 0) {
        LogLine(LOG_ERROR, "Wrong file format!!!");
        return false;
    }
    uint32_t version = 0;
    m_file.GetVersion(version);
    // Only a version newer than the known one is refused; lower numbers go through the same
    // readers.
    if (version > kGamFileVersion)
        return Fail("tagged file version is wrong: %d", int(version));
    // Checked before any chunk is read, so an absent one is reported as missing and not as too
    // short.
    for (const GamChunk id : kRequiredGamChunks)
        if (!m_file.IsChunkPresent(id))
            return Fail("missing chunk %u in %s", unsigned(id), m_path);
    return true;
}

bool GamFileReader::ReadHeader()
{
    ChunkReader chunk = Chunk(GAM_HEADER);
    if (!chunk.Read(m_header))
        return Short(GAM_HEADER);
    const GamHeader h = m_header;  // packed fields are read by value
    // The later steps cast these counts to size_t, where -1 would become an enormous number. The
    // configuration count is left out because CheckConfigurationCount counts it anew.
    if (h.meshCounts[0] < 0 || h.meshCounts[1] < 0 || h.meshCounts[2] < 0 || h.animationCount < 0 ||
        h.materialCount < 0 || h.nodeCount < 0)
        return Fail("the header of %s has negative counts", m_path);
    std::copy(std::begin(h.meshCounts), std::end(h.meshCounts), std::begin(m_model.m_HeaderMeshCounts));
    m_model.m_ConfigurationCount = h.configurationCount;
    return true;
}

bool GamFileReader::ReadNodes()
{
    ChunkReader chunk = Chunk(GAM_NODES);
    const size_t count = size_t(m_header.nodeCount);
    // The records have a fixed size, so this one comparison covers the whole loop, and the reads
    // inside it need no check of their own.
    if (count * sizeof(GamNode) > chunk.Remaining())
        return Short(GAM_NODES);
    m_model.m_Nodes.resize(count);
    m_model.m_BindMatrices.resize(count);
    for (size_t k = 0; k < count; ++k) {
        GamNode record = {};
        chunk.Read(record);
        ModelNode& node = m_model.m_Nodes[k];
        CopyGamName(node.name, record.name);
        node.index = int32_t(k);
        node.parent = record.parent;
        node.position = CVector(record.position[0], record.position[1], record.position[2]);
        node.rotation = Quaternion(record.rotation[0], record.rotation[1], record.rotation[2], record.rotation[3]);
        // The matrix is copied as raw bytes, which works only while CMatrix has exactly the size
        // of the stored one. A change to CMatrix stops the build here.
        static_assert(sizeof(CMatrix) == sizeof record.bindMatrix);
        std::memcpy(static_cast<void*>(&m_model.m_BindMatrices[k]), record.bindMatrix, sizeof record.bindMatrix);
    }
    // Checked once the table is complete, since a node may name a parent that stands after it.
    return CheckParents();
}

// Refuses a chain that leaves the table or returns to itself. Code that climbs from a node to its
// ancestors would otherwise read outside the table or never finish.
bool GamFileReader::CheckParents()
{
    const Vector<ModelNode>& nodes = m_model.m_Nodes;
    int node = 0;
    switch (FindBrokenNodeChain(int(nodes.size()), [&](int k) { return nodes[size_t(k)].parent; }, node)) {
    case NodeChainFault::MISSING_PARENT:
        return Fail("node %d of %s has the parent %d, which does not exist", node, m_path, nodes[size_t(node)].parent);
    case NodeChainFault::LOOP:
        return Fail("node %d of %s is its own ancestor", node, m_path);
    case NodeChainFault::NONE:
        break;
    }
    return true;
}

bool GamFileReader::ReadMeshes()
{
    ChunkReader chunk = Chunk(GAM_MESHES);
    // Each count is widened before the addition, so three large counts cannot overflow a 32-bit
    // sum. All three kinds of count feed a single mesh table.
    const size_t count = size_t(m_header.meshCounts[0]) + size_t(m_header.meshCounts[1]) + size_t(m_header.meshCounts[2]);
    // Only a lower bound, a header for each mesh plus the closing bounds. The vertices, weights
    // and indices vary in size and are checked in ReadMeshData as they come.
    if (count * sizeof(GamMeshHeader) + sizeof(GamBounds) > chunk.Remaining())
        return Short(GAM_MESHES);
    m_model.m_Meshes.resize(count);
    for (size_t i = 0; i < count; ++i)
        if (!ReadMesh(chunk, int(i), m_model.m_Meshes[i]))
            return false;
    // The bounds follow the last mesh, so they can be reached only after each mesh has consumed
    // exactly its own bytes.
    GamBounds bounds = {};
    if (!chunk.Read(bounds))
        return Short(GAM_MESHES);
    m_model.m_BoundsMin = CVector(bounds.minimum[0], bounds.minimum[1], bounds.minimum[2]);
    m_model.m_BoundsMax = CVector(bounds.maximum[0], bounds.maximum[1], bounds.maximum[2]);
    return true;
}

// Copies the header into the mesh before judging it. A bad value can therefore sit in the model,
// but only when the load has failed.
bool GamFileReader::ReadMesh(ChunkReader& chunk, int index, ModelMesh& mesh)
{
    GamMeshHeader header = {};
    if (!chunk.Read(header))
        return Short(GAM_MESHES);
    CopyGamName(mesh.name, header.name);
    mesh.kind = header.kind;
    mesh.node = header.node;
    mesh.index = index;
    mesh.configurationGroup = header.configurationGroup;
    mesh.material = header.material;
    // This is the address of the table, not of a row. The table is still empty here, and ReadSkins
    // can fill it later without making the pointer stale.
    mesh.skins = &m_model.m_Skins;
    mesh.vertexStride = header.vertexStride;
    mesh.vertexFormat = header.vertexFormat;
    mesh.vertexCount = mesh.drawVertexCount = header.vertexCount;
    mesh.triangleCount = header.triangleCount;
    // ReadMeshData treats whatever is neither rigid nor static as skinned, so an unknown kind has
    // to be stopped here.
    if (mesh.kind != ModelMesh::RIGID && mesh.kind != ModelMesh::SKINNED && mesh.kind != ModelMesh::STATIC)
        return Fail("mesh %d of %s has the unknown kind %d", index, m_path, mesh.kind);
    // A node of -1 is accepted and means the mesh hangs on no node.
    if (mesh.node < -1 || mesh.node >= int(m_model.m_Nodes.size()))
        return Fail("mesh %d of %s hangs on node %d, which does not exist", index, m_path, mesh.node);
    if (mesh.vertexCount < 0 || mesh.triangleCount < 0)
        return Fail("mesh %d of %s has negative counts", index, m_path);
    // The stride sizes the buffers while the format says how a vertex is laid out, so the two must
    // agree. A negative stride turns into a huge unsigned number and fails the comparison as well.
    const VertexTypeInfo* format = FindVertexTypeInfo(VertexType(mesh.vertexFormat));
    if (!format || uint32_t(mesh.vertexStride) != format->stride)
        return Fail("mesh %d of %s has the vertex format %d with %d bytes a vertex", index, m_path, mesh.vertexFormat,
                    mesh.vertexStride);
    return ReadMeshData(chunk, index, mesh);
}

// Reads the variable part in stored order: the vertices, then a second vertex block for a rigid
// mesh or the weights for a skinned one, then the indices. A static mesh has nothing in between.
// Each part is checked before its buffer is sized.
bool GamFileReader::ReadMeshData(ChunkReader& chunk, int index, ModelMesh& mesh)
{
    // A mesh of 100 vertices with 32 bytes each takes 3200 bytes here, and a rigid one takes
    // another 3200 for its second block.
    const size_t bytes = size_t(mesh.vertexCount) * size_t(mesh.vertexStride);
    if (bytes > chunk.Remaining())
        return Short(GAM_MESHES);
    mesh.vertices.resize(bytes);
    chunk.Read(mesh.vertices.data(), bytes);
    if (mesh.kind == ModelMesh::RIGID) {
        if (bytes > chunk.Remaining())
            return Short(GAM_MESHES);
        // The second block goes to the device and is then dropped, while the first stays in
        // mesh.vertices.
        Vector<uint8_t> local(bytes);
        chunk.Read(local.data(), bytes);
        UploadVertices(mesh, local);
    } else if (mesh.kind == ModelMesh::STATIC) {
        UploadVertices(mesh, mesh.vertices);
    } else {
        // The vertices of a skinned mesh are not uploaded in this step; they stay in memory beside
        // their weights.
        if (size_t(mesh.vertexCount) * sizeof(GamSkinWeights) > chunk.Remaining())
            return Short(GAM_MESHES);
        mesh.skinWeights.resize(size_t(mesh.vertexCount));
        for (SkinWeights& weights : mesh.skinWeights) {
            GamSkinWeights record = {};
            chunk.Read(record);
            // There are four influence slots, so a larger count would make a loop over the
            // influences run past them.
            if (record.count > 4)
                return Fail("a vertex of mesh %d of %s has %u influences", index, m_path, unsigned(record.count));
            weights.count = record.count;
            // All four slots are copied even when the count is smaller; the count tells how many
            // of them apply.
            for (int i = 0; i < 4; ++i) {
                const GamInfluence& from = record.influences[i];
                SkinWeights::Influence& to = weights.influences[i];
                to.node = from.node;
                to.weight = from.weight;
                std::memcpy(to.position, from.position, sizeof to.position);
                std::memcpy(to.normal, from.normal, sizeof to.normal);
            }
        }
    }
    const size_t indices = size_t(mesh.triangleCount) * 3;
    if (indices * sizeof(uint16_t) > chunk.Remaining())
        return Short(GAM_MESHES);
    mesh.indices.resize(indices);
    chunk.Read(mesh.indices.data(), indices * sizeof(uint16_t));
    mesh.indexCount = int32_t(indices);
    // An index equal to the vertex count is already one too far. A mesh without vertices can thus
    // have no triangles.
    if (std::any_of(mesh.indices.begin(), mesh.indices.end(), [&](uint16_t v) { return v >= mesh.vertexCount; }))
        return Fail("mesh %d of %s has a triangle past its %d vertices", index, m_path, mesh.vertexCount);
    if (m_device && mesh.indexCount > 0)
        mesh.UploadIndices(*m_device);
    return true;
}

// A file may hold a mesh without vertices or triangles: it gets no device slot.
void GamFileReader::UploadVertices(ModelMesh& mesh, const Vector<uint8_t>& bytes)
{
    if (m_device && mesh.vertexCount > 0)
        mesh.UploadVertices(*m_device, bytes);
}

// Unlike nodes, animations vary in length, so the first check covers only their headers. The
// binding to actions waits until the whole table is read.
bool GamFileReader::ReadAnimations(bool defaultNextActions)
{
    ChunkReader chunk = Chunk(GAM_ANIMATIONS);
    const size_t count = size_t(m_header.animationCount);
    if (count * sizeof(GamAnimationHeader) > chunk.Remaining())
        return Short(GAM_ANIMATIONS);
    m_model.m_Animations.resize(count);
    for (size_t a = 0; a < count; ++a)
        if (!ReadAnimation(chunk, int(a), m_model.m_Animations[a]))
            return false;
    m_model.BindAnimationsToActions(defaultNextActions);
    return true;
}

// Reads a header, then the reparent records, then the keys. A bad reparent is dropped and the load
// goes on, but a bad key refuses the file.
bool GamFileReader::ReadAnimation(ChunkReader& chunk, int index, ModelAnimation& animation)
{
    GamAnimationHeader header = {};
    if (!chunk.Read(header))
        return Short(GAM_ANIMATIONS);
    CopyGamName(animation.name, header.name);
    animation.frameCount = header.frameCount;
    animation.frameTime = header.frameTime;
    animation.trackCount = header.trackCount;
    animation.actionId = header.actionId;
    const int16_t reparents = header.reparentCount;
    if (animation.frameCount < 0 || animation.frameTime < 0 || animation.trackCount < 0 || reparents < 0)
        return Fail("animation %d of %s has negative counts", index, m_path);
    if (size_t(reparents) * sizeof(GamReparent) > chunk.Remaining())
        return Short(GAM_ANIMATIONS);
    const int nodes = int(m_model.m_Nodes.size());
    // Only reported: such an animation is kept, with an empty key table.
    if (animation.frameCount > 0 && animation.trackCount == 0 && nodes > 0)
        LogF(LOG_ERROR, "%sanimation %d of %s has %d frames and no key tracks; it keeps the bind pose", kGamPrefix, index,
             m_path, animation.frameCount);
    // A record is read before it is judged, so dropping one still leaves the chunk at the next. A
    // new parent of -1 is valid and stands for no parent.
    for (int r = 0; r < reparents; ++r) {
        GamReparent record = {};
        chunk.Read(record);
        if (record.node < 0 || record.node >= nodes || record.newParent < -1 || record.newParent >= nodes) {
            LogF(LOG_ERROR, "%sreparent %d of animation %d of %s names a node that does not exist; dropped", kGamPrefix,
                 r, index, m_path);
            continue;
        }
        animation.reparents.push_back(NodeReparent{record.node, record.flags, record.newParent});
    }
    // One key is stored for each track in each frame: 30 frames of 20 tracks make 600 keys.
    const size_t keys = size_t(animation.frameCount) * size_t(animation.trackCount);
    if (keys * sizeof(GamKey) > chunk.Remaining())
        return Short(GAM_ANIMATIONS);
    animation.keys.resize(keys);
    for (AnimationKey& key : animation.keys) {
        GamKey record = {};
        chunk.Read(record);
        // Here -1 is refused too, since a key without a node has nothing to move.
        if (record.node < 0 || record.node >= nodes)
            return Fail("a key of animation %d of %s names node %d, which does not exist", index, m_path,
                        int(record.node));
        key.node = record.node;
        key.position = CVector(record.position[0], record.position[1], record.position[2]);
        key.rotation = Quaternion(record.rotation[0], record.rotation[1], record.rotation[2], record.rotation[3]);
    }
    return true;
}

bool GamFileReader::ReadSkins()
{
    ChunkReader chunk = Chunk(GAM_SKINS);
    int32_t rows = 0;
    if (!chunk.Read(rows))
        return Short(GAM_SKINS);
    const size_t materials = size_t(m_header.materialCount);
    // The limit on rows is needed beside the byte check: with no materials the product is 0, and
    // any number of rows would pass.
    if (rows < 0 || rows > AnimatedModel::kMaxSkinRows || size_t(rows) * materials * sizeof(GamMaterial) > chunk.Remaining())
        return Short(GAM_SKINS);
    m_model.m_Skins.resize(size_t(rows));
    for (int32_t r = 0; r < rows; ++r) {
        // The same rule as IsSkinRowLoaded, so the selection must be in the model before the load
        // starts. Other rows get their names and bindings but no resources, which
        // LoadSkinResources can fetch later.
        const bool loadResources = m_model.m_LoadAllSkins || m_model.m_LoadedSkinRows.count(r);
        SkinRow& row = m_model.m_Skins[size_t(r)];
        row.resize(materials);
        for (MeshMaterial& material : row)
            if (!ReadMaterial(chunk, material, loadResources))
                return false;
    }
    return true;
}

// Reads one material record and the bindings that directly follow it. Names are stored whether or
// not resources are loaded, because a later load of the row works from them.
bool GamFileReader::ReadMaterial(ChunkReader& chunk, MeshMaterial& material, bool loadResources)
{
    GamMaterial record = {};
    if (!chunk.Read(record))
        return Short(GAM_SKINS);
    const int32_t bindings = record.bindingCount;
    if (bindings < 0 || size_t(bindings) * sizeof(GamBinding) > chunk.Remaining())
        return Short(GAM_SKINS);
    static_assert(sizeof material.colours == sizeof record.colours);
    std::memcpy(static_cast<void*>(&material.colours), record.colours, sizeof record.colours);
    MaterialPass& plain = material.passes[MaterialPass::PLAIN];
    plain.effectName = GamFieldText(record.effect);
    if (loadResources && !plain.effectName.IsEmpty())
        m_model.LoadMaterialPasses(plain.effectName, material.passes);
    material.bindings.resize(size_t(bindings));
    for (TextureBinding& binding : material.bindings) {
        GamBinding stored = {};
        chunk.Read(stored);
        binding.kind = stored.kind;
        binding.texCoords = stored.texCoords;
        binding.textureName = GamFieldText(stored.textureName);
        // Marks the binding as not loaded, which is what LoadRowResources looks for later.
        binding.texture = -1;
        // Cube maps come from the file's own names here; the global map is put in only by
        // LoadSkinResources.
        if (loadResources)
            m_model.LoadBindingTexture(m_model.ResolveTexturePath(binding.textureName), binding.kind, binding.texture);
    }
    return true;
}

// The chunk carries no row or material numbers: the lists are matched purely by order, row after
// row. Each material needs a count of its own, even if it is 0, or the chunk is reported as short.
bool GamFileReader::ReadShaderParams()
{
    if (!m_file.IsChunkPresent(GAM_SHADER_PARAMS))
        return true;
    ChunkReader chunk = Chunk(GAM_SHADER_PARAMS);
    for (SkinRow& row : m_model.m_Skins) {
        for (MeshMaterial& material : row) {
            int32_t count = 0;
            if (!chunk.Read(count) || count < 0 || size_t(count) * sizeof(GamShaderParam) > chunk.Remaining())
                return Short(GAM_SHADER_PARAMS);
            material.shaderParams.resize(size_t(count));
            for (ShaderParam& param : material.shaderParams) {
                GamShaderParam record = {};
                chunk.Read(record);
                param.name = GamFieldText(record.name);
                param.kind = record.kind;
                // The file stores only the name, and the id is looked up from it at load time.
                param.id = GetEffectParamId(param.name.c_str());
                std::memcpy(param.value, record.value, sizeof param.value);
            }
        }
    }
    return true;
}

bool GamFileReader::ReadCollisionMesh()
{
    if (!m_file.IsChunkPresent(GAM_COLLISION))
        return true;
    ChunkReader chunk = Chunk(GAM_COLLISION);
    int32_t vertices = 0, triangles = 0;
    // A vertex is three 4-byte floats, hence 12 bytes. Eight vertices need 96 bytes in addition to
    // the triangle records, and both lists are checked together before either is allocated.
    if (!chunk.Read(vertices) || !chunk.Read(triangles) || vertices < 0 || triangles < 0 ||
        size_t(vertices) * 12 + size_t(triangles) * sizeof(CollisionTriangle) > chunk.Remaining())
        return Short(GAM_COLLISION);
    m_model.m_CollisionVertices.resize(size_t(vertices));
    for (CVector& vertex : m_model.m_CollisionVertices) {
        float xyz[3];
        chunk.Read(xyz);
        vertex = CVector(xyz[0], xyz[1], xyz[2]);
    }
    m_model.m_CollisionTriangles.resize(size_t(triangles));
    for (CollisionTriangle& triangle : m_model.m_CollisionTriangles) {
        // Read straight into the structure, so its memory layout is also the file's layout: adding
        // or reordering fields changes what can be read.
        chunk.Read(triangle);
        for (const uint16_t vertex : triangle.vertices)
            if (vertex >= vertices)
                return Fail("a collision triangle of %s names vertex %u of %d", m_path, unsigned(vertex), vertices);
    }
    return true;
}

// PhysicShape is read as raw bytes, so its fields and size have to match the stored record.
bool GamFileReader::ReadShapes()
{
    if (!m_file.IsChunkPresent(GAM_SHAPES))
        return true;
    ChunkReader chunk = Chunk(GAM_SHAPES);
    int32_t count = 0;
    if (!chunk.Read(count) || count < 0 || size_t(count) * sizeof(PhysicShape) > chunk.Remaining())
        return Short(GAM_SHAPES);
    m_model.m_PhysicShapes.resize(size_t(count));
    for (PhysicShape& shape : m_model.m_PhysicShapes)
        chunk.Read(shape);
    return true;
}

// A shape must name an existing node, and -1 does not pass. One bad shape refuses the whole file.
bool GamFileReader::ReadNodeShapes()
{
    if (!m_file.IsChunkPresent(GAM_NODE_SHAPES))
        return true;
    ChunkReader chunk = Chunk(GAM_NODE_SHAPES);
    int32_t count = 0;
    if (!chunk.Read(count) || count < 0 || size_t(count) * sizeof(NodeShape) > chunk.Remaining())
        return Short(GAM_NODE_SHAPES);
    m_model.m_NodeShapes.resize(size_t(count));
    for (NodeShape& shape : m_model.m_NodeShapes) {
        chunk.Read(shape);
        if (shape.node < 0 || shape.node >= int(m_model.m_Nodes.size()))
            return Fail("a node shape of %s names node %d, which does not exist", m_path, shape.node);
    }
    return true;
}

bool GamFileReader::ReadJointLimits()
{
    if (!m_file.IsChunkPresent(GAM_JOINT_LIMITS))
        return true;
    ChunkReader chunk = Chunk(GAM_JOINT_LIMITS);
    int32_t count = 0;
    if (!chunk.Read(count) || count < 0 || size_t(count) * sizeof(NodeJointLimits) > chunk.Remaining())
        return Short(GAM_JOINT_LIMITS);
    for (int32_t i = 0; i < count; ++i) {
        NodeJointLimits limits;
        chunk.Read(limits);
        // Kept by node, so when two records name the same node the later one replaces the earlier.
        m_model.m_JointLimits[limits.node] = limits;
    }
    return true;
}

bool GamFileReader::ReadGroups()
{
    if (!m_file.IsChunkPresent(GAM_GROUPS))
        return true;
    ChunkReader chunk = Chunk(GAM_GROUPS);
    int32_t count = 0;
    // The smallest possible group is a header and the count of its variants, hence the extra
    // int32_t.
    if (!chunk.Read(count) || count < 0 || size_t(count) * (sizeof(GamGroupHeader) + sizeof(int32_t)) > chunk.Remaining())
        return Short(GAM_GROUPS);
    for (int32_t g = 0; g < count; ++g) {
        // Built apart from the model and moved in only when usable, so a dropped group leaves no
        // trace in the list.
        ConfigurationGroup group;
        bool usable = true;
        if (!ReadGroup(chunk, g, group, usable))
            return false;
        if (usable)
            m_model.m_ConfigurationGroups.push_back(std::move(group));
    }
    return true;
}

// Reports two kinds of trouble. False means the bytes ran out and the file is refused; usable
// turned false means a bad index or too many variants, and reading goes on to the group's end so
// that the next group starts in the right place.
bool GamFileReader::ReadGroup(ChunkReader& chunk, int index, ConfigurationGroup& group, bool& usable)
{
    GamGroupHeader header = {};
    if (!chunk.Read(header))
        return Short(GAM_GROUPS);
    const int32_t meshCount = header.meshCount;
    // The added int32_t is the variant count behind the mesh list, so the read of variants further
    // down cannot run short.
    if (meshCount < 0 || size_t(meshCount) * sizeof(int32_t) + sizeof(int32_t) > chunk.Remaining())
        return Short(GAM_GROUPS);
    group.name = GamFieldText(header.name);
    group.smallest = header.smallest;
    group.largest = header.largest;
    group.meshes.resize(size_t(meshCount));
    chunk.Read(group.meshes.data(), group.meshes.size() * sizeof(int32_t));
    const int meshes = int(m_model.m_Meshes.size());
    // The group's list holds indices into the model's meshes, while a variant holds positions in
    // that list. With meshes 4, 7 and 9, a variant of 0 and 2 stands for meshes 4 and 9.
    if (std::any_of(group.meshes.begin(), group.meshes.end(), [&](int32_t m) { return m < 0 || m >= meshes; })) {
        LogF(LOG_ERROR, "%sconfiguration group %d of %s names a mesh that does not exist; dropped", kGamPrefix, index,
             m_path);
        usable = false;
    }
    int32_t variants = 0;
    chunk.Read(variants);
    // Each variant has at least its own entry count, so this bounds the loop by the bytes that are
    // left.
    if (variants < 0 || size_t(variants) * sizeof(int32_t) > chunk.Remaining())
        return Short(GAM_GROUPS);
    if (variants > kMaxGamGroupVariants) {
        LogF(LOG_ERROR, "%sconfiguration group %d of %s has %d variants; dropped", kGamPrefix, index, m_path, variants);
        usable = false;
    }
    for (int32_t v = 0; v < variants; ++v) {
        int32_t entries = 0;
        if (!chunk.Read(entries) || entries < 0 || size_t(entries) * sizeof(int32_t) > chunk.Remaining())
            return Short(GAM_GROUPS);
        // Read even for a group already given up, to move past the entries. A variant with no
        // entries is valid and is kept as an empty one.
        Vector<int32_t> variant(static_cast<size_t>(entries));
        chunk.Read(variant.data(), variant.size() * sizeof(int32_t));
        if (!usable)
            continue;
        if (std::any_of(variant.begin(), variant.end(), [&](int32_t p) { return p < 0 || p >= meshCount; })) {
            LogF(LOG_ERROR, "%svariant %d of configuration group %d of %s names a position outside the group; dropped",
                 kGamPrefix, v, index, m_path);
            usable = false;
            continue;
        }
        group.variants.push_back(std::move(variant));
    }
    return true;
}

// The configurations are numbered by the groups' variants: a stored count that differs would let
// a choice pass its group's last variant.
void GamFileReader::CheckConfigurationCount()
{
    // Taken before CountConfigurations replaces the field. A difference is only logged, and the
    // model goes on with the number made by its groups.
    const int32_t stored = m_model.m_ConfigurationCount;
    m_model.CountConfigurations();
    if (stored != m_model.m_ConfigurationCount)
        LogF(LOG_ERROR, "%s%s counts %d configurations, its groups make %d", kGamPrefix, m_path, stored,
             m_model.m_ConfigurationCount);
}

}  // namespace

bool AnimatedModel::LoadGAM(const char* path, bool defaultNextActions)
{
    // A null path becomes an empty string, so the reader can use m_path in names and log lines
    // without testing it.
    GamFileReader reader(*this, path ? path : "");
    return reader.Read(defaultNextActions);
}

}  // namespace tkx
