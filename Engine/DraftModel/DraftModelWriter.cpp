// AnimatedModel::Save: the model as a version 2 draft model file, in the chunk order of the
// reader (DraftRecords.h). Meshes are written back as planar components taken from their
// interleaved vertices; packed tangents stay packed and at most four influences a vertex remain.
#include "Engine/skelModel/AnimatedModel.h"

#include "Core/Log.h"
#include "Core/file/ChunkBytes.h"
#include "Core/file/ChunkFile.h"
#include "Engine/DraftModel/DraftMaterial.h"
#include "Engine/DraftModel/DraftRecords.h"
#include "Engine/DraftModel/DraftVertexFormat.h"
#include "Engine/skelModel/ModelPhysicsChunks.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tkx {

namespace {

// Each Put method turns one part of the model into the bytes of one chunk, and Write alone touches
// the file. The object keeps a reference and a bare pointer, so the model and the path must
// outlive it.
class DraftFileWriter {
public:
    DraftFileWriter(const AnimatedModel& model, const char* path) : m_model(model), m_path(path) {}

    bool Write();

private:
    // The first skin row sets the width for all rows. The header, the skins and the shader
    // parameters all use this number, so they agree even when rows differ in length: with rows of
    // 3 and 2 materials it is 3, and the second row gets one default material.
    uint32_t MaterialsPerRow() const { return m_model.m_Skins.empty() ? 0 : uint32_t(m_model.m_Skins[0].size()); }
    void PutHeader(ChunkBytes& out) const;
    void PutNodes(ChunkBytes& out) const;
    // False after a variable-size component other than the influences.
    bool PutMeshes(ChunkBytes& out) const;
    bool PutMesh(ChunkBytes& out, const ModelMesh& mesh) const;
    void PutAnimations(ChunkBytes& out) const;
    void PutSkins(ChunkBytes& out) const;
    void PutShaderParams(ChunkBytes& out) const;
    void PutGroups(ChunkBytes& out) const;

    const AnimatedModel& m_model;
    const char* m_path;
    ChunkFile m_file;
};

void DraftFileWriter::PutHeader(ChunkBytes& out) const
{
    // The node, skin and shader parameter chunks do not repeat the node count or the materials per
    // row, so these numbers must match what the other Put methods write.
    out.Put(DraftHeader{uint32_t(m_model.m_Meshes.size()), MaterialsPerRow(), uint32_t(m_model.m_Nodes.size()),
                        uint32_t(m_model.m_Animations.size())});
}

void DraftFileWriter::PutNodes(ChunkBytes& out) const
{
    for (const ModelNode& node : m_model.m_Nodes) {
        DraftNode record = {};
        // Copies the whole 40-byte field, whatever its text length, so node.name must be at least
        // that large.
        std::memcpy(record.name, node.name, sizeof record.name);
        record.parent = int16_t(node.parent);
        // The values go through local arrays and memcpy because the packed record puts position at
        // offset 42, which is not aligned for a float.
        const float position[3] = {node.position.x, node.position.y, node.position.z};
        const float rotation[4] = {node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w};
        const float scale[3] = {1.0f, 1.0f, 1.0f};
        std::memcpy(record.position, position, sizeof position);
        std::memcpy(record.rotation, rotation, sizeof rotation);
        std::memcpy(record.scale, scale, sizeof scale);
        out.Put(record);
    }
}

bool DraftFileWriter::PutMeshes(ChunkBytes& out) const
{
    // Stops at the first mesh that fails; the bytes already put, including that mesh's header,
    // stay in the buffer.
    for (const ModelMesh& mesh : m_model.m_Meshes)
        if (!PutMesh(out, mesh))
            return false;
    return true;
}

// Vertices the mesh does not hold (a mesh left without data) are written as zeros.
bool DraftFileWriter::PutMesh(ChunkBytes& out, const ModelMesh& mesh) const
{
    const DraftMeshHeader header = {mesh.kind,          int16_t(mesh.material), mesh.vertexCount, mesh.triangleCount,
                                    int16_t(mesh.node), int32_t(mesh.components.size())};
    out.Put(header);
    // The whole component list comes before the data, as the blocks carry no size or id of their
    // own. The blocks below must follow in the same order.
    for (const VertexComponent& component : mesh.components)
        out.Put(component);
    // Negative values become 0 first, since converting -1 straight to size_t would give a huge
    // loop count.
    const size_t stride = size_t(std::max(mesh.vertexStride, 0));
    const size_t count = size_t(std::max(mesh.vertexCount, 0));
    for (const VertexComponent& component : mesh.components) {
        if (component.bytesPerVertex <= 0 && component.id == DRAFT_INFLUENCES) {
            for (size_t v = 0; v < count; ++v) {
                const SkinWeights weights = v < mesh.skinWeights.size() ? mesh.skinWeights[v] : SkinWeights();
                // The first four influences are kept with their weights as they are, not rescaled.
                // A vertex with 6 writes n = 4 and four 6-byte records, 28 bytes in all.
                const uint32_t n = std::min<uint32_t>(weights.count, 4);
                out.Put(n);
                for (uint32_t i = 0; i < n; ++i)
                    out.Put(DraftInfluenceRecord{uint16_t(weights.influences[i].node), weights.influences[i].weight});
            }
            continue;
        }
        if (component.bytesPerVertex <= 0) {
            LogLine(LOG_ERROR, "Unknown  component of vertex ");
            return false;
        }
        const size_t size = size_t(component.bytesPerVertex);
        const size_t offset = size_t(GetDraftComponentOffset(mesh.components, component.id));
        // Ids without a place also get offset 0, so the capacity test keeps a binormal from being
        // filled with the position. The second test keeps the read inside one vertex: at stride
        // 32, 8 bytes at offset 24 fit, 12 do not.
        const bool placed = GetDraftComponentCapacity(component.id) > 0 && offset + size <= stride;
        for (size_t v = 0; v < count; ++v) {
            // Copies only from vertices that are wholly present: with stride 32 and 64 bytes,
            // vertices 0 and 1 are copied and vertex 2 would need 96. Zeros keep the block at
            // count x size bytes, so what follows stays in position.
            if (placed && (v + 1) * stride <= mesh.vertices.size())
                out.PutBytes(&mesh.vertices[v * stride + offset], size);
            else
                out.PutZeros(size);
        }
    }
    // Writes exactly three indices per triangle announced in the header; those the mesh lacks
    // become 0.
    const size_t indices = size_t(std::max(mesh.triangleCount, 0)) * 3;
    for (size_t i = 0; i < indices; ++i)
        out.Put(i < mesh.indices.size() ? mesh.indices[i] : uint16_t(0));
    return true;
}

void DraftFileWriter::PutAnimations(ChunkBytes& out) const
{
    const size_t nodes = m_model.m_Nodes.size();
    for (const ModelAnimation& animation : m_model.m_Animations) {
        DraftAnimationHeader header = {};
        const std::string_view name = FixedName(animation.name);
        // At most 24 characters are copied into the zeroed 25-byte field, so the name always ends
        // in a zero.
        std::memcpy(header.name, name.data(), std::min(name.size(), sizeof header.name - 1));
        header.frameCount = animation.frameCount;
        header.frameTime = animation.frameTime;
        header.next = animation.next;
        header.reparentCount = int32_t(animation.reparents.size());
        out.Put(header);
        for (const NodeReparent& reparent : animation.reparents)
            out.Put(DraftReparent{reparent.flags, reparent.node, reparent.newParent});
        const size_t tracks = size_t(std::max<int16_t>(animation.trackCount, 0));
        for (size_t frame = 0; frame < size_t(std::max<int16_t>(animation.frameCount, 0)); ++frame) {
            // A frame holds one record per model node, not per track, because the node count is
            // what gives the frame its length. Tracks beyond the node count are dropped.
            for (size_t node = 0; node < nodes; ++node) {
                // Keys lie frame by frame: with 3 tracks, node 1 of frame 2 is key 7. The test of
                // node against tracks matters, because node 3 of frame 0 would otherwise take key
                // 3, which belongs to node 0 of frame 1.
                const size_t k = frame * tracks + node;
                const AnimationKey key = node < tracks && k < animation.keys.size() ? animation.keys[k] : AnimationKey();
                out.Put(DraftNodeFrame{{key.position.x, key.position.y, key.position.z},
                                       {key.rotation.x, key.rotation.y, key.rotation.z, key.rotation.w},
                                       {1.0f, 1.0f, 1.0f}});
            }
        }
    }
}

void DraftFileWriter::PutSkins(ChunkBytes& out) const
{
    const uint32_t materials = MaterialsPerRow();
    out.Put(uint32_t(m_model.m_Skins.size()));
    for (const SkinRow& row : m_model.m_Skins) {
        for (uint32_t m = 0; m < materials; ++m) {
            const MeshMaterial material = m < row.size() ? row[m] : MeshMaterial();
            // Only the effect name of the plain pass is stored; the other passes are not written.
            const CStr& effect = material.passes[MaterialPass::PLAIN].effectName;
            const size_t length = std::min<size_t>(effect.Length(), kMaxEffectNameLength);
            out.Put(material.colours);
            out.Put(uint32_t(material.bindings.size()));
            // The length stands before the text, which is written without a terminator.
            out.Put(uint32_t(length));
            out.PutBytes(effect.c_str(), length);
            for (const TextureBinding& binding : material.bindings) {
                out.PutText(binding.textureName.c_str(), 40);
                out.Put(binding.texCoords);
                out.Put(binding.kind);
            }
        }
    }
}

void DraftFileWriter::PutShaderParams(ChunkBytes& out) const
{
    // Walks rows and materials in the same order as PutSkins and writes no row count, so the two
    // loops must stay in step. A material missing from a short row still writes a count of 0.
    const uint32_t materials = MaterialsPerRow();
    for (const SkinRow& row : m_model.m_Skins) {
        for (uint32_t m = 0; m < materials; ++m) {
            const Vector<ShaderParam> none;
            const Vector<ShaderParam>& params = m < row.size() ? row[m].shaderParams : none;
            out.Put(uint32_t(params.size()));
            for (const ShaderParam& param : params) {
                // The three writes follow the field order of DraftShaderParam.
                out.PutText(param.name.c_str(), 40);
                out.Put(param.kind);
                out.Put(param.value);
            }
        }
    }
}

void DraftFileWriter::PutGroups(ChunkBytes& out) const
{
    out.Put(uint32_t(m_model.m_ConfigurationGroups.size()));
    for (const ConfigurationGroup& group : m_model.m_ConfigurationGroups) {
        // The first four writes follow the field order of DraftGroupHeader; the mesh numbers come
        // after them as one block of 32-bit values.
        out.PutText(group.name.c_str(), 20);
        out.Put(group.largest);
        out.Put(group.smallest);
        out.Put(uint32_t(group.meshes.size()));
        out.PutBytes(group.meshes.data(), group.meshes.size() * sizeof(int32_t));
    }
}

bool DraftFileWriter::Write()
{
    // Checked before the file is opened, so a refused model leaves whatever is at the path
    // untouched.
    if (m_model.m_Skins.size() > size_t(AnimatedModel::kMaxSkinRows)) {
        LogF(LOG_ERROR, "AnimatedModel::Save -- %s has %zu skin rows, more than the %d a model holds", m_path,
             m_model.m_Skins.size(), AnimatedModel::kMaxSkinRows);
        return false;
    }
    if (m_file.Open(m_path, ChunkFile::MODE_WRITE) != ChunkFile::RESULT_OK) {
        LogLine(LOG_ERROR, CStr("AnimatedModel::Save -- cannot open file ") + m_path);
        return false;
    }
    bool written = m_file.SetType(kDraftFileType) == ChunkFile::RESULT_OK &&
                   m_file.SetVersion(kDraftFileVersion) == ChunkFile::RESULT_OK;
    // Builds one chunk in a fresh buffer and adds it only while all earlier steps succeeded. After
    // a failure the later calls still fill their buffers but add nothing.
    const auto put = [&](uint32_t id, void (DraftFileWriter::*fill)(ChunkBytes&) const) {
        ChunkBytes bytes;
        (this->*fill)(bytes);
        written = written && AddChunkBytes(m_file, id, bytes);
    };
    put(DRAFT_HEADER, &DraftFileWriter::PutHeader);
    put(DRAFT_NODES, &DraftFileWriter::PutNodes);
    ChunkBytes meshes;
    // Kept apart from written because PutMesh has already logged its own error. An incomplete mesh
    // chunk is still added, but the chunks after it are left out and Save returns false.
    const bool complete = PutMeshes(meshes);
    written = written && AddChunkBytes(m_file, DRAFT_MESHES, meshes);
    if (complete) {
        // A model without animations gets no animation chunk, whereas skins and groups are written
        // even when their count is 0.
        if (!m_model.m_Animations.empty())
            put(DRAFT_ANIMATIONS, &DraftFileWriter::PutAnimations);
        put(DRAFT_SKINS, &DraftFileWriter::PutSkins);
        put(DRAFT_SHADER_PARAMS, &DraftFileWriter::PutShaderParams);
        written = written && AddPhysicsChunks(m_file, m_model,
                                             {DRAFT_COLLISION, DRAFT_SHAPES, DRAFT_NODE_SHAPES, DRAFT_JOINT_LIMITS});
        put(DRAFT_GROUPS, &DraftFileWriter::PutGroups);
    }
    // Close runs after failed writes too, and its own failure makes the save fail.
    const bool closed = m_file.Close() == ChunkFile::RESULT_OK;
    if (complete && !(written && closed))
        LogLine(LOG_ERROR, CStr("AnimatedModel::Save -- cannot write file ") + m_path);
    return complete && written && closed;
}

}  // namespace

bool AnimatedModel::Save(const char* path) const
{
    // A null path becomes an empty string, so opening and the log messages have text to work with.
    DraftFileWriter writer(*this, path ? path : "");
    return writer.Write();
}

}  // namespace tkx
