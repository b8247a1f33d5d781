// A road node is one point of the road network (RoadManager.h): a position on the terrain, the
// road set and the model of that set it uses, the names of up to four neighbouring nodes and,
// once the network is built, the road piece that runs from the node to its next node. The node
// holds that piece's data (vertex and index pool fields, final vertex positions, bounds, the
// collision wrapper, visibility stamps) and answers the geometric questions of the building: the
// Catmull-Rom curve from the node to its next node, which passes through the points where the
// neighbours join it.
//
// Link slots: 0 FwdZ (the next node along the road), 1 BackZ (the previous one), 2 FwdX (a
// branch on the left border), 3 BackX (a branch on the right border). The road manager reads
// the nodes from the road map, connects them and fills their pieces; its members are open to it.
#pragma once
#include "Core/Object.h"
#include "Core/math/CVector.h"
#include "dxrender9/DeviceTypes.h"

class GeomObjectRoad;
class RoadManager;

class RoadNode : public Object {
public:
    enum LinkSlot : int { kFwdZ = 0, kBackZ = 1, kFwdX = 2, kBackX = 3, kLinkCount = 4 };
    static constexpr const char* kLinkAttributes[kLinkCount] = {"FwdZLink", "BackZLink", "FwdXLink", "BackXLink"};

    RoadNode() = default;
    // Gives the pool fields back to the device; the road manager frees the wrapper before.
    ~RoadNode() override;
    // Asserts: a road node is never copied.
    Object* Clone() const override;
    // The link names, "name", "roadset", "skinNumber" and "ModelNum" (negative values are
    // ignored), "org" and "AsCliff". A node that is not a cliff lies at y 0; a cliff node with a
    // y of almost 0 takes the terrain height under it less half the height of its straight
    // model, which needs its road set (through the manager): without it the y stays, logged.
    // Always true.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // "class", "name", "roadset", "skinNumber", the links that are set, "org", "ModelNum" and
    // "AsCliff" when it is set. Always true.
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    tkx::Class* GetClass() const override { return &s_class; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    const CVector& GetOrg() const { return m_org; }
    // The tyre-track texture of the node's road set; -1 without one.
    int GetWheelTraceIndex() const;

    // The curve from this node (t 0) to its next node (t 1), pushed sideways by offset (to the
    // right for a positive one) and widened by five percent.
    CVector GetSplinePoint(float t, float offset) const;
    // The control points of the curve: before the node, at the next node and after it.
    CVector GetPrevPoint() const;
    CVector GetNextPoint() const;
    CVector GetNextNextPoint() const;

    // The first link slot that holds the node; -1 when none does.
    int SlotOf(const RoadNode* node) const;

    CVector m_org{0.0f, 0.0f, 0.0f};
    int32_t m_roadSetIndex = -1;
    CStr m_roadSetName;
    int32_t m_pieceKind = 0;
    int32_t m_modelNum = 0;
    int32_t m_skinNumber = 0;
    bool m_asCliff = false;
    float m_leftOffset = 0.0f;
    float m_rightOffset = 0.0f;
    float m_maxHeight = -1000.0f;
    CVector m_boundsMin{0.0f, 0.0f, 0.0f};
    CVector m_boundsMax{0.0f, 0.0f, 0.0f};
    CStr m_linkNames[kLinkCount];
    RoadNode* m_links[kLinkCount] = {};
    RoadNode* m_twin = nullptr;
    RoadManager* m_manager = nullptr;
    // Three floats per vertex of the built piece: the collision mesh's own vertex array.
    const float* m_positions = nullptr;
    tkx::VbPoolField m_vbField{0, 0, 0, tkx::VertexType(0), -1};
    tkx::IbPoolField m_ibField{0, 0, 0, -1};
    GeomObjectRoad* m_geom = nullptr;
    bool m_drawn = false;
    bool m_mirrored = false;
    CVector m_sphereCenter{0.0f, 0.0f, 0.0f};
    float m_sphereRadius = 0.0f;
    int32_t m_visibleFrame = -1;

private:
    // The curve's questions carry their depth: a network whose links loop back into each other
    // ends at the node's own position instead of recursing without end.
    CVector SplinePoint(float t, float offset, int depth) const;
    CVector PrevPoint(int depth) const;
    CVector NextPoint(int depth) const;
    CVector NextNextPoint(int depth) const;
    // Where this node's piece meets the node asking, seen from it; false when they are not
    // linked that way.
    bool AttachPointFwd(const RoadNode* asking, CVector& out, int depth) const;
    bool AttachPointBack(const RoadNode* asking, CVector& out, int depth) const;
    bool SideAttachPoint(const RoadNode* asking, CVector& out, int depth) const;
    void PlaceCliffOnTerrain();
};
