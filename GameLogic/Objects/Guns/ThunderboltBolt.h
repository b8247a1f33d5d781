// The pieces of a thunderbolt (Thunderbolt.h). A ThunderboltNode is one end of a stroke: a fixed
// point, an object it follows (a thunderbolt launcher's muzzle, when asked), or a branch point
// that sits halfway between its parent (its last child) and the mean of the nodes it was split
// for. A ThunderboltBolt is one straight stroke between two nodes, drawn as a polyline of its
// pieces jittered afresh each frame, with its own particle effect along the points.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/ObjId.h"

class SgNode;

namespace ai {

struct ThunderboltNode {
    // Follows the object (a gone object leaves the position as it was) or the children, and
    // answers the position.
    const CVector& GetPosition();

    CVector position{0.0f, 0.0f, 0.0f};
    ObjId objectId = INVALID_ID;
    bool useFirePoint = false;
    bool isBranchPoint = false;
    // Of a branch point: the nodes it was split for, then its parent.
    tkx::Vector<ThunderboltNode> children;
};

class ThunderboltBolt {
public:
    // The pieces from the nodes' distance now.
    ThunderboltBolt(const ThunderboltNode& from, const ThunderboltNode& to, float averageSegmentLength);
    // The effect goes from the scene.
    ~ThunderboltBolt();
    ThunderboltBolt(ThunderboltBolt&& other) noexcept;
    ThunderboltBolt& operator=(ThunderboltBolt&&) = delete;
    ThunderboltBolt(const ThunderboltBolt&) = delete;
    ThunderboltBolt& operator=(const ThunderboltBolt&) = delete;

    // Into the buffer: the from point, the inner points of the pieces each jittered by up to a
    // piece's length on every axis (y, x, z drawn in that order), the to point; a bolt of no
    // pieces is the to point alone.
    void MakePoints(tkx::Vector<CVector>& points);
    // Fresh points to the effect, which is made on the first call when the name is not empty.
    void UpdateEffect(const CStr& effectName, tkx::Vector<CVector>& points);
    // Whether either end follows the object.
    bool Follows(ObjId id) const { return m_from.objectId == id || m_to.objectId == id; }

    ThunderboltNode& GetFrom() { return m_from; }
    ThunderboltNode& GetTo() { return m_to; }
    int GetPieces() const { return m_pieces; }
    SgNode* GetEffect() const { return m_effect; }

private:
    ThunderboltNode m_from;
    ThunderboltNode m_to;
    int32_t m_pieces;
    bool m_effectStarted = false;
    SgNode* m_effect = nullptr;
};

}  // namespace ai
