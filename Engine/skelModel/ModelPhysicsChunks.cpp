/*
 * Turns the model's physics tables into chunks of a model file. AddPhysicsChunks pairs each table
 * with its id and a function that fills a fresh byte buffer, which then goes to the file. The
 * order of the four add calls is the order of the chunks.
 */
#include "Engine/skelModel/ModelPhysicsChunks.h"

#include "Core/file/ChunkBytes.h"
#include "Engine/skelModel/AnimatedModel.h"

namespace tkx {

namespace {

// Both counts come first, so a reader knows the sizes of the two arrays that follow. 8 vertices
// and 12 triangles take 8 + 96 + 72 = 176 bytes.
void PutCollisionMesh(ChunkBytes& out, const AnimatedModel& model)
{
    out.Put(uint32_t(model.m_CollisionVertices.size()));
    out.Put(uint32_t(model.m_CollisionTriangles.size()));
    for (const CVector& vertex : model.m_CollisionVertices) {
        const float xyz[3] = {vertex.x, vertex.y, vertex.z};
        out.Put(xyz);
    }
    for (const CollisionTriangle& triangle : model.m_CollisionTriangles)
        out.Put(triangle);
}

void PutPhysicShapes(ChunkBytes& out, const AnimatedModel& model)
{
    out.Put(uint32_t(model.m_PhysicShapes.size()));
    for (const PhysicShape& shape : model.m_PhysicShapes)
        out.Put(shape);
}

void PutNodeShapes(ChunkBytes& out, const AnimatedModel& model)
{
    out.Put(uint32_t(model.m_NodeShapes.size()));
    for (const NodeShape& shape : model.m_NodeShapes)
        out.Put(shape);
}

void PutJointLimits(ChunkBytes& out, const AnimatedModel& model)
{
    out.Put(uint32_t(model.m_JointLimits.size()));
    for (const auto& [node, limits] : model.m_JointLimits)
        out.Put(limits);
}

}  // namespace

bool AddPhysicsChunks(ChunkFile& file, const AnimatedModel& model, const PhysicsChunkIds& ids)
{
    bool written = true;
    // After a failed write the later tables are still gathered but no longer written, and the
    // result stays false.
    const auto add = [&](bool filled, uint32_t id, void (*fill)(ChunkBytes&, const AnimatedModel&)) {
        if (!filled)
            return;
        ChunkBytes bytes;
        fill(bytes, model);
        written = written && AddChunkBytes(file, id, bytes);
    };
    // The vertices alone decide: triangles without vertices make no chunk.
    add(!model.m_CollisionVertices.empty(), ids.collisionMesh, &PutCollisionMesh);
    add(!model.m_PhysicShapes.empty(), ids.physicShapes, &PutPhysicShapes);
    add(!model.m_NodeShapes.empty(), ids.nodeShapes, &PutNodeShapes);
    add(!model.m_JointLimits.empty(), ids.jointLimits, &PutJointLimits);
    return written;
}

}  // namespace tkx
