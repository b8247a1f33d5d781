/*
 * Builds, keeps and frees the collision geometry that rays are tested against. A lookup by model
 * file returns the stored list or builds one mesh by mesh, and CollideRayWithMesh then tests a
 * single record, using the box to avoid needless triangle tests. The cache and the ray sit behind
 * function-local pointers, made on demand and reset to null on release, so a later call builds
 * them afresh.
 */
#include "GameLogic/Objects/PhysicBodies/CollisionMeshCache.h"

#include "Core/Assert.h"
#include "Core/stringtkx.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/TriMeshGeom.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "Physics/Collide.h"

#include <cstring>
#include <ode/collision.h>

namespace ai {
namespace {

constexpr int kMaxMeshContacts = 3;

using CollisionMeshCache = tkx::Map<CStr, CollisionMeshList>;

constexpr float kHitRayLength = 8.0f;

CollisionMeshCache*& Cache()
{
    static CollisionMeshCache* cache = nullptr;
    return cache;
}

RayGeom*& HitRay()
{
    static RayGeom* ray = nullptr;
    return ray;
}

// The mesh's positions (the first three floats of each vertex) and its indices widened.
CollisionMeshRecord BuildRecord(const tkx::ModelMesh& mesh)
{
    tkx::Vector<float> positions(size_t(mesh.vertexCount) * 3);
    for (size_t i = 0; i < size_t(mesh.vertexCount); ++i)
        std::memcpy(&positions[3 * i], mesh.vertices.data() + i * size_t(mesh.vertexStride), 3 * sizeof(float));
    // The smaller count wins, so the copy never reads past the index array: 30 indices with a
    // triangle count of 8 give 24 indices.
    const size_t indexCount = std::min(mesh.indices.size(), size_t(mesh.triangleCount) * 3);
    tkx::Vector<int32_t> indices(mesh.indices.begin(), mesh.indices.begin() + ptrdiff_t(indexCount));
    CollisionMeshRecord record;
    record.triangleCount = int32_t(indexCount / 3);
    record.modelMesh = TriMeshGeom::Create(nullptr, positions.data(), mesh.vertexCount, indices.data(),
                                           int(indices.size()), nullptr, -1);
    CVector minimum, maximum;
    record.modelMesh->GetAABB(minimum, maximum);
    record.boundsForMesh = BoxGeom::Create(nullptr, maximum - minimum, nullptr);
    const CVector centre = (minimum + maximum) * 0.5f;
    // A box geom is centred on its position, so it must be moved to the middle of the bounds:
    // corners (0, 0, 0) and (2, 4, 6) put it at (1, 2, 3).
    phys::GeomSetPosition(record.boundsForMesh->GetGeom(), centre.x, centre.y, centre.z);
    return record;
}

// BuildRecord copies 12 bytes from each vertex without checks, so this must hold first: a stride
// of at least 12 and data for every vertex.
bool HasReadableVertices(const tkx::ModelMesh& mesh)
{
    return mesh.vertexCount > 0 && mesh.vertexStride >= int32_t(3 * sizeof(float)) &&
           mesh.vertices.size() >= size_t(mesh.vertexCount) * size_t(mesh.vertexStride);
}

}  // namespace

const CollisionMeshList& EmptyCollisionMeshList()
{
    static const CollisionMeshList empty;
    return empty;
}

const CollisionMeshList& GetCollisionMeshList(const CStr& modelFile)
{
    const tkx::AnimatedModel* model = GetItemModel(GetModelItem(modelFile));
    // An unknown model is answered before the cache is touched, so no entry is stored and a later
    // call looks the model up again.
    if (!model)
        return EmptyCollisionMeshList();
    if (!Cache())
        Cache() = new CollisionMeshCache;
    CollisionMeshCache& cache = *Cache();
    if (const auto found = cache.find(modelFile); found != cache.end())
        return found->second;
    return cache[modelFile] = BuildCollisionMeshList(*model);
}

CollisionMeshList BuildCollisionMeshList(const tkx::AnimatedModel& model)
{
    CollisionMeshList list;
    list.reserve(model.m_Meshes.size());
    // A mesh without positions keeps its place in the list with an empty record.
    for (const tkx::ModelMesh& mesh : model.m_Meshes)
        list.push_back(HasReadableVertices(mesh) ? BuildRecord(mesh) : CollisionMeshRecord{});
    return list;
}

// Records hold plain pointers and have no destructor, so the geoms are freed only by this call,
// and only one copy of a list may be passed to it. Empty records are fine, since deleting null
// does nothing.
void ReleaseCollisionMeshList(CollisionMeshList& list)
{
    for (CollisionMeshRecord& record : list) {
        delete record.modelMesh;
        delete record.boundsForMesh;
    }
    list.clear();
}

dGeomID SharedHitRay()
{
    if (!HitRay())
        HitRay() = RayGeom::Create(nullptr, nullptr, kHitRayLength);
    return HitRay()->GetGeom();
}

void ReleaseCollisionMeshCache()
{
    delete HitRay();
    HitRay() = nullptr;
    CollisionMeshCache* cache = Cache();
    Cache() = nullptr;
    if (!cache)
        return;
    for (auto& [name, list] : *cache)
        ReleaseCollisionMeshList(list);
    delete cache;
}

int CollideRayWithMesh(dGeomID ray, const CollisionMeshRecord& record, dContactGeom* contacts)
{
    tkx::Assert(record.boundsForMesh != nullptr, "m_boundsForMesh");
    tkx::Assert(record.modelMesh != nullptr, "m_modelMesh");
    // The empty record of a mesh without readable vertices gives no contacts if execution goes on
    // after the asserts.
    if (!record.boundsForMesh || !record.modelMesh)
        return 0;
    dContactGeom boxContact;
    if (phys::Collide(ray, record.boundsForMesh->GetGeom(), 1, &boxContact, sizeof(dContactGeom)) == 0) {
        dVector3 start, direction;
        dGeomRayGet(ray, start, direction);
        // A short ray lying wholly inside the box crosses no face and so reports no box contact,
        // though it may still hit triangles. The depth is negative only for a start outside the
        // box, and only then is the mesh skipped.
        if (dGeomBoxPointDepth(record.boundsForMesh->GetGeom(), start[0], start[1], start[2]) < 0)
            return 0;
    }
    // The caller's array needs room for three contacts.
    return phys::Collide(ray, record.modelMesh->GetGeom(), kMaxMeshContacts, contacts, sizeof(dContactGeom));
}

}  // namespace ai
