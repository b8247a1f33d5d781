// The hit search of vehicle parts: 1,000 short rays (8 long, through a point of a mesh as a hit
// casts them) against a part model of 20 meshes of 100 triangles (2,000 triangles), each ray
// tried on every mesh through its bounding box first (CollideRayWithMesh), against the same rays
// on every triangle mesh without the box, in the same run. The counters give the contacts found
// (the two must agree) and the memory of the collision copies of 20 such models in bytes per
// triangle: the vertex and index copies, the records and the geom wrappers (the rigid-body
// library's own tree over each mesh is not counted).
#include "Core/Random.h"
#include "Core/math/CVector.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/PhysicBodies/CollisionMeshCache.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/TriMeshGeom.h"
#include "Physics/Collide.h"
#include "Physics/PhysicsLibrary.h"

#include <benchmark/benchmark.h>
#include <ode/collision.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int kMeshes = 20;
constexpr int kRings = 6;
constexpr int kSegments = 10;  // 2 x 10 x 5 = 100 triangles a mesh
constexpr int kRays = 1000;
constexpr int kModels = 20;
constexpr float kRadius = 0.6f;
constexpr float kHalfRay = 4.0f;

CVector MeshCentre(int mesh)
{
    return {1.5f * float(mesh % 5), 1.5f * float(mesh / 5), 0.0f};
}

// A ball of rings x segments vertices with its poles' rows as triangles.
tkx::ModelMesh Ball(const CVector& centre)
{
    tkx::ModelMesh mesh;
    std::vector<CVector> points;
    for (int ring = 0; ring < kRings; ++ring) {
        const float polar = std::numbers::pi_v<float> * float(ring) / float(kRings - 1);
        for (int segment = 0; segment < kSegments; ++segment) {
            const float azimuth = 2.0f * std::numbers::pi_v<float> * float(segment) / float(kSegments);
            points.push_back(centre + CVector(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                              std::sin(polar) * std::sin(azimuth)) * kRadius);
        }
    }
    mesh.vertexStride = 3 * sizeof(float);
    mesh.vertexCount = int32_t(points.size());
    mesh.vertices.resize(points.size() * 3 * sizeof(float));
    std::memcpy(mesh.vertices.data(), points.data(), mesh.vertices.size());
    for (int ring = 0; ring + 1 < kRings; ++ring)
        for (int segment = 0; segment < kSegments; ++segment) {
            const auto at = [](int r, int s) { return uint16_t(r * kSegments + s % kSegments); };
            for (const uint16_t index : {at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1),
                                         at(ring, segment), at(ring + 1, segment + 1), at(ring, segment + 1)})
                mesh.indices.push_back(index);
        }
    mesh.triangleCount = int32_t(mesh.indices.size() / 3);
    mesh.indexCount = int32_t(mesh.indices.size());
    return mesh;
}

tkx::AnimatedModel& PartModel()
{
    static tkx::AnimatedModel model;
    if (model.m_Meshes.empty())
        for (int i = 0; i < kMeshes; ++i)
            model.m_Meshes.push_back(Ball(MeshCentre(i)));
    return model;
}

struct Ray {
    CVector start, direction;
};

// Through a point near a mesh's surface along a random line, as a hit's normal line runs.
std::vector<Ray> Rays()
{
    tkx::SRand(11);
    std::vector<Ray> rays;
    for (int i = 0; i < kRays; ++i) {
        const CVector line = CVector(tkx::RandomInRange(-1.0f, 1.0f), tkx::RandomInRange(-1.0f, 1.0f),
                                     tkx::RandomInRange(-1.0f, 1.0f)).Normalized();
        const CVector point = MeshCentre(tkx::RandomBelow(kMeshes)) + line * kRadius;
        rays.push_back({point - line * kHalfRay, line});
    }
    return rays;
}

struct Search {
    Search() : list(ai::BuildCollisionMeshList(PartModel())), rays(Rays())
    {
        ray.reset(ai::RayGeom::Create(nullptr, nullptr, 2.0f * kHalfRay));
    }
    ~Search() { ai::ReleaseCollisionMeshList(list); }
    void Aim(const Ray& r) const
    {
        dGeomRaySet(ray->GetGeom(), r.start.x, r.start.y, r.start.z, r.direction.x, r.direction.y, r.direction.z);
    }

    ai::CollisionMeshList list;
    std::vector<Ray> rays;
    std::unique_ptr<ai::RayGeom> ray;
};

Search& TheSearch()
{
    phys::StartLibrary();
    static Search search;
    return search;
}

void BoxPrefiltered(benchmark::State& state)
{
    Search& search = TheSearch();
    int64_t contacts = 0;
    for (auto _ : state) {
        contacts = 0;
        for (const Ray& r : search.rays) {
            search.Aim(r);
            for (const ai::CollisionMeshRecord& record : search.list) {
                dContactGeom found[3];
                contacts += ai::CollideRayWithMesh(search.ray->GetGeom(), record, found);
            }
        }
        benchmark::DoNotOptimize(contacts);
    }
    state.counters["contacts"] = double(contacts);
    state.SetItemsProcessed(state.iterations() * kRays);
}

void EveryTrimesh(benchmark::State& state)
{
    Search& search = TheSearch();
    int64_t contacts = 0;
    for (auto _ : state) {
        contacts = 0;
        for (const Ray& r : search.rays) {
            search.Aim(r);
            for (const ai::CollisionMeshRecord& record : search.list) {
                dContactGeom found[3];
                contacts += phys::Collide(search.ray->GetGeom(), record.modelMesh->GetGeom(), 3, found,
                                          sizeof(dContactGeom));
            }
        }
        benchmark::DoNotOptimize(contacts);
    }
    state.counters["contacts"] = double(contacts);
    state.SetItemsProcessed(state.iterations() * kRays);
}

// The collision copies of 20 part models, built and freed.
void CacheMemory(benchmark::State& state)
{
    TheSearch();
    size_t bytes = 0, triangles = 0;
    for (auto _ : state) {
        std::vector<ai::CollisionMeshList> lists;
        for (int model = 0; model < kModels; ++model)
            lists.push_back(ai::BuildCollisionMeshList(PartModel()));
        bytes = triangles = 0;
        for (const ai::CollisionMeshList& list : lists) {
            bytes += list.capacity() * sizeof(ai::CollisionMeshRecord);
            for (const ai::CollisionMeshRecord& record : list) {
                bytes += sizeof(ai::TriMeshGeom) + sizeof(ai::BoxGeom);
                bytes += record.modelMesh->GetVertices().capacity() * sizeof(float);
                bytes += record.modelMesh->GetIndices().capacity() * sizeof(int32_t);
                triangles += size_t(record.triangleCount);
            }
        }
        for (ai::CollisionMeshList& list : lists)
            ai::ReleaseCollisionMeshList(list);
    }
    state.counters["bytes_per_triangle"] = double(bytes) / double(triangles);
    state.counters["triangles"] = double(triangles);
}

BENCHMARK(BoxPrefiltered)->Unit(benchmark::kMicrosecond);
BENCHMARK(EveryTrimesh)->Unit(benchmark::kMicrosecond);
BENCHMARK(CacheMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
