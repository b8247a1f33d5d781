/*
 * Turns six stored words and the node's render transform into one record per draw for the sprites
 * server. No animation state advances between frames: Render reads the kernel clock once, and
 * GetPhase and GetAngle derive the frame position and the rotation from that time. SetParam and
 * the XML reader fill the words, which are indexed by parameter id minus 9216, so the ids must
 * stay contiguous and in the array's order.
 */
#include "Engine/scene/nodes/SgSpriteNode.h"

#include "Core/xml/XmlNode.h"
#include "Engine/KernelTime.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/nodes/NodeServerLink.h"
#include "Engine/scene/nodes/NodeXmlValues.h"
#include "Engine/scene/servers/DataServer.h"

#include <cmath>
#include <numbers>

namespace sgspritenode {

constexpr float kBoundsHalfSide = 5.0f;
constexpr float kSizeDivisor = 8.0f;

// The attributes in the order they are written, with their parameters.
constexpr struct {
    const char* name;
    int param;
} kSpriteAttributes[] = {
    {"sprColor", SgSpriteNode::kColorParam},          {"sprAngularSpeed", SgSpriteNode::kAngularPeriodParam},
    {"sprIfps", SgSpriteNode::kPeriodParam},          {"sprTimeStarted", SgSpriteNode::kTimeStartedParam},
    {"sprMode", SgSpriteNode::kModeParam},            {"sprLooped", SgSpriteNode::kLoopedParam},
};

// Takes the elements at column, 4 + column and 8 + column, so column 2 uses 2, 6 and 10; the
// fourth row is left out.
float ColumnLength(const CMatrix& m, int column)
{
    const float* data = m.Data();
    return std::sqrt(data[column] * data[column] + data[4 + column] * data[4 + column] +
                     data[8 + column] * data[8 + column]);
}

}  // namespace sgspritenode

tkx::Class SgSpriteNode::s_class = {"SgSpriteNode", sizeof(SgSpriteNode), tkx::CreateInstanceOf<SgSpriteNode>,
                                    &SgNode::StaticClass};

Object* SgSpriteNode::Clone() const
{
    return new SgSpriteNode(*this);
}

INodeServer* SgSpriteNode::GetServer()
{
    return ApplicationServer(tkx::tkxApplication::kSpritesServer);
}

bool SgSpriteNode::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SgNode::ReadFromXmlNode(file, node))
        return false;
    for (const auto& attribute : sgspritenode::kSpriteAttributes)
        ReadNodeDecimal(node, attribute.name, Param(attribute.param));
    return true;
}

bool SgSpriteNode::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    SgNode::WriteToXmlNode(file, node);
    // Written unsigned, so the default colour word -1 appears as 4294967295 and reads back as the
    // same bits.
    for (const auto& attribute : sgspritenode::kSpriteAttributes)
        node->SetAttribute(attribute.name, FormatStr("%u", uint32_t(Param(attribute.param))).c_str());
    return true;
}

bool SgSpriteNode::SetParam(int id, const void* value)
{
    if (SgNode::SetParam(id, value))
        return true;
    if (id == kServerItemParam) {
        // Storing the number is enough: this node kind is not attached to its server, so there is
        // no link to move.
        SetServerItem(*static_cast<const int32_t*>(value));
        return true;
    }
    if (id < kModeParam || id > kLoopedParam)
        return false;
    Param(id) = *static_cast<const int32_t*>(value);
    return true;
}

bool SgSpriteNode::GetParam(int id, void* value)
{
    if (SgNode::GetParam(id, value))
        return true;
    if (id == kServerItemParam) {
        *static_cast<int32_t*>(value) = GetServerItem();
        return true;
    }
    if (id < kModeParam || id > kLoopedParam)
        return false;
    *static_cast<int32_t*>(value) = Param(id);
    return true;
}

bool SgSpriteNode::GetParamIds(tkx::Set<int>& ids)
{
    SgNode::GetParamIds(ids);
    ids.insert({kServerItemParam, kLoopedParam, kModeParam, kColorParam, kTimeStartedParam, kPeriodParam});
    return true;
}

float SgSpriteNode::GetPhase(uint32_t now) const
{
    const uint32_t period = uint32_t(Param(kPeriodParam));
    // A period of 0 shows the last phase rather than dividing by it.
    if (period == 0)
        return 1.0f;
    // Unsigned subtraction survives the clock's wrap: start 4294967000 and now 500 give 796 ms.
    // With period 1500, 2250 ms give 1.5 when looped, whole turns included, and 1 otherwise.
    const float phase = float(now - uint32_t(Param(kTimeStartedParam))) / float(period);
    return Param(kLoopedParam) != 0 || phase < 1.0f ? phase : 1.0f;
}

float SgSpriteNode::GetAngle(uint32_t now) const
{
    const int64_t period = Param(kAngularPeriodParam);
    // Counts from clock zero, not from the start time, so sprites of equal period turn in step. At
    // 2500 ms a period of 2000 leaves 500, a quarter turn; a period of -2000 gives the same turn
    // backwards. Taking the remainder in integers keeps precision that a large float time would
    // lose.
    if (period != 0)
        return 2.0f * std::numbers::pi_v<float> * float(int64_t(now) % period) / float(period);
    // The heading of the rotation's Euler decomposition; at its pole there is none.
    const CMatrix& m = GetLocalMatrix();
    // Dividing by the row's length removes scale from the pole test, and the zero check avoids
    // dividing by nothing. The atan2 below needs no such step, as both its arguments come from the
    // same row.
    const float rowLength = std::sqrt(m.m21 * m.m21 + m.m22 * m.m22 + m.m23 * m.m23);
    if (rowLength == 0.0f || std::fabs(m.m23 / rowLength) >= 1.0f)
        return 0.0f;
    return std::atan2(-m.m21, m.m22);
}

bool SgSpriteNode::Render(int, const CMatrix*, int, int)
{
    DataServer* server = ApplicationServer(tkx::tkxApplication::kSpritesServer);
    if (GetServerItem() < 0 || !server)
        return false;
    const CMatrix& world = GetRenderMatrix();
    const uint32_t now = tkx::KernelTime();
    const CVector position = GetRenderWorldPosition();
    // The record points at the local position, so it is valid for this call alone. The two size
    // fields are reciprocals: an unscaled node gives 0.125, one scaled by 2 gives 0.0625.
    const SpriteRenderRecord record{&position,
                                    1.0f / (sgspritenode::kSizeDivisor * sgspritenode::ColumnLength(world, 0)),
                                    1.0f / (sgspritenode::kSizeDivisor * sgspritenode::ColumnLength(world, 2)),
                                    GetAngle(now),
                                    uint32_t(Param(kColorParam)),
                                    Param(kModeParam),
                                    GetPhase(now)};
    server->RenderItem(GetServerItem(), &record);
    return true;
}

void SgSpriteNode::ComputeLocalBounds(CVector& min, CVector& max)
{
    min.Set(-sgspritenode::kBoundsHalfSide, -1.0f, -sgspritenode::kBoundsHalfSide);
    max.Set(sgspritenode::kBoundsHalfSide, 1.0f, sgspritenode::kBoundsHalfSide);
}
