// What an object or a static obstacle is to the intersection queries (IntersectionManager.h): a
// probe sphere and, for obstacles, a box, with the owner they stand for (a game object by id,
// or a scene node when the id is -1). Shapes are counted: an object holds one reference, every
// collision cell that links an obstacle one, and a query result one per shape; the last
// release clears and frees the shape.
#pragma once
#include "Core/Allocate.h"
#include "Core/CreationOrder.h"
#include "Core/IRefCounted.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Engine/landscape/CellShape.h"
#include "GameLogic/Objects/Base/ObjId.h"

class IDebugPrimitives;
class Object;
class SgNode;

namespace ai {

class BoxGeom;
class IntersectionSphere;
class Obj;
class PhysicObj;

// A static obstacle of the level: its placement (three axis vectors) and its model bounds.
struct ShapeDescription {
    CVector position;
    CVector axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    CVector boundsMin;
    CVector boundsMax;
};

class IntersectionShape : public ICellShape, public tkx::KernelHeap {
public:
    IntersectionShape() = default;
    ~IntersectionShape() override;
    IntersectionShape(const IntersectionShape&) = delete;
    IntersectionShape& operator=(const IntersectionShape&) = delete;

    int Release() override;
    int AddRef() override { return ++m_refCount; }
    int OwnerCall(uint32_t) override { return 0; }
    int GetRefCount() const { return m_refCount; }
    const tkx::CreationOrder& Made() const { return m_made; }

    // A probe sphere of the prototype's intersection radius on the object's body, owned by the
    // object's id. Resets the shape first.
    IntersectionShape* InitFromObj(PhysicObj* obj);
    // A box of the bounds at the description's placement, in no space, and a probe sphere of
    // half the bounds' diagonal at its centre, owned by the level's root node. Resets first.
    IntersectionShape* InitFromDesc(const ShapeDescription& desc, SgNode* rootNode);
    // A box of the node's model bounds placed and turned like the node in the world (its last
    // update, main thread), and a probe sphere of half the bounds' diagonal at the box's centre, owned by the node. A node
    // without a server item gets no geoms. Resets first.
    IntersectionShape* InitFromNode(SgNode* node);
    // Deletes both geoms.
    void Clear();
    void Enable();
    void Disable();
    bool IsEnabled() const { return m_enabled; }

    IntersectionSphere* GetSphere() const { return m_sphere; }
    BoxGeom* GetBox() const { return m_box; }
    ObjId GetOwnerId() const { return m_ownerId; }
    // The owner object through the container; null for -1 or a gone object.
    Obj* GetOwnerObj() const;
    // The owner object, or the owner node when the id is -1.
    Object* GetOwner() const;
    void ResetOwner() override;
    float GetRadius() const;
    CVector GetPosition() const;
    Quaternion GetRotation() const;
    // The owner object's linear velocity; zero when the id resolves to no physical object.
    CVector GetOwnerVelocity() const;
    // The box in wireframe, or the sphere without a box; nothing while disabled. An owner object
    // with scene nodes is drawn only in a frame in which its first node was rendered.
    void DrawDebug(IDebugPrimitives& draw) const;
    // The union of the sphere's and the box's bounds; the sphere must exist.
    void GetAABB(CVector& minimum, CVector& maximum) const override;

private:
    void Reset();

    const tkx::CreationOrder m_made;
    int32_t m_refCount = 0;
    bool m_enabled = true;
    IntersectionSphere* m_sphere = nullptr;
    BoxGeom* m_box = nullptr;
    ObjId m_ownerId = INVALID_ID;
    SgNode* m_ownerNode = nullptr;
};

}  // namespace ai
