// AnimatedModel::SaveGAM: the model as a tagged model file (GamRecords.h), every record zero
// filled before its fields are copied in. The node-space block of a rigid mesh is read back from
// its device vertex buffer; a mesh without one (no device) gets the same block from its vertices
// and its node's bind matrix.
#include "Engine/skelModel/AnimatedModel.h"

#include "Core/Log.h"
#include "Core/file/ChunkBytes.h"
#include "Core/file/ChunkFile.h"
#include "Engine/skelModel/GamRecords.h"
#include "Engine/skelModel/ModelDevice.h"
#include "Engine/skelModel/ModelPhysicsChunks.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

// Copies at most N - 1 bytes and writes no terminator itself. It relies on the record having been
// zero filled, so the last byte stays zero: a 40 byte name keeps at most 39 characters and longer
// text is cut.
template <size_t N> void CopyGamText(char (&field)[N], std::string_view text)
{
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Holds the model by reference and the path by pointer, so both have to outlive the writer. The
// Put methods are const and only append to the buffer they are given; Write alone touches the
// file.
class GamFileWriter {
public:
    GamFileWriter(const AnimatedModel& model, const char* path) : m_model(model), m_path(path), m_device(ModelDevice()) {}

    bool Write();

private:
    // False for a mesh of a kind the file has no count for, more of a thing than an int16 counts,
    // or more skin rows than a model holds.
    bool CheckCounts() const;
    void PutHeader(ChunkBytes& out) const;
    void PutNodes(ChunkBytes& out) const;
    void PutMeshes(ChunkBytes& out) const;
    void PutMesh(ChunkBytes& out, const ModelMesh& mesh) const;
    void PutNodeSpaceBlock(ChunkBytes& out, const ModelMesh& mesh, size_t bytes) const;
    void PutAnimations(ChunkBytes& out) const;
    void PutSkins(ChunkBytes& out) const;
    void PutShaderParams(ChunkBytes& out) const;
    void PutGroups(ChunkBytes& out) const;

    const AnimatedModel& m_model;
    const char* m_path;
    IDevice* m_device;
    ChunkFile m_file;
};

bool GamFileWriter::CheckCounts() const
{
    // One tally per kind, in the order of the header's meshCounts.
    size_t kinds[3] = {};
    for (const ModelMesh& mesh : m_model.m_Meshes) {
        const int slot = mesh.kind == ModelMesh::RIGID ? 0 : mesh.kind == ModelMesh::SKINNED ? 1
                       : mesh.kind == ModelMesh::STATIC ? 2 : -1;
        if (slot < 0) {
            LogF(LOG_ERROR, "AnimatedModel::SaveGAM -- mesh %d of %s has the kind %d", mesh.index, m_path, mesh.kind);
            return false;
        }
        ++kinds[slot];
    }
    // These six totals end up in int16 fields of the header, so 32767 passes and 32768 is refused.
    // The material total is the length of the first skin row, or 0 when there are no rows.
    const size_t counts[] = {kinds[0], kinds[1], kinds[2], m_model.m_Nodes.size(), m_model.m_Animations.size(),
                             m_model.m_Skins.empty() ? 0 : m_model.m_Skins[0].size()};
    if (std::any_of(std::begin(counts), std::end(counts), [](size_t n) { return n > size_t(INT16_MAX); })) {
        LogF(LOG_ERROR, "AnimatedModel::SaveGAM -- %s has more nodes, meshes, animations or materials than the file counts",
             m_path);
        return false;
    }
    // The row count is stored as an int32, so this limit comes from the model and not from the
    // width of the field.
    if (m_model.m_Skins.size() > size_t(AnimatedModel::kMaxSkinRows)) {
        LogF(LOG_ERROR, "AnimatedModel::SaveGAM -- %s has %zu skin rows, more than the %d a model holds", m_path,
             m_model.m_Skins.size(), AnimatedModel::kMaxSkinRows);
        return false;
    }
    return true;
}

// Depends on CheckCounts having passed: the mesh tally takes any kind other than RIGID and SKINNED
// as static, and the casts to int16 cut larger totals silently.
void GamFileWriter::PutHeader(ChunkBytes& out) const
{
    GamHeader header = {};
    for (const ModelMesh& mesh : m_model.m_Meshes)
        ++header.meshCounts[mesh.kind == ModelMesh::RIGID ? 0 : mesh.kind == ModelMesh::SKINNED ? 1 : 2];
    header.animationCount = int16_t(m_model.m_Animations.size());
    header.materialCount = int16_t(m_model.m_Skins.empty() ? 0 : m_model.m_Skins[0].size());
    header.nodeCount = int16_t(m_model.m_Nodes.size());
    header.configurationCount = m_model.m_ConfigurationCount;
    out.Put(header);
}

void GamFileWriter::PutNodes(ChunkBytes& out) const
{
    // Nodes are written in index order, because parents and the node fields of other records refer
    // to them by position.
    for (size_t k = 0; k < m_model.m_Nodes.size(); ++k) {
        const ModelNode& node = m_model.m_Nodes[k];
        GamNode record = {};
        CopyGamText(record.name, FixedName(node.name));
        record.parent = node.parent;
        const float position[3] = {node.position.x, node.position.y, node.position.z};
        const float rotation[4] = {node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w};
        std::memcpy(record.position, position, sizeof position);
        std::memcpy(record.rotation, rotation, sizeof rotation);
        // The bind matrix list may be shorter than the node list; a node past its end gets the
        // identity, which keeps every node record the same size.
        const CMatrix bind = k < m_model.m_BindMatrices.size() ? m_model.m_BindMatrices[k] : CMatrix::Identity();
        std::memcpy(record.bindMatrix, &bind, sizeof record.bindMatrix);
        out.Put(record);
    }
}

// The chunk carries no mesh count of its own. The totals per kind in the header chunk are what
// tells where the meshes end and the closing bounds record begins.
void GamFileWriter::PutMeshes(ChunkBytes& out) const
{
    for (const ModelMesh& mesh : m_model.m_Meshes)
        PutMesh(out, mesh);
    GamBounds bounds = {};
    const float minimum[3] = {m_model.m_BoundsMin.x, m_model.m_BoundsMin.y, m_model.m_BoundsMin.z};
    const float maximum[3] = {m_model.m_BoundsMax.x, m_model.m_BoundsMax.y, m_model.m_BoundsMax.z};
    std::memcpy(bounds.minimum, minimum, sizeof minimum);
    std::memcpy(bounds.maximum, maximum, sizeof maximum);
    out.Put(bounds);
}

// Vertices, weights and indices the mesh does not hold are written as zeros.
void GamFileWriter::PutMesh(ChunkBytes& out, const ModelMesh& mesh) const
{
    GamMeshHeader header = {};
    CopyGamText(header.name, FixedName(mesh.name));
    header.kind = mesh.kind;
    header.node = mesh.node;
    header.configurationGroup = mesh.configurationGroup;
    header.material = mesh.material;
    header.vertexStride = mesh.vertexStride;
    header.vertexFormat = mesh.vertexFormat;
    // Negative counts become 0 here, before they are widened to size_t below, where -1 would turn
    // into an enormous size.
    header.vertexCount = std::max(mesh.vertexCount, 0);
    header.triangleCount = std::max(mesh.triangleCount, 0);
    out.Put(header);
    // The block is as long as the header promises, whatever the mesh holds. With 100 vertices of
    // stride 32, bytes is 3200; if only 3000 bytes are held, those are copied and 200 zeros
    // follow.
    const size_t bytes = size_t(header.vertexCount) * size_t(std::max(mesh.vertexStride, 0));
    const size_t held = std::min(bytes, mesh.vertices.size());
    out.PutBytes(mesh.vertices.data(), held);
    out.PutZeros(bytes - held);
    // The order is fixed, since nothing in the file marks these blocks: vertices, then the
    // node-space copy or the skin weights depending on the kind, then indices. A static mesh goes
    // straight from vertices to indices.
    if (mesh.kind == ModelMesh::RIGID)
        PutNodeSpaceBlock(out, mesh, bytes);
    if (mesh.kind == ModelMesh::SKINNED) {
        // Runs over the vertex count and not over the weights held, so each vertex gets its 122
        // byte record; a vertex without weights gets a default one.
        for (size_t v = 0; v < size_t(header.vertexCount); ++v) {
            const SkinWeights weights = v < mesh.skinWeights.size() ? mesh.skinWeights[v] : SkinWeights();
            GamSkinWeights record = {};
            // The count is capped at the four influences a record has room for. All four slots are
            // written even when fewer are in use.
            record.count = std::min<uint16_t>(weights.count, 4);
            for (int i = 0; i < 4; ++i) {
                const SkinWeights::Influence& from = weights.influences[i];
                GamInfluence& to = record.influences[i];
                to.node = from.node;
                to.weight = from.weight;
                std::memcpy(to.position, from.position, sizeof to.position);
                std::memcpy(to.normal, from.normal, sizeof to.normal);
            }
            out.Put(record);
        }
    }
    // Three indices per triangle: 12 triangles give 36 indices, or 72 bytes.
    const size_t indices = size_t(header.triangleCount) * 3;
    // The cast on the zero keeps the whole expression 16 bits wide; a plain 0 would widen it to
    // int.
    for (size_t i = 0; i < indices; ++i)
        out.Put(i < mesh.indices.size() ? mesh.indices[i] : uint16_t(0));
}

// Both ways through append exactly the given number of bytes, the size of the block PutMesh has
// just written, because the file stores no separate length for this one.
void GamFileWriter::PutNodeSpaceBlock(ChunkBytes& out, const ModelMesh& mesh, size_t bytes) const
{
    if (m_device && mesh.vertexBuffer.handle >= 0) {
        // A failed lock is not an error: control falls through to the block computed from the
        // vertices. The bytes are copied out before the unlock, as the pointer is only good while
        // the lock is held.
        if (const void* buffer = m_device->LockVbPoolField(mesh.vertexBuffer)) {
            out.PutBytes(buffer, bytes);
            m_device->UnlockVbPoolField(mesh.vertexBuffer);
            return;
        }
    }
    // The node has to index an existing bind matrix. With node -1, or one past the list, the
    // vertices are written unchanged.
    const bool placed = mesh.node >= 0 && size_t(mesh.node) < m_model.m_BindMatrices.size();
    const Vector<uint8_t> local = placed ? NodeSpaceVertices(mesh, m_model.m_BindMatrices[size_t(mesh.node)]) : mesh.vertices;
    const size_t held = std::min(bytes, local.size());
    out.PutBytes(local.data(), held);
    out.PutZeros(bytes - held);
}

void GamFileWriter::PutAnimations(ChunkBytes& out) const
{
    for (const ModelAnimation& animation : m_model.m_Animations) {
        GamAnimationHeader header = {};
        CopyGamText(header.name, FixedName(animation.name));
        // The clamped counts are the ones stored and the ones multiplied below, so the header and
        // the number of keys that follow agree.
        header.frameCount = std::max<int16_t>(animation.frameCount, 0);
        header.frameTime = animation.frameTime;
        header.next = animation.next;
        header.reparentCount = int16_t(animation.reparents.size());
        header.trackCount = std::max<int16_t>(animation.trackCount, 0);
        header.actionId = animation.actionId;
        out.Put(header);
        for (const NodeReparent& reparent : animation.reparents)
            out.Put(GamReparent{reparent.flags, reparent.node, reparent.newParent});
        // One key per track and frame: 20 frames of 30 tracks make 600 keys, 18000 bytes at 30
        // bytes each. Keys the animation lacks are written as default keys.
        const size_t keys = size_t(header.frameCount) * size_t(header.trackCount);
        for (size_t k = 0; k < keys; ++k) {
            const AnimationKey key = k < animation.keys.size() ? animation.keys[k] : AnimationKey();
            out.Put(GamKey{key.node,
                           {key.position.x, key.position.y, key.position.z},
                           {key.rotation.x, key.rotation.y, key.rotation.z, key.rotation.w}});
        }
    }
}

// Row lengths are not stored here. The header's materialCount, taken from the first row, is the
// only record of them, so the rows must stay equally long.
void GamFileWriter::PutSkins(ChunkBytes& out) const
{
    out.Put(int32_t(m_model.m_Skins.size()));
    for (const SkinRow& row : m_model.m_Skins) {
        for (const MeshMaterial& material : row) {
            GamMaterial record = {};
            // The 17 floats are the 68 bytes of a D3DMATERIAL9, copied as one block.
            std::memcpy(record.colours, &material.colours, sizeof record.colours);
            record.bindingCount = int32_t(material.bindings.size());
            // Only the plain variant's effect name is stored; the names of the other three passes
            // are not written.
            CopyGamText(record.effect, material.passes[MaterialPass::PLAIN].effectName.c_str());
            out.Put(record);
            for (const TextureBinding& binding : material.bindings) {
                GamBinding stored = {};
                // The texture goes in by name, since its handle has meaning only on the current
                // device.
                CopyGamText(stored.textureName, binding.textureName.c_str());
                stored.texCoords = binding.texCoords;
                stored.kind = binding.kind;
                out.Put(stored);
            }
        }
    }
}

// Has to walk rows and materials in the same order as PutSkins: the parameter lists carry no key,
// so a list belongs to a material by position alone.
void GamFileWriter::PutShaderParams(ChunkBytes& out) const
{
    for (const SkinRow& row : m_model.m_Skins) {
        for (const MeshMaterial& material : row) {
            out.Put(int32_t(material.shaderParams.size()));
            for (const ShaderParam& param : material.shaderParams) {
                GamShaderParam record = {};
                CopyGamText(record.name, param.name.c_str());
                record.kind = param.kind;
                // All 16 floats are written whatever the kind, so a FLOAT takes as much room as a
                // MATRIX. The parameter's id is not stored, only its name.
                std::memcpy(record.value, param.value, sizeof record.value);
                out.Put(record);
            }
        }
    }
}

// Every list is preceded by its length, so empty ones need no special case. A group of 3 meshes
// with variants of 1 and 2 entries takes 32 + 12 + 4 + 8 + 12 = 68 bytes.
void GamFileWriter::PutGroups(ChunkBytes& out) const
{
    out.Put(int32_t(m_model.m_ConfigurationGroups.size()));
    for (const ConfigurationGroup& group : m_model.m_ConfigurationGroups) {
        GamGroupHeader header = {};
        CopyGamText(header.name, group.name.c_str());
        header.smallest = group.smallest;
        header.largest = group.largest;
        header.meshCount = int32_t(group.meshes.size());
        out.Put(header);
        out.PutBytes(group.meshes.data(), group.meshes.size() * sizeof(int32_t));
        out.Put(int32_t(group.variants.size()));
        for (const Vector<int32_t>& variant : group.variants) {
            out.Put(int32_t(variant.size()));
            out.PutBytes(variant.data(), variant.size() * sizeof(int32_t));
        }
    }
}

bool GamFileWriter::Write()
{
    // Checked before the file is opened, so a model that is refused leaves whatever is at the path
    // untouched.
    if (!CheckCounts())
        return false;
    if (m_file.Open(m_path, ChunkFile::MODE_WRITE) != ChunkFile::RESULT_OK) {
        LogLine(LOG_INFO, CStr("AnimatedModel::SaveGAM -- cannot open file ") + m_path);
        return false;
    }
    bool written = m_file.SetType(kGamFileType) == ChunkFile::RESULT_OK &&
                   m_file.SetVersion(kGamFileVersion) == ChunkFile::RESULT_OK;
    // Builds a chunk completely in memory before adding it. After a failure the later chunks are
    // still built, but the short circuit keeps them from being added.
    const auto put = [&](uint32_t id, void (GamFileWriter::*fill)(ChunkBytes&) const) {
        ChunkBytes bytes;
        (this->*fill)(bytes);
        written = written && AddChunkBytes(m_file, id, bytes);
    };
    put(GAM_HEADER, &GamFileWriter::PutHeader);
    put(GAM_NODES, &GamFileWriter::PutNodes);
    put(GAM_MESHES, &GamFileWriter::PutMeshes);
    put(GAM_ANIMATIONS, &GamFileWriter::PutAnimations);
    put(GAM_SKINS, &GamFileWriter::PutSkins);
    put(GAM_SHADER_PARAMS, &GamFileWriter::PutShaderParams);
    // The physics chunks go between the shader parameters and the groups, which is why they can't
    // simply follow the last put.
    written = written && AddPhysicsChunks(m_file, m_model,
                                         {GAM_COLLISION, GAM_SHAPES, GAM_NODE_SHAPES, GAM_JOINT_LIMITS});
    put(GAM_GROUPS, &GamFileWriter::PutGroups);
    // Closes the file even after a failed write, and a failed close also makes the save fail.
    const bool closed = m_file.Close() == ChunkFile::RESULT_OK;
    if (!(written && closed))
        LogLine(LOG_ERROR, CStr("AnimatedModel::SaveGAM -- cannot write file ") + m_path);
    return written && closed;
}

}  // namespace

bool AnimatedModel::SaveGAM(const char* path) const
{
    // A null path becomes an empty string, because the writer joins the path into its log
    // messages.
    GamFileWriter writer(*this, path ? path : "");
    return writer.Write();
}

}  // namespace tkx
