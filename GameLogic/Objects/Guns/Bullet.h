// A Bullet is the shell of bullet launchers (BulletLauncher.h): a ray as long as the gun's firing
// range that is traced through the live world the moment it is launched (DynamicScene's
// ResolveInstantHit), deals its hit at once through the shell handler and is removed in the same
// call. It is never simulated and never linked into the collision cells. A bullet with a tracer
// node hands the tracer its line, from the bullet to the end of the ray or to the point struck.
// The debug drawing shows the ray.
#pragma once
#include "GameLogic/Objects/Base/Shell.h"

class SgNode;

namespace ai {

class BulletPrototypeInfo;

class Bullet : public Shell {
public:
    // Out of the simulation, its ray in collision tests.
    explicit Bullet(const BulletPrototypeInfo* prototype);
    // The tracer node goes with its descendants.
    ~Bullet() override;

    // The ray's length.
    void SetRange(float range);
    // The bullet removes the node when it goes.
    void SetTracerNode(SgNode* node) { m_tracerNode = node; }
    SgNode* GetTracerNode() const { return m_tracerNode; }
    void SetBarrelIndex(int barrel) { m_barrelIndex = barrel; }
    int GetBarrelIndex() const { return m_barrelIndex; }
    // The tracer's line, the immediate hit test and the removal, timed in the bullets' profiler
    // section.
    void Launch();
    void ExplodeAt(const CVector& position) override { DrawTracerTo(position); }
    // The tracer's line ends at the point.
    void DrawTracerTo(const CVector& point);

    const RayGeom* GetRayGeom() const override;
    CVector GetDirection() const override;
    void SetDirection(const CVector& direction) override;
    void LinkToCollisionCells() override {}
    void UnlinkFromCollisionCells() override {}
    void UpdateCollisionCellLinks() override {}
    // Empty: (0, 0) to (-1, -1).
    void GetCellBounds(CellRect& rect) const override;
    void UpdateNodeTransform() override {}
    // The ray as a white debug line, from the bullet to the end of its range.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    RayGeom* GetRay() const;
    void QueueTracerLine(int kind, const CVector& end);

    SgNode* m_tracerNode = nullptr;
    int32_t m_barrelIndex = 0;
};

}  // namespace ai
