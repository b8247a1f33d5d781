/*
 * Turns a Model into chunk bodies and saves them through tkx::ChunkFile. Encode calls one encoder
 * per chunk; the encoders append packed fields to a Bytes buffer and hand it over as the body. The
 * bodies for nodes, meshes and animations carry no count of their own, as the header chunk holds
 * it, so they have to come from the same Model. Indices and sizes go out unchecked, which lets a
 * faulty description become a faulty file. Between Encode and Write the chunk list can still be
 * changed.
 */
#include "tools/modelgen/draftwriter/DraftWriter.h"

#include "Core/file/ChunkFile.h"

#include <algorithm>
#include <cstring>

namespace draftwriter {

namespace {

// Chunk ids, not positions in the file: Encode sets the order and puts 6 first and 1 third.
constexpr uint32_t kMeshes = 1, kSingleSkin = 2, kNodes = 3, kAnimations = 4, kCollision = 5, kHeader = 6,
                   kShapes = 7, kSkins = 8, kGroups = 9, kNodeShapes = 10, kJointLimits = 11, kShaderParams = 12;

// Collects fields with no padding between them. The appending calls return the buffer itself, so a
// record is written as one chain in file order.
class Bytes {
public:
    // The argument's type decides the width: an int16_t adds 2 bytes, an int32_t 4. Changing a
    // member's type in the model structs therefore changes the file layout. T must be plain data,
    // since its memory is copied as it stands.
    template <class T> Bytes& Put(const T& value)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof value);
        return *this;
    }
    Bytes& Raw(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
        return *this;
    }
    // The text in a field of the size, NUL-terminated and zero filled.
    Bytes& Text(const std::string& text, size_t field)
    {
        // One byte is kept back for the NUL, so a 40-byte field holds at most 39 characters and
        // longer text is cut. The field must be at least 1, or field - 1 wraps round.
        const size_t length = std::min(text.size(), field - 1);
        Raw(text.data(), length);
        m_bytes.insert(m_bytes.end(), field - length, 0);
        return *this;
    }
    Bytes& Vector(const Vec3& v) { return Put(v.x).Put(v.y).Put(v.z); }
    Bytes& Rotation(const Quat& q) { return Put(q.x).Put(q.y).Put(q.z).Put(q.w); }
    Bytes& UnitScale() { return Put(1.0f).Put(1.0f).Put(1.0f); }
    // Moves the bytes out, so it has to be the last call on a buffer.
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

std::vector<uint8_t> EncodeHeader(const Model& model)
{
    // Further skin rows aren't counted here: two rows of three materials give 3.
    const uint32_t materials = model.skins.empty() ? 0 : uint32_t(model.skins[0].size());
    return Bytes()
        .Put(uint32_t(model.meshes.size()))
        .Put(materials)
        .Put(uint32_t(model.nodes.size()))
        .Put(uint32_t(model.animations.size()))
        .Take();
}

std::vector<uint8_t> EncodeNodes(const Model& model)
{
    Bytes out;
    // A record takes 82 bytes: name 40, parent 2, position 12, rotation 16, scale 12. Node has no
    // scale, so 1 is written for each axis.
    for (const Node& node : model.nodes)
        out.Text(node.name, 40).Put(node.parent).Vector(node.position).Rotation(node.rotation).UnitScale();
    return out.Take();
}

// The header field by field: the int16 at offset 4 puts the vertex count at offset 6.
void EncodeMesh(Bytes& out, const Mesh& mesh)
{
    out.Put(mesh.kind)
        .Put(mesh.material)
        .Put(mesh.vertexCount)
        .Put(int32_t(mesh.triangles.size()))
        .Put(mesh.node)
        .Put(int32_t(mesh.components.size()));
    // The table of ids and sizes for all components stands ahead of the first component's data,
    // hence two loops over the same list.
    for (const Component& component : mesh.components)
        out.Put(component.id).Put(component.bytesPerVertex);
    for (const Component& component : mesh.components) {
        if (component.id != 22) {
            // The length of the data isn't stored. Unless it equals vertexCount x bytesPerVertex,
            // everything after it in the chunk is shifted.
            out.Raw(component.data.data(), component.data.size());
            continue;
        }
        // Influences vary in length: a count, then 6 bytes for each, so a vertex with two takes 4
        // + 12 = 16 bytes. A vertex without a list still gets its count of 0, which keeps the
        // vertices after it in step.
        for (int32_t v = 0; v < mesh.vertexCount; ++v) {
            const std::vector<Influence> none;
            const std::vector<Influence>& list = size_t(v) < mesh.influences.size() ? mesh.influences[size_t(v)] : none;
            out.Put(uint32_t(list.size()));
            for (const Influence& influence : list)
                out.Put(influence.node).Put(influence.weight);
        }
    }
    for (const auto& triangle : mesh.triangles)
        out.Put(triangle[0]).Put(triangle[1]).Put(triangle[2]);
}

std::vector<uint8_t> EncodeMeshes(const Model& model)
{
    Bytes out;
    for (const Mesh& mesh : model.meshes)
        EncodeMesh(out, mesh);
    return out.Take();
}

std::vector<uint8_t> EncodeAnimations(const Model& model)
{
    Bytes out;
    for (const Animation& animation : model.animations) {
        out.Text(animation.name, 25)
            .Put(int32_t(animation.frames.size()))
            .Put(animation.frameTime)
            .Put(animation.next)
            .Put(int32_t(animation.reparents.size()));
        for (const Reparent& reparent : animation.reparents)
            out.Put(reparent.flags).Put(reparent.node).Put(reparent.newParent);
        // The number of nodes per frame isn't written, so each frame needs one entry per model
        // node, in node order. At 40 bytes an entry, two frames of three nodes take 240 bytes.
        for (const std::vector<NodeFrame>& frame : animation.frames)
            for (const NodeFrame& node : frame)
                out.Vector(node.position).Rotation(node.rotation).UnitScale();
    }
    return out.Take();
}

void EncodeMaterial(Bytes& out, const Material& material)
{
    // The effect name is stored by length, without a NUL or a fixed field, so material records
    // differ in size.
    out.Raw(material.colours.data(), sizeof(float) * material.colours.size())
        .Put(uint32_t(material.bindings.size()))
        .Put(uint32_t(material.effect.size()))
        .Raw(material.effect.data(), material.effect.size());
    for (const Binding& binding : material.bindings)
        out.Text(binding.texture, 40).Put(binding.texCoords).Put(binding.kind);
}

std::vector<uint8_t> EncodeSkins(const Model& model, bool withRowCount)
{
    Bytes out;
    if (withRowCount)
        out.Put(uint32_t(model.skins.size()));
    for (const std::vector<Material>& row : model.skins) {
        for (const Material& material : row)
            EncodeMaterial(out, material);
        // The form without a row count has room for one row, so the rest are dropped.
        if (!withRowCount)
            break;
    }
    return out.Take();
}

std::vector<uint8_t> EncodeShaderParams(const Model& model)
{
    Bytes out;
    for (const auto& row : model.shaderParams) {
        for (const std::vector<ShaderParam>& params : row) {
            // The count is written for a material without parameters too. Rows and materials
            // aren't counted, so leaving out an empty list would give the next material's
            // parameters to this one.
            out.Put(uint32_t(params.size()));
            for (const ShaderParam& param : params)
                out.Text(param.name, 40).Put(param.kind).Raw(param.value.data(), sizeof(float) * param.value.size());
        }
    }
    return out.Take();
}

std::vector<uint8_t> EncodeCollision(const Model& model)
{
    Bytes out;
    out.Put(uint32_t(model.collisionVertices.size())).Put(uint32_t(model.collisionTriangles.size()));
    for (const Vec3& vertex : model.collisionVertices)
        out.Vector(vertex);
    for (const auto& triangle : model.collisionTriangles)
        out.Put(triangle[0]).Put(triangle[1]).Put(triangle[2]);
    return out.Take();
}

void EncodeShape(Bytes& out, const Shape& shape, uint32_t version)
{
    out.Put(shape.kind).Vector(shape.position).Rotation(shape.rotation).Vector(shape.size);
    // The group makes a shape 48 bytes instead of 44.
    if (version >= 2)
        out.Put(shape.group);
}

std::vector<uint8_t> EncodeShapes(const Model& model, uint32_t version)
{
    Bytes out;
    out.Put(uint32_t(model.shapes.size()));
    for (const Shape& shape : model.shapes)
        EncodeShape(out, shape, version);
    return out.Take();
}

std::vector<uint8_t> EncodeNodeShapes(const Model& model, uint32_t version)
{
    Bytes out;
    out.Put(uint32_t(model.nodeShapes.size()));
    for (const NodeShape& shape : model.nodeShapes) {
        EncodeShape(out, shape.shape, version);
        // The node follows the whole shape, at offset 44 or 48 depending on the version.
        out.Put(shape.node);
    }
    return out.Take();
}

std::vector<uint8_t> EncodeJointLimits(const Model& model)
{
    Bytes out;
    out.Put(uint32_t(model.jointLimits.size()));
    for (const JointLimit& limit : model.jointLimits)
        out.Put(limit.node).Vector(limit.minimum).Vector(limit.maximum);
    return out.Take();
}

std::vector<uint8_t> EncodeGroups(const std::vector<Group>& groups)
{
    Bytes out;
    out.Put(uint32_t(groups.size()));
    for (const Group& group : groups) {
        out.Text(group.name, 20).Put(group.largest).Put(group.smallest).Put(uint32_t(group.meshes.size()));
        for (const int32_t mesh : group.meshes)
            out.Put(mesh);
    }
    return out.Take();
}

}  // namespace

Component FloatComponent(int32_t id, int perVertex, const std::vector<float>& values)
{
    // Three floats per vertex give 12 bytes. The number of values isn't compared with a vertex
    // count, which isn't known here.
    Component component{id, int32_t(perVertex * sizeof(float)), {}};
    Bytes out;
    out.Raw(values.data(), values.size() * sizeof(float));
    component.data = out.Take();
    return component;
}

Component ColourComponent(const std::vector<uint32_t>& colours)
{
    Component component{2, 4, {}};
    Bytes out;
    out.Raw(colours.data(), colours.size() * sizeof(uint32_t));
    component.data = out.Take();
    return component;
}

Component InfluenceComponent()
{
    // Marks the place of the influences among the components. Without it EncodeMesh leaves
    // Mesh::influences out of the file.
    return Component{22, 0, {}};
}

std::vector<uint8_t>* DraftFile::Find(uint32_t id)
{
    // Returns the first match, as a pointer into the list: adding or removing chunks can make it
    // invalid.
    for (auto& [chunkId, body] : chunks)
        if (chunkId == id)
            return &body;
    return nullptr;
}

void DraftFile::Remove(uint32_t id)
{
    // Drops every chunk with the id, and does nothing when there is none.
    std::erase_if(chunks, [id](const auto& chunk) { return chunk.first == id; });
}

bool DraftFile::Write(const std::string& path) const
{
    tkx::ChunkFile file;
    if (file.Open(path.c_str(), tkx::ChunkFile::MODE_WRITE) != tkx::ChunkFile::RESULT_OK)
        return false;
    // After the first failure the && chain skips the remaining calls, but control still reaches
    // Close below.
    bool written = file.SetType(type.c_str()) == tkx::ChunkFile::RESULT_OK &&
                   file.SetVersion(version) == tkx::ChunkFile::RESULT_OK;
    // An empty chunk is added without a write: its body has no bytes to copy.
    for (const auto& [id, body] : chunks)
        written = written && file.AddChunk(id) == tkx::ChunkFile::RESULT_OK &&
                  (body.empty() || file.Write(id, uint32_t(body.size()), body.data()) == tkx::ChunkFile::RESULT_OK);
    // Close stands first so that it runs even when written is already false.
    return file.Close() == tkx::ChunkFile::RESULT_OK && written;
}

DraftFile Encode(const Model& model, uint32_t version)
{
    DraftFile file;
    // The version also shapes the bodies of chunks 7 and 10, so changing it in the result later
    // doesn't convert them.
    file.version = version;
    // These three chunks are added even for an empty model; nodes and meshes then have empty
    // bodies.
    file.chunks.emplace_back(kHeader, EncodeHeader(model));
    file.chunks.emplace_back(kNodes, EncodeNodes(model));
    file.chunks.emplace_back(kMeshes, EncodeMeshes(model));
    if (!model.animations.empty())
        file.chunks.emplace_back(kAnimations, EncodeAnimations(model));
    // The id and the row count change together: chunk 8 starts with the count, chunk 2 directly
    // with the first material.
    if (!model.skins.empty())
        file.chunks.emplace_back(model.singleSkinChunk ? kSingleSkin : kSkins, EncodeSkins(model, !model.singleSkinChunk));
    if (!model.shaderParams.empty())
        file.chunks.emplace_back(kShaderParams, EncodeShaderParams(model));
    // The vertices decide: triangles without vertices aren't written.
    if (!model.collisionVertices.empty())
        file.chunks.emplace_back(kCollision, EncodeCollision(model));
    if (!model.shapes.empty())
        file.chunks.emplace_back(kShapes, EncodeShapes(model, version));
    if (!model.nodeShapes.empty())
        file.chunks.emplace_back(kNodeShapes, EncodeNodeShapes(model, version));
    if (!model.jointLimits.empty())
        file.chunks.emplace_back(kJointLimits, EncodeJointLimits(model));
    // A list that is present but empty still gives a chunk, holding just the count 0.
    if (model.groups)
        file.chunks.emplace_back(kGroups, EncodeGroups(*model.groups));
    return file;
}

}  // namespace draftwriter
