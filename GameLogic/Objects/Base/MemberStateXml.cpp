/*
 * Moves member states between live bodies, MemberState records and XML attributes. Saving goes
 * from StateOf to WriteMemberState, and loading goes from ReadMemberState to ApplyMemberState.
 * Both directions build their attribute names with MemberKey, so the suffixes in the writer and
 * the reader must stay the same.
 */
#include "GameLogic/Objects/Base/MemberStateXml.h"

#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GeomObj.h"

namespace ai {

using tkx::cmn::XmlNode;

// Prefix "Part", index 2 and suffix "_Pos" give "Part2_Pos".
CStr MemberKey(const char* prefix, int index, const char* suffix)
{
    return FormatStr("%s%d%s", prefix, index, suffix);
}

// Three decimals are kept: 0.12345 is saved as 0.123, and a value nearer to zero than 0.0005 comes
// back as zero.
void WriteFloatAttribute(XmlNode* node, const char* name, float value)
{
    node->SetAttribute(name, FormatStr("%.3f", double(value)).c_str());
}

void WriteVectorAttribute(XmlNode* node, const CStr& name, const CVector& v)
{
    node->SetAttribute(name.c_str(), FormatStr("%.3f %.3f %.3f", double(v.x), double(v.y), double(v.z)).c_str());
}

void WriteCountAttribute(XmlNode* node, const CStr& name, size_t count)
{
    node->SetAttribute(name.c_str(), FormatStr("%u", unsigned(count)).c_str());
}

// The returned state is a copy, so it does not follow the member's later movement.
MemberState StateOf(const GeomObj* member)
{
    MemberState state;
    if (member) {
        state.position = member->GetPosition();
        state.rotation = member->GetRotation();
        state.linearVelocity = member->GetLinearVelocity();
        state.angularVelocity = member->GetAngularVelocity();
        state.idleSteps = member->GetIdleSteps();
    }
    return state;
}

// Covers position, rotation and both velocities. The idleSteps count that StateOf fills in is not
// written here, nor is it read by ReadMemberState.
void WriteMemberState(XmlNode* node, const char* prefix, int index, const MemberState& state)
{
    WriteVectorAttribute(node, MemberKey(prefix, index, "_Pos"), state.position);
    node->SetAttribute(MemberKey(prefix, index, "_Rot").c_str(), state.rotation.ToStr().c_str());
    WriteVectorAttribute(node, MemberKey(prefix, index, "_LinVel"), state.linearVelocity);
    WriteVectorAttribute(node, MemberKey(prefix, index, "_Ang_vel"), state.angularVelocity);
}

void ReadMemberState(const XmlNode* node, const char* prefix, int index, MemberState& state)
{
    ReadPositionAttribute(state.position, node, MemberKey(prefix, index, "_Pos").c_str());
    ReadRotationAttribute(state.rotation, node, MemberKey(prefix, index, "_Rot").c_str());
    ReadFiniteVector(state.linearVelocity, node, MemberKey(prefix, index, "_LinVel").c_str());
    ReadFiniteVector(state.angularVelocity, node, MemberKey(prefix, index, "_Ang_vel").c_str());
}

// Sets the body's motion only; state.idleSteps is not passed on to the member.
void ApplyMemberState(GeomObj& member, const MemberState& state)
{
    member.SetPosition(state.position);
    member.SetRotation(state.rotation);
    member.SetLinearVelocity(state.linearVelocity);
    member.SetAngularVelocity(state.angularVelocity);
}

}  // namespace ai
