// ThunderboltNode and ThunderboltBolt: the ends that follow their objects and the jittered strokes.
#include "GameLogic/Objects/Guns/ThunderboltBolt.h"

#include "Core/Random.h"
#include "Core/math/CMatrix.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "GameLogic/DataForRenderCollector.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjPlacement.h"
#include "GameLogic/Objects/Guns/ThunderboltLauncher.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "platform/Truncate.h"

#include <utility>

namespace ai {

namespace {

// The highest draw Jitter reckons with: 0 maps to -1 and 32767 to 1.
constexpr float kRandMax = 32767.0f;

// A draw in [-1, 1].
float Jitter()
{
    return 2.0f * float(tkx::Rand()) / kRandMax - 1.0f;
}

}  // namespace

// Refreshes the stored position and returns a reference to it. When the object is gone the stored
// value is left alone, which is how an end stays at its last place. A later call can change what
// the reference shows, so callers that need the old value copy it.
const CVector& ThunderboltNode::GetPosition()
{
    if (isBranchPoint && !children.empty()) {
        // The same rule by which Thunderbolt::AppendBolts placed the branch: from the parent,
        // halfway along the mean offset of the targets. Repeating it lets the branch point drift
        // with both ends.
        const CVector parent = children.back().GetPosition();
        CVector mean(0.0f, 0.0f, 0.0f);
        const size_t count = children.size() - 1;
        for (size_t i = 0; i < count; ++i)
            mean += children[i].GetPosition() - parent;
        // Without targets the mean stays zero and the branch sits on its parent.
        if (count > 0)
            mean = mean * (1.0f / float(count));
        position = parent + mean * 0.5f;
        return position;
    }
    const Obj* obj = theObjects && objectId != INVALID_ID ? theObjects->GetEntityByObjId(objectId) : nullptr;
    if (!obj)
        return position;
    if (useFirePoint && obj->IsKindOf(ThunderboltLauncher::StaticClass())) {
        const CMatrix muzzle = static_cast<const ThunderboltLauncher*>(obj)->GetFireMatrix(0);
        // The fourth row of the matrix holds its translation.
        position = CVector(muzzle.m41, muzzle.m42, muzzle.m43);
    } else {
        GetObjPosition(position, obj);
    }
    return position;
}

// The count is cut down, not rounded, and stays fixed for the bolt's life: 9.7 m at 2 m a piece
// make 4 pieces. When the ends move apart later, the pieces stretch. A distance below one piece
// gives 0.
ThunderboltBolt::ThunderboltBolt(const ThunderboltNode& from, const ThunderboltNode& to, float averageSegmentLength)
    : m_from(from), m_to(to)
{
    const float distance = (m_to.GetPosition() - m_from.GetPosition()).Length();
    m_pieces = platform::TruncateToInt(distance / averageSegmentLength);
}

ThunderboltBolt::~ThunderboltBolt()
{
    if (SceneGraph* graph = m_effect ? GetSceneGraph() : nullptr)
        graph->RemoveNode(&m_effect);
}

// The other bolt's effect becomes null, since its destructor would otherwise remove the node that
// this bolt now owns.
ThunderboltBolt::ThunderboltBolt(ThunderboltBolt&& other) noexcept
    : m_from(std::move(other.m_from)),
      m_to(std::move(other.m_to)),
      m_pieces(other.m_pieces),
      m_effectStarted(other.m_effectStarted),
      m_effect(std::exchange(other.m_effect, nullptr))
{
}

// The ends stay exact and the points between are shifted on each axis by up to a piece's length. A
// 10 m bolt of 5 pieces gives 6 points, 4 of them jittered; one of 0 pieces gives just its end.
void ThunderboltBolt::MakePoints(tkx::Vector<CVector>& points)
{
    points.clear();
    const CVector a = m_from.GetPosition();
    const CVector b = m_to.GetPosition();
    if (m_pieces > 0) {
        const CVector step = (b - a) * (1.0f / float(m_pieces));
        const float spread = step.Length();
        points.push_back(a);
        for (int i = 1; i < m_pieces; ++i) {
            CVector point = a + step * float(i);
            point.y += Jitter() * spread;
            point.x += Jitter() * spread;
            point.z += Jitter() * spread;
            points.push_back(point);
        }
    }
    points.push_back(b);
}

void ThunderboltBolt::UpdateEffect(const CStr& effectName, tkx::Vector<CVector>& points)
{
    // Done even without an effect, as it also moves both ends after their objects.
    MakePoints(points);
    DataForRenderCollector* collector = g_GameLogic ? g_GameLogic->GetRenderCollector() : nullptr;
    if (m_effect) {
        if (collector)
            collector->AddNodeParamRequest(DataForRenderCollector::kMoveParticles, m_effect, points);
        return;
    }
    // Creation is tried once: if it yields no node, m_effectStarted keeps later frames from trying
    // again.
    if (effectName.IsEmpty() || m_effectStarted)
        return;
    m_effect = CreateOrientedEffect(effectName, m_from.GetPosition(), Quaternion(0.0f, 0.0f, 0.0f, 1.0f), false, 1.0f);
    m_effectStarted = true;
    if (m_effect && collector)
        collector->AddNodeParamRequest(DataForRenderCollector::kAddParticles, m_effect, points);
}

}  // namespace ai
