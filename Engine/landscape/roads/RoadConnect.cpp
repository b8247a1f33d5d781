// Connecting the road nodes into a network and the order in which their pieces are built.
#include "Engine/landscape/roads/RoadManager.h"
#include "Engine/landscape/roads/RoadNode.h"
#include "Engine/skelModel/AnimatedModel.h"

namespace roadconnect {
namespace {

constexpr float kTwinDistanceSq = 1.0f;

tkx::Vector<RoadNode*> Children(const RoadNode* root)
{
    tkx::Vector<RoadNode*> nodes;
    for (Object* child = root ? root->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        nodes.push_back(static_cast<RoadNode*>(child));
    return nodes;
}

// A T-junction is mirrored when its previous node lies on the other side of the line from its
// left branch to its right branch.
bool JunctionMirrored(const RoadNode& node)
{
    const RoadNode* fwdX = node.m_links[RoadNode::kFwdX];
    const RoadNode* backX = node.m_links[RoadNode::kBackX];
    const RoadNode* back = node.m_links[RoadNode::kBackZ] ? node.m_links[RoadNode::kBackZ] : &node;
    if (!fwdX || !backX)
        return false;
    const CVector& f = fwdX->m_org;
    const CVector& b = backX->m_org;
    const CVector& r = back->m_org;
    return (b.z - f.z) * (r.x - f.x) - (r.z - f.z) * (b.x - f.x) < 0.0f;
}

}  // namespace
}  // namespace roadconnect

void RoadManager::FindTwins()
{
    const tkx::Vector<RoadNode*> nodes = roadconnect::Children(m_roadRoot);
    for (RoadNode* node : nodes)
        node->m_twin = nullptr;
    for (RoadNode* a : nodes)
        for (RoadNode* b : nodes)
            if (a != b && (a->m_org - b->m_org).LengthSq() < roadconnect::kTwinDistanceSq) {
                b->m_twin = a;
                a->m_twin = b;
            }
}

void RoadManager::ConnectNodes()
{
    FindTwins();
    for (RoadNode* node : roadconnect::Children(m_roadRoot))
        ConnectNode(*node);
}

void RoadManager::ConnectNode(RoadNode& node)
{
    node.m_manager = this;
    int links = 0;
    for (int slot = 0; slot < RoadNode::kLinkCount; ++slot) {
        node.m_links[slot] = nullptr;
        if (!node.m_linkNames[slot].IsEmpty())
            node.m_links[slot] = static_cast<RoadNode*>(m_roadRoot->FindChild(node.m_linkNames[slot].c_str()));
        links += node.m_links[slot] ? 1 : 0;
    }
    RoadNode* next = node.m_links[RoadNode::kFwdZ];
    // The next node is the last of its chain: this piece ends the road.
    if (next && next->m_linkNames[RoadNode::kFwdZ].IsEmpty())
        --links;
    node.m_mirrored = false;
    switch (links) {
    case 0:
        node.m_pieceKind = kRoadEnd;
        break;
    case 1:
        // The piece before the last node carries the end cap, reversed along its length.
        node.m_pieceKind = kRoadEnd;
        node.m_mirrored = next && node.m_links[RoadNode::kBackZ];
        break;
    case 2:
        node.m_pieceKind = kRoadStraight;
        break;
    case 3:
        node.m_pieceKind = kRoadJunction;
        node.m_mirrored = roadconnect::JunctionMirrored(node);
        break;
    default:
        node.m_pieceKind = kRoadCrossing;
        break;
    }
    // Where two chains meet the piece is always straight.
    if (node.m_twin || (next && next->m_twin)) {
        node.m_pieceKind = kRoadStraight;
        node.m_mirrored = false;
    }
    const RoadKindModels* kind = GetKindModels(node);
    if (kind && !kind->m_models.empty()) {
        node.m_modelNum = std::min(node.m_modelNum, int(kind->m_models.size()) - 1);
        const int skins = int(kind->m_models[size_t(node.m_modelNum)]->m_Skins.size());
        node.m_skinNumber = std::min(node.m_skinNumber, skins);
    }
    if (kind) {
        node.m_leftOffset = kind->MinX();
        node.m_rightOffset = kind->MaxX();
    }
}

void RoadManager::BuildInKindOrder(const tkx::Vector<RoadNode*>& nodes)
{
    const auto buildKinds = [&](int first, int second) {
        for (RoadNode* node : nodes)
            if (node->m_pieceKind == first || node->m_pieceKind == second)
                BuildNodeGeometry(*node);
    };
    buildKinds(kRoadCrossing, kRoadJunction);
    buildKinds(kRoadEnd, kRoadEnd);
    buildKinds(kRoadStraight, kRoadStraight);
}

void RoadManager::BuildAll()
{
    ConnectNodes();
    BuildInKindOrder(roadconnect::Children(m_roadRoot));
    BuildCoveredCells();
}

void RoadManager::RebuildNodes(tkx::Vector<RoadNode*> nodes, bool reconnect)
{
    if (reconnect)
        ConnectNodes();
    for (RoadNode* node : nodes) {
        UnlinkNodeFromCells(*node);
        FreeNodeGeom(*node);
    }
    BuildInKindOrder(nodes);
    BuildCoveredCells();
}
