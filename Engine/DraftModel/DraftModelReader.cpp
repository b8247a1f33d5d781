// AnimatedModel::LoadFromDraft: the chunks of a draft model file into draft records and the
// model's skins, shapes and groups, then the import. Every count is checked against the bytes
// its chunk holds before anything is allocated for it, and every index against the table it
// names; a file that fails a check is refused with one log line.
#include "Engine/skelModel/AnimatedModel.h"

#include "Core/FilePath.h"
#include "Core/Log.h"
#include "Core/file/ChunkFile.h"
#include "Core/file/ChunkReader.h"
#include "Engine/DraftModel/DraftMaterial.h"
#include "Engine/DraftModel/DraftRecords.h"
#include "Engine/DraftModel/DraftVertexFormat.h"
#include "Engine/skelModel/NodeHierarchy.h"
#include "dxrender9/effects/EffectTypes.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/ShaderSemantics.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

namespace tkx {

namespace {

constexpr const char* kPrefix = "[AnimatedModel] : LoadFromDraft -- ";
// Caps the node count at 32767, which also keeps the int casts of m_nodes.size() in the later
// index checks exact.
constexpr int kMaxNodes = std::numeric_limits<int16_t>::max();
constexpr int kMaxFrames = std::numeric_limits<int16_t>::max();
// A configuration choice is one byte: a group with more variants could never show the rest,
// and their number grows with the binomial of the group's size.
constexpr uint64_t kMaxGroupVariants = 256;
// The size of a material record with an empty effect name and no bindings, so a lower bound for
// any record. ReadSkinRows uses it to limit its allocation; ReadDraftMaterial then checks each
// record's real length.
constexpr size_t kMaterialRecordBytes = 76;

// Variants of a group of n meshes from largest down to smallest (the empty one when smallest is
// 0), as GenerateConfigurationVariants makes them; stops counting past the limit.
uint64_t CountVariants(uint64_t n, int largest, int smallest)
{
    // The loop below ends before size 0, so the empty variant is counted here.
    uint64_t total = smallest == 0 ? 1 : 0;
    for (int size = largest; size > 0 && size >= smallest; --size) {
        uint64_t binomial = 1;
        // Builds the binomial one factor at a time, and each division is exact. For n = 4 and size
        // 2 it goes 1 * 3 / 1 = 3, then 3 * 4 / 2 = 6. The steps never shrink, so once one passes
        // the limit the final value would too; stopping there also keeps the product within 64
        // bits.
        for (uint64_t i = 1; i <= uint64_t(size) && binomial <= kMaxGroupVariants; ++i)
            binomial = binomial * (n - uint64_t(size) + i) / i;
        total += binomial;
        if (total > kMaxGroupVariants)
            break;
    }
    return total;
}

// Reads one file into one model and lives for a single LoadFromDraft call. Read runs the steps in
// a fixed order, because later ones rely on what earlier ones stored: the header's counts size the
// tables, m_nodes bounds the node indices, and the skins must exist before their shader
// parameters. Nodes, meshes and animations collect in the reader for the import; skins, shapes,
// joint limits and groups go straight into the model.
class DraftFileReader {
public:
    DraftFileReader(AnimatedModel& model, const char* path) : m_model(model), m_path(path) {}

    bool Read(bool useNextActions);

private:
    // Logs the message and returns false, so that a check can end with "return Fail(...)". The
    // format attribute counts the hidden this as argument 1, hence 2 and 3.
    bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The chunk's bytes; an absent chunk reads as empty.
    ChunkReader Chunk(uint32_t id) const;
    bool Short(uint32_t id) { return Fail("chunk %u of %s is shorter than its counts", id, m_path); }

    bool OpenFile();
    bool ReadHeader();
    bool ReadNodes();
    bool CheckParents();
    bool ReadMeshes();
    bool ReadMesh(ChunkReader& chunk, int index, DraftMesh& mesh);
    bool ReadComponentData(ChunkReader& chunk, int index, DraftMesh& mesh);
    bool ReadAnimations();
    bool ReadAnimation(ChunkReader& chunk, int index, DraftAnimation& animation);
    void AddDefaultStand();
    bool ReadSkins();
    bool ReadSkinRows(uint32_t id, ChunkReader& chunk, uint32_t rows, bool singleRow);
    bool ReadShaderParams();
    void BuildShaderParamsFromEffects();
    bool ReadCollisionMesh();
    bool ReadShapes();
    bool ReadNodeShapes();
    bool ReadJointLimits();
    bool ReadGroups();

    AnimatedModel& m_model;
    // Not owned; it must outlive the reader.
    const char* m_path;
    ChunkFile m_file;
    // Decides the size of a shape record: versions below 2 store the shorter legacy form.
    uint32_t m_version = 0;
    DraftHeader m_header = {};
    Vector<DraftNode> m_nodes;
    Vector<DraftMesh> m_meshes;
    Vector<DraftAnimation> m_animations;
};

bool DraftFileReader::Fail(const char* format, ...)
{
    // A message longer than 511 characters, say from a long path, is cut by vsnprintf and not
    // written past the buffer.
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    LogLine(LOG_ERROR, CStr(kPrefix) + text);
    return false;
}

ChunkReader DraftFileReader::Chunk(uint32_t id) const
{
    ChunkFile::ChunkInfo info = {};
    // With a size of 0 the first read of a value fails, and the caller reports the chunk as short.
    // Where absence has to be told apart from an empty chunk, the caller asks IsChunkPresent.
    if (m_file.GetChunkInfo(id, info) != ChunkFile::RESULT_OK)
        return ChunkReader(nullptr, 0);
    return ChunkReader(info.body, info.size);
}

// The steps stop at the first failure. Nothing is rolled back then: the model keeps what the
// earlier steps wrote into it, so after false it must not be taken for a loaded one.
bool DraftFileReader::Read(bool useNextActions)
{
    // Set before any chunk is read, since ReadDraftMaterial names m_FileName in its error message.
    m_model.m_FileName = ExtractFileName(m_path);
    m_model.m_FilePath = GetFilePath(m_path);
    if (!OpenFile() || !ReadHeader() || !ReadNodes() || !ReadMeshes() || !ReadAnimations() || !ReadSkins() ||
        !ReadShaderParams() || !ReadCollisionMesh() || !ReadShapes() || !ReadNodeShapes() || !ReadJointLimits() ||
        !ReadGroups())
        return false;
    // The import is handed the reader's own vectors, so the chunks are no longer needed.
    m_file.Close();
    if (!m_model.ImportSam(m_path, useNextActions, m_nodes, m_meshes, m_animations))
        return false;
    // Decided by the collision mesh and the model-wide shapes alone; a file with only node shapes
    // still gets true here.
    m_model.m_NoPhysicsData = m_model.m_CollisionVertices.empty() && m_model.m_PhysicShapes.empty();
    return true;
}

bool DraftFileReader::OpenFile()
{
    if (m_file.Open(m_path, ChunkFile::MODE_READ_2) != ChunkFile::RESULT_OK) {
        LogLine(LOG_ERROR, CStr(kPrefix) + "cannot open file " + m_path);
        return false;
    }
    const char* type = nullptr;
    // The type is compared only after GetType succeeded, so strcmp never sees the initial null.
    if (m_file.GetType(type) != ChunkFile::RESULT_OK || std::strcmp(type, kDraftFileType) != 0) {
        LogLine(LOG_ERROR, "");
        return false;
    }
    m_file.GetVersion(m_version);
    // Older versions are accepted and only newer ones refused; ReadShapes and ReadNodeShapes
    // handle the one layout difference.
    if (m_version > kDraftFileVersion) {
        LogLine(LOG_ERROR, CStr(kPrefix) + "tagged file version is wrong " + CStr(unsigned(m_version)));
        return false;
    }
    return true;
}

bool DraftFileReader::ReadHeader()
{
    // No presence test is needed: an absent chunk reads as empty, and reading the header from it
    // fails.
    ChunkReader chunk = Chunk(DRAFT_HEADER);
    if (!chunk.Read(m_header))
        return Short(DRAFT_HEADER);
    if (m_header.nodeCount > uint32_t(kMaxNodes))
        return Fail("%s counts %u nodes", m_path, m_header.nodeCount);
    return true;
}

bool DraftFileReader::ReadNodes()
{
    ChunkReader chunk = Chunk(DRAFT_NODES);
    // Presence is tested separately because a count of 0 would also fit an absent chunk. The
    // product is formed in 64 bits so that a large count cannot wrap round and pass.
    if (!m_file.IsChunkPresent(DRAFT_NODES) || uint64_t(m_header.nodeCount) * sizeof(DraftNode) > chunk.Remaining())
        return Short(DRAFT_NODES);
    m_nodes.resize(m_header.nodeCount);
    for (DraftNode& node : m_nodes)
        chunk.Read(node);
    return CheckParents();
}

// Establishes that following parents from any node ends at a root. Code that walks the ancestors
// of a node relies on this, as a missing parent would index outside the table and a loop would
// never end.
bool DraftFileReader::CheckParents()
{
    int node = 0;
    switch (FindBrokenNodeChain(int(m_nodes.size()), [&](int k) { return int(m_nodes[size_t(k)].parent); }, node)) {
    case NodeChainFault::MISSING_PARENT:
        return Fail("node %d of %s has the parent %d, which does not exist", node, m_path, m_nodes[size_t(node)].parent);
    case NodeChainFault::LOOP:
        return Fail("node %d of %s is its own ancestor", node, m_path);
    case NodeChainFault::NONE:
        break;
    }
    return true;
}

bool DraftFileReader::ReadMeshes()
{
    ChunkReader chunk = Chunk(DRAFT_MESHES);
    // Covers the fixed headers only, which is enough to limit the resize; ReadMesh checks the
    // variable parts of each mesh as it reaches them.
    if (!m_file.IsChunkPresent(DRAFT_MESHES) || uint64_t(m_header.meshCount) * sizeof(DraftMeshHeader) > chunk.Remaining())
        return Short(DRAFT_MESHES);
    m_meshes.resize(m_header.meshCount);
    for (size_t i = 0; i < m_meshes.size(); ++i)
        if (!ReadMesh(chunk, int(i), m_meshes[i]))
            return false;
    return true;
}

// Takes one mesh from the chunk in stored order: header, component descriptions, the data of each
// component, triangle indices. Meshes follow one another without offsets, so each part has to be
// consumed exactly or the next mesh is read from the wrong place.
bool DraftFileReader::ReadMesh(ChunkReader& chunk, int index, DraftMesh& mesh)
{
    DraftMeshHeader& header = mesh.header;
    if (!chunk.Read(header))
        return Short(DRAFT_MESHES);
    // The counts are signed in the file; a negative one would become a huge size in the casts
    // below.
    if (header.vertexCount < 0 || header.triangleCount < 0 || header.componentCount < 0)
        return Fail("mesh %d of %s has negative counts", index, m_path);
    if (uint64_t(header.componentCount) * sizeof(VertexComponent) > chunk.Remaining())
        return Short(DRAFT_MESHES);
    mesh.components.resize(size_t(header.componentCount));
    for (VertexComponent& component : mesh.components)
        chunk.Read(component);
    if (!GetDraftVertexFormat(mesh.components, mesh.vertexFormat, mesh.vertexStride))
        return false;
    if (!ReadComponentData(chunk, index, mesh))
        return false;
    // Works on the component data, so it has to follow ReadComponentData. It gets only the mesh,
    // which leaves the chunk position at the triangles.
    PackDraftTangents(mesh);
    // Three 16-bit indices a triangle: 100 triangles take 600 bytes.
    if (uint64_t(header.triangleCount) * 3 * sizeof(uint16_t) > chunk.Remaining())
        return Short(DRAFT_MESHES);
    mesh.triangles.resize(size_t(header.triangleCount) * 3);
    chunk.Read(mesh.triangles.data(), mesh.triangles.size() * sizeof(uint16_t));
    return true;
}

// Fills mesh.data in parallel with mesh.components. A component with a positive size a vertex is
// copied as one raw block. Influences vary in length from vertex to vertex, so they go to
// mesh.influences instead and their data entry stays empty.
bool DraftFileReader::ReadComponentData(ChunkReader& chunk, int index, DraftMesh& mesh)
{
    const size_t vertices = size_t(mesh.header.vertexCount);
    mesh.data.resize(mesh.components.size());
    for (size_t c = 0; c < mesh.components.size(); ++c) {
        const VertexComponent& component = mesh.components[c];
        if (component.bytesPerVertex > 0) {
            const int32_t capacity = GetDraftComponentCapacity(component.id);
            // A capacity of 0 or less sets no limit here; the size is then bounded only by the
            // bytes left.
            if (capacity > 0 && component.bytesPerVertex > capacity)
                return Fail("component %d of mesh %d of %s has %d bytes a vertex", component.id, index, m_path,
                            component.bytesPerVertex);
            if (uint64_t(vertices) * uint64_t(component.bytesPerVertex) > chunk.Remaining())
                return Short(DRAFT_MESHES);
            mesh.data[c].resize(vertices * size_t(component.bytesPerVertex));
            chunk.Read(mesh.data[c].data(), mesh.data[c].size());
            continue;
        }
        // A size of 0 or below is accepted only for influences, since any other component would
        // have an unknown length and the reader could not step over it.
        if (component.id != DRAFT_INFLUENCES) {
            LogLine(LOG_ERROR, "Unknown  component of vertex ");
            return false;
        }
        // Every vertex stores at least its 4-byte influence count, so 1000 vertices need 4000
        // bytes. This bounds the lists allocated next.
        if (uint64_t(vertices) * sizeof(uint32_t) > chunk.Remaining())
            return Short(DRAFT_MESHES);
        // Replaces the lists, so a second influence component in the same mesh would not append to
        // the first.
        mesh.influences.assign(vertices, {});
        for (size_t v = 0; v < vertices; ++v) {
            Vector<DraftInfluence>& list = mesh.influences[v];
            uint32_t count = 0;
            chunk.Read(count);
            // The counts differ by vertex and are known only now, so the check is repeated for
            // each one before its list is sized.
            if (uint64_t(count) * sizeof(DraftInfluenceRecord) > chunk.Remaining())
                return Fail("vertex %zu of mesh %d of %s counts %u influences past the end of its chunk", v, index,
                            m_path, count);
            list.resize(count);
            for (DraftInfluence& influence : list) {
                DraftInfluenceRecord record = {};
                chunk.Read(record);
                influence.node = record.node;
                influence.weight = record.weight;
            }
        }
    }
    return true;
}

// A file without animations is valid: the header count may be 0 or the chunk absent, and the model
// then gets the default stand if it asks for one.
bool DraftFileReader::ReadAnimations()
{
    if (m_header.animationCount == 0 || !m_file.IsChunkPresent(DRAFT_ANIMATIONS)) {
        AddDefaultStand();
        return true;
    }
    ChunkReader chunk = Chunk(DRAFT_ANIMATIONS);
    if (uint64_t(m_header.animationCount) * sizeof(DraftAnimationHeader) > chunk.Remaining())
        return Short(DRAFT_ANIMATIONS);
    m_animations.resize(m_header.animationCount);
    for (size_t i = 0; i < m_animations.size(); ++i)
        if (!ReadAnimation(chunk, int(i), m_animations[i]))
            return false;
    return true;
}

bool DraftFileReader::ReadAnimation(ChunkReader& chunk, int index, DraftAnimation& animation)
{
    DraftAnimationHeader& header = animation.header;
    if (!chunk.Read(header))
        return Short(DRAFT_ANIMATIONS);
    // At least one frame is required, as the static mesh test compares against the first frame of
    // the first animation.
    if (header.frameCount < 1 || header.frameCount > kMaxFrames)
        return Fail("animation %d of %s has %d frames", index, m_path, header.frameCount);
    if (header.reparentCount < 0 || uint64_t(header.reparentCount) * sizeof(DraftReparent) > chunk.Remaining())
        return Short(DRAFT_ANIMATIONS);
    const int32_t frameTime = header.frameTime;  // packed fields are read by value
    // Brought into range, not refused: -5 becomes 0 and 40000 becomes 32767.
    header.frameTime = std::clamp<int32_t>(frameTime, 0, std::numeric_limits<int16_t>::max());
    const int nodes = int(m_nodes.size());
    for (int32_t r = 0; r < header.reparentCount; ++r) {
        DraftReparent reparent = {};
        chunk.Read(reparent);
        // A bad reparent costs only itself, not the whole file. The record has already been
        // consumed, so the next one is still read from the right place. A new parent of -1 is
        // accepted, but the node itself must exist.
        if (reparent.node < 0 || reparent.node >= nodes || reparent.newParent < -1 || reparent.newParent >= nodes) {
            LogF(LOG_ERROR, "%sreparent %d of animation %d of %s names a node that does not exist; dropped", kPrefix, r,
                 index, m_path);
            continue;
        }
        animation.reparents.push_back(reparent);
    }
    // One record for each node in each frame: 30 frames of 50 nodes make 1500 records. Both
    // factors are at most 32767, so the byte count below stays well within 64 bits.
    const uint64_t frames = uint64_t(header.frameCount) * m_nodes.size();
    if (frames * sizeof(DraftNodeFrame) > chunk.Remaining())
        return Short(DRAFT_ANIMATIONS);
    animation.frames.resize(size_t(frames));
    chunk.Read(animation.frames.data(), animation.frames.size() * sizeof(DraftNodeFrame));
    // Dropped entries no longer count: with 3 in the file and 1 dropped it becomes 2, matching the
    // vector.
    header.reparentCount = int32_t(animation.reparents.size());
    return true;
}

// Gives a file without animations a two-frame STAND1, but only when the model wants it. Otherwise
// the animation list stays empty.
void DraftFileReader::AddDefaultStand()
{
    if (!m_model.m_DefaultStandAnimation)
        return;
    DraftAnimation stand;
    std::strcpy(stand.header.name, "STAND1");
    stand.header.frameCount = 2;
    stand.header.frameTime = 10;
    stand.header.next = -1;
    // No offset, the identity rotation and unit scale.
    const DraftNodeFrame rest = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
    // Two frames for each node, all alike, so nothing moves and rigid meshes still pass the static
    // test.
    stand.frames.assign(2 * m_nodes.size(), rest);
    m_animations.push_back(std::move(stand));
}

// The chunk with several rows starts with its row count and takes precedence when both chunks are
// present. The single-row chunk has no count and begins directly with the materials.
bool DraftFileReader::ReadSkins()
{
    if (m_file.IsChunkPresent(DRAFT_SKINS)) {
        ChunkReader chunk = Chunk(DRAFT_SKINS);
        uint32_t rows = 0;
        if (!chunk.Read(rows))
            return Short(DRAFT_SKINS);
        return ReadSkinRows(DRAFT_SKINS, chunk, rows, false);
    }
    ChunkReader chunk = Chunk(DRAFT_SINGLE_SKIN);
    return ReadSkinRows(DRAFT_SINGLE_SKIN, chunk, 1, true);
}

bool DraftFileReader::ReadSkinRows(uint32_t id, ChunkReader& chunk, uint32_t rows, bool singleRow)
{
    const uint64_t materials = uint64_t(rows) * m_header.materialsPerRow;
    // The row limit matters on its own: with 0 materials a row the byte test passes for any row
    // count, and the resize would then follow the file. With 2 rows of 3 materials at least 6 * 76
    // = 456 bytes must be left.
    if (rows > uint32_t(AnimatedModel::kMaxSkinRows) || materials * kMaterialRecordBytes > chunk.Remaining())
        return Short(id);
    m_model.m_Skins.resize(rows);
    for (uint32_t r = 0; r < rows; ++r) {
        // Every row is parsed, since records vary in length and the next row starts where the last
        // one ends. Effects and textures are loaded only for a single-row file, for models that
        // load all skins, or for rows listed in m_LoadedSkinRows.
        const bool loadResources = singleRow || m_model.m_LoadAllSkins || m_model.m_LoadedSkinRows.count(int32_t(r));
        SkinRow& row = m_model.m_Skins[r];
        row.resize(m_header.materialsPerRow);
        for (MeshMaterial& material : row)
            if (!ReadDraftMaterial(m_model, material, chunk, loadResources))
                return false;
    }
    return true;
}

// Must run after ReadSkins, which creates the materials, clears their parameters and loads their
// effects. The chunk carries no row or material numbers: it holds one counted list a material, in
// the order of m_Skins, so both loops have to keep that order.
bool DraftFileReader::ReadShaderParams()
{
    if (!m_file.IsChunkPresent(DRAFT_SHADER_PARAMS)) {
        BuildShaderParamsFromEffects();
        return true;
    }
    ChunkReader chunk = Chunk(DRAFT_SHADER_PARAMS);
    for (SkinRow& row : m_model.m_Skins) {
        for (MeshMaterial& material : row) {
            uint32_t count = 0;
            if (!chunk.Read(count) || uint64_t(count) * sizeof(DraftShaderParam) > chunk.Remaining())
                return Short(DRAFT_SHADER_PARAMS);
            material.shaderParams.resize(count);
            for (ShaderParam& param : material.shaderParams) {
                DraftShaderParam record = {};
                chunk.Read(record);
                const std::string_view name = FixedName(record.name);
                param.name = CStr(name.data(), int(name.size()));
                param.kind = record.kind;
                // The id is looked up from the name on each load, not taken from the file.
                param.id = GetEffectParamId(param.name.c_str());
                std::memcpy(param.value, record.value, sizeof param.value);
            }
        }
    }
    return true;
}

void DraftFileReader::BuildShaderParamsFromEffects()
{
    for (SkinRow& row : m_model.m_Skins) {
        for (MeshMaterial& material : row) {
            // Null for rows whose resources were not loaded; their materials keep an empty
            // parameter list.
            IEffect* effect = material.passes[MaterialPass::PLAIN].effect;
            if (effect && effect->GetTechniqueCount() > 0)
                AnimatedModel::BuildShaderParams(material, effect->GetTechnique(effect->GetTechniqueIndex()).userParams);
        }
    }
}

// Optional: without the chunk the step succeeds and adds nothing.
bool DraftFileReader::ReadCollisionMesh()
{
    if (!m_file.IsChunkPresent(DRAFT_COLLISION))
        return true;
    ChunkReader chunk = Chunk(DRAFT_COLLISION);
    uint32_t vertices = 0, triangles = 0;
    // Both counts are checked in one sum before either table is allocated. A vertex is three
    // floats, 12 bytes, so 8 vertices account for 96 of them.
    if (!chunk.Read(vertices) || !chunk.Read(triangles) ||
        uint64_t(vertices) * 12 + uint64_t(triangles) * sizeof(CollisionTriangle) > chunk.Remaining())
        return Short(DRAFT_COLLISION);
    m_model.m_CollisionVertices.resize(vertices);
    for (CVector& vertex : m_model.m_CollisionVertices) {
        // Read through a plain array, so the file layout does not depend on that of CVector.
        float xyz[3];
        chunk.Read(xyz);
        vertex = CVector(xyz[0], xyz[1], xyz[2]);
    }
    m_model.m_CollisionTriangles.resize(triangles);
    for (CollisionTriangle& triangle : m_model.m_CollisionTriangles) {
        chunk.Read(triangle);
        // With 8 vertices the valid indices are 0 to 7. Checked here so that users of the
        // collision mesh can index m_CollisionVertices directly.
        for (const uint16_t vertex : triangle.vertices)
            if (vertex >= vertices)
                return Fail("a collision triangle of %s names vertex %u of %u", m_path, vertex, vertices);
    }
    return true;
}

bool DraftFileReader::ReadShapes()
{
    if (!m_file.IsChunkPresent(DRAFT_SHAPES))
        return true;
    ChunkReader chunk = Chunk(DRAFT_SHAPES);
    const size_t bytes = m_version < 2 ? kLegacyShapeBytes : sizeof(PhysicShape);
    uint32_t count = 0;
    if (!chunk.Read(count) || uint64_t(count) * bytes > chunk.Remaining())
        return Short(DRAFT_SHAPES);
    // Starts from default shapes, because a legacy record fills only the front part; the remaining
    // members keep their defaults. For that the legacy layout must stay the leading bytes of
    // PhysicShape.
    m_model.m_PhysicShapes.assign(count, PhysicShape());
    for (PhysicShape& shape : m_model.m_PhysicShapes)
        chunk.Read(&shape, bytes);
    return true;
}

bool DraftFileReader::ReadNodeShapes()
{
    if (!m_file.IsChunkPresent(DRAFT_NODE_SHAPES))
        return true;
    ChunkReader chunk = Chunk(DRAFT_NODE_SHAPES);
    const size_t shapeBytes = m_version < 2 ? kLegacyShapeBytes : sizeof(PhysicShape);
    uint32_t count = 0;
    // Each entry is a shape of the version's size followed by a 4-byte node index.
    if (!chunk.Read(count) || uint64_t(count) * (shapeBytes + sizeof(int32_t)) > chunk.Remaining())
        return Short(DRAFT_NODE_SHAPES);
    m_model.m_NodeShapes.assign(count, NodeShape());
    for (NodeShape& shape : m_model.m_NodeShapes) {
        // Reads into the base part only. The node index is read separately because in a legacy
        // file it follows the shorter shape, not a full one.
        chunk.Read(static_cast<PhysicShape*>(&shape), shapeBytes);
        chunk.Read(shape.node);
        if (shape.node < 0 || shape.node >= int(m_nodes.size()))
            return Fail("a node shape of %s names node %d, which does not exist", m_path, shape.node);
    }
    return true;
}

bool DraftFileReader::ReadJointLimits()
{
    if (!m_file.IsChunkPresent(DRAFT_JOINT_LIMITS))
        return true;
    ChunkReader chunk = Chunk(DRAFT_JOINT_LIMITS);
    uint32_t count = 0;
    if (!chunk.Read(count) || uint64_t(count) * sizeof(NodeJointLimits) > chunk.Remaining())
        return Short(DRAFT_JOINT_LIMITS);
    for (uint32_t i = 0; i < count; ++i) {
        NodeJointLimits limits;
        chunk.Read(limits);
        // Stored by node, so when two records name the same node the later one wins.
        m_model.m_JointLimits[limits.node] = limits;
    }
    return true;
}

// Each group names meshes and how many of them a variant may hold, from largest down to smallest.
// Both limits are normalised here, so what reaches the model satisfies 0 <= smallest <= largest <=
// mesh count.
bool DraftFileReader::ReadGroups()
{
    m_model.m_ConfigurationGroups.clear();
    if (!m_file.IsChunkPresent(DRAFT_GROUPS)) {
        // Without the chunk all meshes form one group; equal limits leave a single variant, the
        // one with every mesh.
        ConfigurationGroup main;
        main.name = "Main";
        for (uint32_t i = 0; i < m_header.meshCount; ++i)
            main.meshes.push_back(int32_t(i));
        main.largest = main.smallest = int32_t(m_header.meshCount);
        m_model.m_ConfigurationGroups.push_back(std::move(main));
        return true;
    }
    ChunkReader chunk = Chunk(DRAFT_GROUPS);
    uint32_t count = 0;
    if (!chunk.Read(count) || uint64_t(count) * sizeof(DraftGroupHeader) > chunk.Remaining())
        return Short(DRAFT_GROUPS);
    for (uint32_t g = 0; g < count; ++g) {
        DraftGroupHeader header = {};
        if (!chunk.Read(header) || uint64_t(header.meshCount) * sizeof(int32_t) > chunk.Remaining())
            return Short(DRAFT_GROUPS);
        ConfigurationGroup group;
        const std::string_view name = FixedName(header.name);
        group.name = CStr(name.data(), int(name.size()));
        group.meshes.resize(header.meshCount);
        chunk.Read(group.meshes.data(), group.meshes.size() * sizeof(int32_t));
        const uint32_t meshCount = header.meshCount;  // packed fields are read by value
        const int32_t largest = header.largest, smallest = header.smallest;
        const int32_t k = int32_t(std::min<uint32_t>(meshCount, uint32_t(std::numeric_limits<int32_t>::max())));
        // A negative limit means all meshes: with 5 meshes -1 becomes 5, and a limit of 9 is cut
        // to 5 as well.
        group.largest = std::clamp(largest < 0 ? k : largest, 0, k);
        // Bounded by the largest just computed: a smallest of 7 with a largest of 3 becomes 3.
        group.smallest = std::clamp(smallest < 0 ? k : smallest, 0, group.largest);
        // Tested before the group is stored. Sizes 0 to 8 of 8 meshes give exactly 256 variants
        // and pass; 0 to 9 of 9 meshes would give 512 and are refused.
        if (CountVariants(uint64_t(k), group.largest, group.smallest) > kMaxGroupVariants)
            return Fail("configuration group %u of %s has more than %u variants", g, m_path, unsigned(kMaxGroupVariants));
        m_model.m_ConfigurationGroups.push_back(std::move(group));
    }
    return true;
}

}  // namespace

bool AnimatedModel::LoadFromDraft(const char* path, bool useNextActions)
{
    // A null path becomes an empty string, so m_path can be used as a C string and printed in
    // messages. The reader is local, so its draft records are gone once the call returns.
    DraftFileReader reader(*this, path ? path : "");
    return reader.Read(useNextActions);
}

}  // namespace tkx
