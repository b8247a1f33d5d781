// The runtime attributes of member bodies in a saved game, shared by the jointed objects and the
// debris: "<prefix><i>_Pos", "_Rot", "_LinVel" and "_Ang_vel", and the number formats they use.
#pragma once
#include "Core/stringtkx.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/MemberState.h"

#include <cstddef>

namespace ai {

class GeomObj;

CStr MemberKey(const char* prefix, int index, const char* suffix);
void WriteFloatAttribute(tkx::cmn::XmlNode* node, const char* name, float value);
void WriteVectorAttribute(tkx::cmn::XmlNode* node, const CStr& name, const CVector& v);
void WriteCountAttribute(tkx::cmn::XmlNode* node, const CStr& name, size_t count);

// The member's pose and velocities; the defaults when it is gone.
MemberState StateOf(const GeomObj* member);
void WriteMemberState(tkx::cmn::XmlNode* node, const char* prefix, int index, const MemberState& state);
// Each attribute present and valid replaces its part of the state.
void ReadMemberState(const tkx::cmn::XmlNode* node, const char* prefix, int index, MemberState& state);
void ApplyMemberState(GeomObj& member, const MemberState& state);

}  // namespace ai
