/*
 * Loads and saves a single road node and evaluates the curve that its road piece follows. Reading
 * fills the names, numbers and position; the link pointers and the twin, which the curve depends
 * on, are filled in later by the manager. To find a control point, a node asks its neighbour where
 * the two meet, and the neighbour answers with its own position or with a point on its border,
 * which can in turn require the neighbour's curve. A depth count passed through these calls ends
 * the recursion when links form a loop.
 */
#include "Engine/landscape/roads/RoadNode.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/math/CatmullRom.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/landscape/roads/RoadManager.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// The road map's "class" attribute is matched against this name, and the creation function is what
// lets the manager make nodes from it.
tkx::Class RoadNode::s_class = {"RoadNode", sizeof(RoadNode), tkx::CreateInstanceOf<RoadNode>, &Object::StaticClass};

namespace roadnode {
namespace {

// Distance in t between the two curve samples whose difference gives the direction.
constexpr float kTangentStep = 0.01f;
// Keeps the division finite when both samples coincide. The factor is then about 2896, but it
// multiplies a zero vector, so the point simply stays on the curve.
constexpr float kTangentEpsilon = 1.1920929e-7f;
// Applied to the sideways offset only: an offset of 4 moves the point by 4.2.
constexpr float kWidening = 1.05f;
constexpr float kCliffOnTerrain = 0.1f;
// Far beyond what a junction's branches ask of each other.
constexpr int kMaxCurveDepth = 8;

}  // namespace
}  // namespace roadnode

RoadNode::~RoadNode()
{
    // The application or its device may be gone already, in which case nothing is released. A
    // negative handle marks a field that was not allocated.
    tkx::IDevice* device = tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
    if (device && m_vbField.handle >= 0)
        device->ReleaseVbPoolField(m_vbField);
    if (device && m_ibField.handle >= 0)
        device->ReleaseIbPoolField(m_ibField);
}

Object* RoadNode::Clone() const
{
    tkx::Assert(false, "!\"this class must not be copied\"");
    return nullptr;
}

bool RoadNode::ReadFromXmlNode(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    // Only names are stored here; m_links stays empty until the nodes are connected.
    for (int slot = 0; slot < kLinkCount; ++slot)
        ReadXmlString(m_linkNames[slot], node, kLinkAttributes[slot]);
    CStr name;
    if (ReadXmlString(name, node, "name"))
        SetName(name);
    ReadXmlString(m_roadSetName, node, "roadset");
    // Shared by both numbers, so each use depends on its own read having succeeded; otherwise the
    // skin number could end up as the model number.
    int value = 0;
    if (ReadXmlInt(value, node, "skinNumber") && value >= 0)
        m_skinNumber = value;
    ReadXmlVector(m_org, node, "org");
    ReadXmlBool(m_asCliff, node, "AsCliff");
    if (ReadXmlInt(value, node, "ModelNum") && value >= 0)
        m_modelNum = value;
    // Comes last because placing a cliff uses the position, road set name and model number read
    // above. A cliff with y 0.05 is placed on the terrain, one with y 12 keeps its height.
    if (!m_asCliff)
        m_org.y = 0.0f;
    else if (std::fabs(m_org.y) < roadnode::kCliffOnTerrain)
        PlaceCliffOnTerrain();
    return true;
}

void RoadNode::PlaceCliffOnTerrain()
{
    // Looked up by name because the manager fills m_roadSetIndex only after the node has been
    // read.
    const int set = m_manager ? m_manager->GetRoadSetIndex(m_roadSetName) : -1;
    const RoadSet* roadSet = m_manager ? m_manager->GetRoadSet(set) : nullptr;
    // The piece kind isn't known until the nodes are connected, so the straight model stands for
    // the height.
    const RoadKindModels* straight = roadSet ? &roadSet->m_kinds[kRoadStraight] : nullptr;
    if (!straight || m_modelNum >= int(straight->m_models.size())) {
        tkx::LogLine(tkx::LOG_INFO, CStr("RoadNode: cliff node ") + GetName() +
                                        " has no straight model of its road set; its height is kept");
        return;
    }
    const tkx::AnimatedModel& model = *straight->m_models[size_t(m_modelNum)];
    const float height = model.m_BoundsMax.y - model.m_BoundsMin.y;
    // With terrain at 20 and a model 6 high, y becomes 20 - 3 = 17.
    m_org.y = m_manager->GetWorld().GetLandscape().GetHeight(m_org.x, m_org.z) - 0.5f * height;
}

bool RoadNode::WriteToXmlNode(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node)
{
    node->SetAttribute("class", GetClassName());
    node->SetAttribute("name", GetName().c_str());
    // With a manager the index decides which name is saved, not m_roadSetName.
    const CStr set = m_manager ? m_manager->GetRoadSetName(m_roadSetIndex) : m_roadSetName;
    node->SetAttribute("roadset", set.c_str());
    char text[96];
    std::snprintf(text, sizeof text, "%u", unsigned(m_skinNumber));
    node->SetAttribute("skinNumber", text);
    for (int slot = 0; slot < kLinkCount; ++slot)
        if (!m_linkNames[slot].IsEmpty())
            node->SetAttribute(kLinkAttributes[slot], m_linkNames[slot].c_str());
    // Positions are rounded to three decimals, so 1.23456 is saved as 1.235.
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f", double(m_org.x), double(m_org.y), double(m_org.z));
    node->SetAttribute("org", text);
    std::snprintf(text, sizeof text, "%u", unsigned(m_modelNum));
    node->SetAttribute("ModelNum", text);
    if (m_asCliff)
        node->SetAttribute("AsCliff", "1");
    return true;
}

int RoadNode::GetWheelTraceIndex() const
{
    const RoadSet* set = m_manager ? m_manager->GetRoadSet(m_roadSetIndex) : nullptr;
    return set ? set->m_wheelTraceIndex : -1;
}

// Compares pointers, so a null argument matches the first empty slot instead of giving -1.
int RoadNode::SlotOf(const RoadNode* node) const
{
    for (int slot = 0; slot < kLinkCount; ++slot)
        if (m_links[slot] == node)
            return slot;
    return -1;
}

// The public curve functions start the depth count at 0; calls from node to node must use the
// private versions, or the count would start over.
CVector RoadNode::GetSplinePoint(float t, float offset) const
{
    return SplinePoint(t, offset, 0);
}

CVector RoadNode::GetPrevPoint() const
{
    return PrevPoint(0);
}

CVector RoadNode::GetNextPoint() const
{
    return NextPoint(0);
}

CVector RoadNode::GetNextNextPoint() const
{
    return NextNextPoint(0);
}

CVector RoadNode::SplinePoint(float t, float offset, int depth) const
{
    // Each nested curve adds at least two to the depth. Starting from 0, the curves at 0, 2, 4, 6
    // and 8 are evaluated, and the one at 10 falls back to the node's position.
    if (depth > roadnode::kMaxCurveDepth)
        return m_org;
    const CVector p0 = PrevPoint(depth + 1), p2 = NextPoint(depth + 1), p3 = NextNextPoint(depth + 1);
    const CVector c = CatmullRom(p0, m_org, p2, p3, t);
    const CVector d = CatmullRom(p0, m_org, p2, p3, t + roadnode::kTangentStep) - c;
    const float k = 1.0f / std::sqrt(d.LengthSq() + roadnode::kTangentEpsilon);
    // The shift is horizontal, but the length includes the slope, so it gets shorter on steep
    // roads. Heading along +z on the level, offset 4 moves the point 4.2 towards +x and -4 moves
    // it 4.2 towards -x. For a direction of (0, 3, 4) the factor 4/5 reduces this to 3.36.
    const CVector side = offset > 0.0f ? CVector(d.z * k, 0.0f, -d.x * k) : CVector(-d.z * k, 0.0f, d.x * k);
    return c + side * (std::fabs(offset) * roadnode::kWidening);
}

// A side branch joins at the middle of this node's piece, t 0.5, on the border it is linked to. On
// false, out is left untouched, and callers rely on that to keep their default.
bool RoadNode::SideAttachPoint(const RoadNode* asking, CVector& out, int depth) const
{
    if (m_links[kBackX] == asking) {
        out = SplinePoint(0.5f, m_rightOffset, depth + 1);
        return true;
    }
    if (m_links[kFwdX] == asking) {
        out = SplinePoint(0.5f, m_leftOffset, depth + 1);
        return true;
    }
    return false;
}

// Asked by a node that has this one behind it. If this node leads straight on to the asker, they
// meet at its position; otherwise the asker may be a branch on a side.
bool RoadNode::AttachPointFwd(const RoadNode* asking, CVector& out, int depth) const
{
    if (m_links[kFwdZ] == asking) {
        out = m_org;
        return true;
    }
    return SideAttachPoint(asking, out, depth);
}

// The counterpart for an asker that has this node ahead of it, so the slot compared is kBackZ.
bool RoadNode::AttachPointBack(const RoadNode* asking, CVector& out, int depth) const
{
    if (m_links[kBackZ] == asking) {
        out = m_org;
        return true;
    }
    return SideAttachPoint(asking, out, depth);
}

// Without a link of its own on that end, a node where two chains meet continues into its twin's
// chain.
CVector RoadNode::PrevPoint(int depth) const
{
    // Stays the node's own position when there is no link or the neighbour doesn't link back,
    // which doubles the first control point of the curve.
    CVector point = m_org;
    if (m_links[kBackZ])
        m_links[kBackZ]->AttachPointFwd(this, point, depth);
    else if (m_twin && m_twin->m_links[kBackZ])
        m_twin->m_links[kBackZ]->AttachPointFwd(m_twin, point, depth);
    else if (m_twin && m_twin->m_links[kFwdZ])
        m_twin->m_links[kFwdZ]->AttachPointBack(m_twin, point, depth);
    return point;
}

CVector RoadNode::NextPoint(int depth) const
{
    CVector point = m_org;
    // An own link takes precedence even if the neighbour doesn't link back; the twin is tried only
    // when the slot is empty.
    if (m_links[kFwdZ])
        m_links[kFwdZ]->AttachPointBack(this, point, depth);
    else if (m_twin && m_twin->m_links[kBackZ])
        m_twin->m_links[kBackZ]->AttachPointFwd(m_twin, point, depth);
    else if (m_twin && m_twin->m_links[kFwdZ])
        m_twin->m_links[kFwdZ]->AttachPointBack(m_twin, point, depth);
    return point;
}

// A branch arriving at a junction's side aims at the far side of the junction, so that it meets
// the junction square.
CVector RoadNode::NextNextPoint(int depth) const
{
    const RoadNode* next = m_links[kFwdZ];
    if (!next)
        return m_org;
    if (next->m_links[kBackZ] == this)
        return next->NextPoint(depth + 1);
    // SideAttachPoint ends the branch's curve on the right border for this slot, so the control
    // point after it lies on the left one; the next case is the mirror image.
    if (next->m_links[kBackX] == this)
        return next->SplinePoint(0.5f, next->m_leftOffset, depth + 1);
    if (next->m_links[kFwdX] == this)
        return next->SplinePoint(0.5f, next->m_rightOffset, depth + 1);
    return m_org;
}
