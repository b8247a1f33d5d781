// GeomDescription is one collision shape of a body relative to its model origin: what the
// bodies build their colliders' shapes from (PhysicBody.h) and what BuildGeomDescriptions
// (PhysicHelpers.h) makes from a model's collision data. Copies share the mesh arrays; the last
// holder frees them.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/ref_ptr.h"

#include <cstdint>

namespace ai {

enum GeomKind : int32_t {
    GEOM_NONE = 0,
    GEOM_BOX = 1,
    GEOM_SPHERE = 2,
    GEOM_CYLINDER = 3,  // flat-ended
    GEOM_CAPSULE = 4,   // capped
    GEOM_RAY = 5,
    GEOM_TRIMESH = 6,
};

// An array of values shared by the copies of a description.
template <class T> class SharedArray : public tkx::KernelHeap {
public:
    int AddRef() { return ++m_references; }
    int Release()
    {
        const int count = --m_references;
        if (count <= 0)
            delete this;
        return count;
    }

    tkx::Vector<T> values;

private:
    int m_references = 0;
};

struct GeomDescription {
    int32_t kind = GEOM_NONE;
    CVector position{0.0f, 0.0f, 0.0f};
    Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    // Box sides; for cylinders and capsules y is the length.
    CVector size{0.0f, 0.0f, 0.0f};
    // Sphere, cylinder and capsule radius.
    float radius = 0.0f;
    // GEOM_TRIMESH: three floats a vertex, three indices a triangle.
    ref_ptr<SharedArray<float>> vertices;
    int32_t vertexCount = 0;
    ref_ptr<SharedArray<int32_t>> indices;
    int32_t indexCount = 0;
};

using GeomDescriptions = tkx::Vector<GeomDescription>;

}  // namespace ai
