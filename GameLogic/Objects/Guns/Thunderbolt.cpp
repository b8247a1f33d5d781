// Thunderbolt: its record, the branching tree, the frame's drawing and damage, the debug lines.
#include "GameLogic/Objects/Guns/Thunderbolt.h"

#include "Core/Assert.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Guns/ThunderboltPrototypeInfo.h"

#include <algorithm>
#include <cmath>

namespace ai {

tkx::Class Thunderbolt::s_class = {"Thunderbolt", sizeof(Thunderbolt), &CannotCreateDirectly, &Obj::StaticClass};

namespace {

// A mean offset longer than this many pieces branches.
constexpr float kBranchPieces = 10.0f;

// Positive on the side the normal points to. AppendBolts uses just the sign.
float SignedDistance(const CVector& normal, const CVector& point, const CVector& onPlane)
{
    return normal.Dot(point) - normal.Dot(onPlane);
}

}  // namespace

bool ThunderboltPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_flyTime, node, "FlyTime");
    ReadFloatAttribute(m_damage, node, "Damage");
    ReadFloatAttribute(m_averageSegmentLength, node, "AverageSegmentLength");
    // ThunderboltBolt divides a distance by this length to count its pieces, hence the lower
    // bound.
    m_averageSegmentLength = std::max(m_averageSegmentLength, kShortestSegment);
    tkx::cmn::ReadXmlString(m_effect, node, "Effect");
    return true;
}

Obj* ThunderboltPrototypeInfo::CreateObject() const
{
    return new Thunderbolt(this);
}

// The prototype must not be null, since its FlyTime is read here. The life counts up toward that
// time, and Update removes the object once it is reached.
Thunderbolt::Thunderbolt(const ThunderboltPrototypeInfo* prototype)
    : Obj(prototype), m_life(0.0f, 0.0f, prototype->GetFlyTime(), 1.0f)
{
}

Obj* Thunderbolt::CloneObject()
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const ThunderboltPrototypeInfo* Thunderbolt::GetThunderboltPrototype() const
{
    return static_cast<const ThunderboltPrototypeInfo*>(GetPrototypeInfo());
}

// Does not rebuild the tree. Bolts hold copies of their end nodes, so the source has to be set
// before the targets, or RebuildBolts called afterwards.
void Thunderbolt::SetSource(ObjId id, bool useFirePoint)
{
    m_start.objectId = id;
    m_start.useFirePoint = useFirePoint;
}

// An id listed twice gets two nodes and takes the damage twice a frame.
void Thunderbolt::SetTargets(const tkx::Vector<ObjId>& ids)
{
    m_targets.clear();
    for (const ObjId id : ids) {
        ThunderboltNode node;
        node.objectId = id;
        m_targets.push_back(node);
    }
    RebuildBolts();
}

// These nodes get a fixed position and no object to follow.
void Thunderbolt::SetTargetPoints(const tkx::Vector<CVector>& points)
{
    m_targets.clear();
    for (const CVector& point : points) {
        ThunderboltNode node;
        node.position = point;
        m_targets.push_back(node);
    }
    RebuildBolts();
}

void Thunderbolt::RebuildBolts()
{
    m_bolts = BuildBolts(m_start, m_targets);
}

// The nodes are not const because asking one for its position also updates the position stored in
// it.
tkx::Vector<ThunderboltBolt> Thunderbolt::BuildBolts(ThunderboltNode& start, tkx::Vector<ThunderboltNode>& targets) const
{
    tkx::Vector<ThunderboltBolt> bolts;
    AppendBolts(start, targets, bolts);
    return bolts;
}

// The recursion ends: a split either shares the targets out between two smaller groups or leaves
// them all on one side, and then their mean offset from the branch point is half the previous one,
// until it is short enough for direct bolts.
void Thunderbolt::AppendBolts(ThunderboltNode& start, tkx::Vector<ThunderboltNode>& targets,
                              tkx::Vector<ThunderboltBolt>& bolts) const
{
    const float segment = GetThunderboltPrototype()->GetAverageSegmentLength();
    if (targets.size() == 1) {
        bolts.emplace_back(start, targets.front(), segment);
        return;
    }
    // One side of a split can be empty and adds no bolt.
    if (targets.empty())
        return;
    const CVector origin = start.GetPosition();
    CVector mean(0.0f, 0.0f, 0.0f);
    for (ThunderboltNode& target : targets)
        mean += target.GetPosition() - origin;
    mean = mean * (1.0f / float(targets.size()));
    // Written as a negation so that a NaN length ends in direct bolts instead of recursing.
    if (!(mean.Length() > kBranchPieces * segment)) {
        for (const ThunderboltNode& target : targets)
            bolts.emplace_back(start, target, segment);
        return;
    }
    ThunderboltNode branch;
    branch.position = origin + mean * 0.5f;
    branch.isBranchPoint = true;
    branch.children = targets;
    // The start must come last: ThunderboltNode::GetPosition takes the last child as the parent
    // and the others as targets.
    branch.children.push_back(start);
    // A horizontal normal across the mean offset. The small addend prevents a division by zero for
    // a vertical offset; the normal is then zero and every target falls into the second group.
    const CVector normal = CVector(-mean.z, 0.0f, mean.x) *
                           (1.0f / std::sqrt(mean.z * mean.z + mean.x * mean.x + 1.1920929e-7f));
    tkx::Vector<ThunderboltNode> first, second;
    for (ThunderboltNode& target : targets)
        (SignedDistance(normal, target.GetPosition(), branch.position) > 0.0f ? first : second).push_back(target);
    // With pieces of 1 m, the start at the origin and targets at (-5, 0, 30) and (5, 0, 30), the
    // mean is (0, 0, 30), the branch lies at (0, 0, 15) and the normal is (-1, 0, 0). The first
    // target has distance 5 and goes into the first group, the other -5 and into the second: three
    // bolts in all.
    bolts.emplace_back(start, branch, segment);
    AppendBolts(branch, first, bolts);
    AppendBolts(branch, second, bolts);
}

void Thunderbolt::Update(float dt, int updateKind)
{
    Obj::Update(dt, updateKind);
    const ThunderboltPrototypeInfo* prototype = GetThunderboltPrototype();
    m_life.Advance(dt);
    if (m_life.GetValue() >= m_life.GetMax())
        Remove();
    // One buffer serves all bolts, as each refills it from the start.
    for (ThunderboltBolt& bolt : m_bolts)
        bolt.UpdateEffect(prototype->GetEffect(), m_points);
    // A bolt without a lifetime deals its whole damage in its one frame.
    const float flyTime = prototype->GetFlyTime();
    // 50 damage over a FlyTime of 0.5 s makes 2 for a frame of 0.02 s.
    const float amount = flyTime > 0.0f ? prototype->GetDamage() / flyTime * dt : prototype->GetDamage();
    // Damage goes by the target list and not by the bolts, so a target is hurt even if no bolt
    // touches one of its parts.
    for (const ThunderboltNode& node : m_targets) {
        Obj* target = theObjects ? theObjects->GetEntityByObjId(node.objectId) : nullptr;
        if (target && target->IsAlive())
            target->TakeDamage(MakeDamage(*target, amount));
    }
}

void Thunderbolt::DrawDebugGeoms(IDebugPrimitives&) const
{
    DrawDebug();
}

void Thunderbolt::DrawDebug() const
{
    for (ThunderboltBolt& bolt : m_bolts) {
        bolt.MakePoints(m_points);
        // Starts at 1 to join each point to the one before it; a bolt of a single point draws no
        // line.
        for (size_t i = 1; i < m_points.size(); ++i)
            AddDebugLine(m_points[i - 1], m_points[i], kDebugColour);
    }
}

}  // namespace ai
