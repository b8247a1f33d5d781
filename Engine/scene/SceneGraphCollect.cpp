// The per-view collection of visible nodes: the visible cells are walked ring by ring outward
// from the camera, and the subtrees linked in them are tested against the view frustum and
// sorted into per-class lists and the transparent list, without allocating. Also the opacity
// a model is drawn with and the transparency policy.
#include "Engine/scene/SceneGraph.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/ISceneFrustum.h"
#include "Engine/scene/NodeClassSlots.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/TransparencyPolicy.h"
#include "Engine/scene/servers/DataServer.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Parameter ids read here: a parent's audible range, a node's "collect the subtree anyway"
// word, and the server item's "drawn transparent when near" flag.
constexpr int kAudibleRangeParam = 4354;
constexpr int kCollectChildrenParam = 4355;
constexpr int kItemTransparentParam = 2;
// Stands in when IntParam yields 0, which covers a sound with no parent, a parent without the
// parameter and a stored range of 0 alike.
constexpr float kDefaultAudibleRange = 750.0f;
// Half the diagonal of a cell.
constexpr float kCellHalfDiagonal = 128.0f * 0.707f;
// The fade covers the last 1500 ms before a node's time of death: with 750 ms left GetNodeAlpha
// gets a fade of 0.5.
constexpr int kFadeMilliseconds = 1500;

// Compares the name of the node's exact class, so a class derived from it does not match.
bool IsSoundSource(const SgNode* node)
{
    return std::strcmp(node->GetClass()->m_name, "SgSoundSourceNode") == 0;
}

// A null node, a failed read and a stored 0 all come back as 0, so callers can use 0 only as "not
// set".
int32_t IntParam(SgNode* node, int id)
{
    int32_t value = 0;
    return node && node->GetParam(id, &value) ? value : 0;
}

}  // namespace

// With reset the rings are rebuilt and the cell visibility is cleared, but nothing is collected
// and the counts of the last collection stay. Without it the lists are emptied first, so a null
// frustum leaves them empty rather than stale.
void SceneGraph::UpdateVisibilityGrid(bool reset, ISceneFrustum* frustum, bool nearTest)
{
    tkx::IDevice* device = SceneDevice();
    if (!device)
        return;
    // Kept for the whole collection: the near test of the cells and the distance test in
    // IsTransparentCandidate must measure from the same point.
    m_eye = *device->GetEyePosition();
    if (reset) {
        BuildDistanceRings();
        std::fill(m_visibility.begin(), m_visibility.end(), 0);
        return;
    }
    // The counts alone say how much of each list is valid. Pointers from the previous collection
    // remain in the arrays behind them and must not be read.
    std::fill(std::begin(m_classCounts), std::end(m_classCounts), 0);
    m_transparentCount = 0;
    if (frustum)
        CollectVisibleNodes(*frustum, nearTest);
}

void SceneGraph::CollectVisibleNodes(ISceneFrustum& frustum, bool nearTest)
{
    // Read once, so that the cell test below and the node test in IsTransparentCandidate work with
    // one radius even if the policy would answer differently later.
    m_policyRadius = m_transparencyPolicy->GetRadius();
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
    m_collectionFrame = frame;
    // A divider of 0 gives 4 rings, 0.5 gives 8 and 1 gives 12. Fractions are cut off, so 0.3
    // gives 6.4 and then 6, and the clamp holds other settings within 4 to 12.
    const int maxRing = tkx::TruncateToInt(CVAR(lsViewDistanceDivider).GetF() * 8.0f + 4.0f);
    StartRingWalk(std::clamp(maxRing, 4, 12));
    // The centre-to-corner distance of a cell, about 90.5, is added so that a cell with only a
    // corner inside the policy radius still counts as near. A policy radius of 60 accepts cell
    // centres up to about 150.5 away.
    const float nearRadius = kCellHalfDiagonal + m_policyRadius;
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    while (NextRingCell(&x, &z, &visible, &ring)) {
        if (!visible)
            continue;
        // The centre of the cell in world units: x = 3 gives 3.5 * 128 = 448. Height plays no part
        // in this test.
        const float dx = (float(x) + 0.5f) * 128.0f - m_eye.x;
        const float dz = (float(z) + 0.5f) * 128.0f - m_eye.z;
        // Compared as squares to spare the root. Without nearTest the flag is false for each cell,
        // and nodes of transparency mode 1 are then drawn as opaque ones.
        m_cellIsNear = nearTest && nearRadius * nearRadius > dx * dx + dz * dz;
        GridCell& cell = GetCell(x, z);
        cell.visited = true;
        for (GridCell::NodeList& list : cell.classNodes)
            for (SgNode* node : list)
                CollectSubtree(node, frustum, frame);
    }
    // The collected mark only prevents duplicates within one collection. A mark left set would
    // make CollectSubtree skip the node in the next one, so it is taken off through the two kinds
    // of list that hold the marked nodes.
    for (int slot = 0; slot < scenegrid::kNodeClassSlots; ++slot)
        for (int i = 0; i < m_classCounts[slot]; ++i)
            m_classNodes[size_t(slot) * kMaxCollectedPerClass + size_t(i)]->SetCollected(false);
    for (int i = 0; i < m_transparentCount; ++i)
        m_transparentNodes[size_t(i)]->SetCollected(false);
}

// A top node that is not collected takes its whole subtree with it unless its parameter asks for
// the children anyway. Further down the result of CollectNode is ignored, so a hidden descendant
// does not hide its own children.
void SceneGraph::CollectSubtree(SgNode* node, ISceneFrustum& frustum, int frame)
{
    // A node covering several cells is met once per cell.
    if (node->IsCollected())
        return;
    if (!CollectNode(node, frustum, frame) && IntParam(node, kCollectChildrenParam) == 0)
        return;
    // Pre-order in child order over the reused stack: children pushed last to first.
    m_walk.clear();
    // The last child goes in first, which leaves the first child on top of the stack to be taken
    // next. A child that is not a scene node is dropped together with all that hangs below it.
    const auto pushChildren = [this](Object* parent) {
        for (Object* child = parent->GetLastChild(); child; child = child->GetPrevSibling())
            if (SgNode* below = AsSceneNode(child))
                m_walk.push_back(below);
    };
    pushChildren(node);
    while (!m_walk.empty()) {
        SgNode* below = m_walk.back();
        m_walk.pop_back();
        CollectNode(below, frustum, frame);
        pushChildren(below);
    }
}

// Returns true only if the node went into a list. For a top node, false also decides whether
// CollectSubtree goes on to its children, so a full class list can cut off a subtree.
bool SceneGraph::CollectNode(SgNode* node, ISceneFrustum& frustum, int frame)
{
    const int slot = NodeClassSlot(node);
    // AddToClass writes without a check of its own and relies on this one. It comes before the
    // transparency test too, so a full class also turns away transparent candidates.
    if (slot < 0 || m_classCounts[slot] >= kMaxCollectedPerClass)
        return false;
    if (IsSoundSource(node)) {
        // Sounds are chosen by distance and not by the frustum, so one behind the camera is still
        // collected. The range belongs to the parent, and squares are compared: the default 750
        // admits squared distances up to 562500.
        float range = float(IntParam(node->GetParentNode(), kAudibleRangeParam));
        if (range == 0.0f)
            range = kDefaultAudibleRange;
        tkx::IDevice* device = SceneDevice();
        const CVector offset = node->GetRenderWorldPosition() - *device->GetCameraPosition();
        if (offset.Dot(offset) > range * range)
            return false;
        AddToClass(node, slot, frame);
        return true;
    }
    const CVector& centre = node->GetRenderWorldCenter();
    const float radius = node->GetRadius();
    // The doubled sphere contains the plain one, so failing here settles both tests. A node that
    // passes only this one gets the near frame but is not collected, which tells "just outside the
    // view" from "far away".
    if (!frustum.IsSphereVisible(centre, 2.0f * radius))
        return false;
    node->SetNearFrame(frame);
    if (!frustum.IsSphereVisible(centre, radius))
        return false;
    // Past the transparent list's room a candidate is drawn like the others of its class.
    if (m_transparentCount < kMaxTransparentNodes && IsTransparentCandidate(node)) {
        // Such a node goes into the transparent list instead of its class list, so the class
        // passes do not draw it a second time. It still gets the visible frame, which
        // RenderHighlighted tests.
        node->SetCollected(true);
        node->SetTransparentFrame(frame);
        node->SetVisibleFrame(frame);
        m_transparentNodes[size_t(m_transparentCount++)] = node;
        m_collected.push_back(node);
        return true;
    }
    AddToClass(node, slot, frame);
    return true;
}

// The caller must have made sure that the class has room. All classes share one array in blocks of
// kMaxCollectedPerClass, so one entry too many would land in the block of the next class.
void SceneGraph::AddToClass(SgNode* node, int classSlot, int frame)
{
    node->SetCollected(true);
    m_classNodes[size_t(classSlot) * kMaxCollectedPerClass + size_t(m_classCounts[classSlot]++)] = node;
    node->SetVisibleFrame(frame);
    m_collected.push_back(node);
}

bool SceneGraph::IsTransparentCandidate(SgNode* node)
{
    const int mode = node->GetTransparencyMode();
    DataServer* models = SceneModelsServer();
    // Only nodes of the models server qualify, because the transparent list is later handed as a
    // whole to that server's RenderTransparent.
    if (mode == 0 || !models || node->GetServer() != static_cast<INodeServer*>(models))
        return false;
    switch (mode) {
    case 1: {
        if (!m_cellIsNear)
            return false;
        const float distance = (m_eye - node->GetRenderWorldCenter()).Length();
        // Lets only distances below the radius through, so the ratio passed on stays below 1. A
        // policy radius of 0 returns here as well, before the division.
        if (distance * distance >= m_policyRadius * m_policyRadius)
            return false;
        return m_transparencyPolicy->ComputeTransparency(node, distance / m_policyRadius);
    }
    case 2:
        return m_transparencyPolicy->CheckNode(node);
    case 3:
        return true;
    default:
        return false;
    }
}

float SceneGraph::GetNodeAlpha(SgNode* node)
{
    // The alpha test keeps fragments from alphaTestWorld / 256 on; a fade stops at about that.
    const int divisor = std::max(CVAR(alphaTestWorld).GetI() + 1, 1);
    // Integer division on purpose of the alpha test's steps: alphaTestWorld 15 gives 256 / 16 = 16
    // and a least alpha of 0.0625. The two lower limits of 1 keep both divisors above zero, for a
    // setting of -1 as for one above 255.
    const float minAlpha = 1.0f / float(std::max(256 / divisor, 1));
    const int now = static_cast<int>(tkx::g_Kernel->GetTimer()->GetCurrentTime());
    float fade = 1.0f;
    // Zero or less means that no death is scheduled. Once the time has passed, the difference is
    // held at 0 and the node is fully faded.
    const int death = node->GetTimeOfDeath();
    if (death > 0 && death - now < kFadeMilliseconds)
        fade = float(std::max(death - now, 0)) / float(kFadeMilliseconds);
    // Values below 20 are a scale on which 19.5 is opaque, so 10 gives about 0.51. Larger values
    // stay as they are and lose to fade, which is at most 1, in the minimum below.
    float alpha = node->GetFadeValue();
    if (alpha < 20.0f)
        alpha /= 19.5f;
    int32_t transparentItem = 0;
    node->GetServerItemParam(kItemTransparentParam, &transparentItem);
    if (transparentItem == 0)
        return std::min(fade, alpha);
    tkx::IDevice* device = SceneDevice();
    // Without a device the eye is put at the node's centre, which makes the distance negative and
    // leads to the least alpha.
    const CVector eye = device ? *device->GetEyePosition() : node->GetRenderWorldCenter();
    // Measured from the bounding sphere and shifted by 64: the node begins to thin out 128 units
    // from its sphere and reaches the least alpha at 64.
    const float distance = (eye - node->GetRenderWorldCenter()).Length() - 64.0f - node->GetRadius();
    if (distance > 64.0f)
        return std::min(fade, alpha);
    // The square keeps the node faint for longer when near. At distance 32 with fade 1 and a least
    // alpha of 0.0625 the result is 0.9375 * 0.25 + 0.0625, about 0.30.
    const float ratio = distance / 64.0f;
    const float near = distance < 0.0f ? minAlpha : (fade - minAlpha) * ratio * ratio + minAlpha;
    // The minimum lets a dying node fade to 0 even at close range, where the least alpha would
    // otherwise hold it visible.
    return std::min(fade, near);
}

// Takes ownership: the policy must come from new, and the former one is deleted here. Null is
// refused because CollectVisibleNodes uses the policy without a check.
void SceneGraph::SetTransparencyPolicy(TransparencyPolicy* policy)
{
    if (!policy)
        return;
    delete m_transparencyPolicy;
    m_transparencyPolicy = policy;
}
