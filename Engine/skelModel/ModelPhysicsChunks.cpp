#include "Engine/skelModel/ModelPhysicsChunks.h"

#include "Core/file/ChunkBytes.h"
#include "Engine/skelModel/AnimatedModel.h"

namespace tkx {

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

}  // namespace tkx
