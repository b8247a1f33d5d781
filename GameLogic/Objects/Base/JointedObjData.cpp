// A jointed object in a saved game: the runtime attributes, the staged member states and the
// rebuild from the model that moves the new members to them.
#include "GameLogic/Objects/Base/JointedObj.h"

#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"

#include <ode/ode.h>

namespace ai {

using tkx::cmn::XmlNode;

// Writes the timers only while they run. The keys and these conditions must match
// LoadRuntimeFromXml, which reads them back under the same flags.
void JointedObj::SaveRuntimeToXml(tkx::cmn::XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    tkx::cmn::WriteXmlAttrBool(runtime, "DeadTimeActive", m_deadTimeActive);
    if (m_deadTimeActive) {
        WriteFloatAttribute(runtime, "DeadTimer", m_deadTimer);
        tkx::cmn::WriteXmlAttrBool(runtime, "TestVisibility", m_testVisibility);
    }
    WriteFloatAttribute(runtime, "LifeTime", m_lifeTime);
    tkx::cmn::WriteXmlAttrBool(runtime, "DisableTimeActive", m_disableTimeActive);
    if (m_disableTimeActive)
        WriteFloatAttribute(runtime, "DisableTimer", m_disableTimer);
    tkx::cmn::WriteXmlAttrBool(runtime, "AsRope", m_asRope);
    tkx::cmn::WriteXmlAttrBool(runtime, "Enabled", m_enabled);
    runtime->SetAttribute("ModelName", m_modelName.c_str());
    WriteFloatAttribute(runtime, "Mass", m_mass);
    WriteCountAttribute(runtime, "Size", m_members.size());
    WriteCountAttribute(runtime, "ESize", m_extraMembers.size());
    // A member that is gone still takes its number, so Size and the indices keep matching the
    // shapes of the model.
    for (int i = 0; i < int(m_members.size()); ++i)
        WriteMemberState(runtime, "Member_", i, StateOf(GetMember(i)));
    // Extra members are numbered in a row and carry their node apart: roots 0 and 7 become
    // EMember_0 with _Idx 0 and EMember_1 with _Idx 7.
    int k = 0;
    for (const auto& [node, id] : m_extraMembers) {
        WriteMemberState(runtime, "EMember_", k, StateOf(GetExtraMember(node)));
        WriteCountAttribute(runtime, MemberKey("EMember_", k, "_Idx"), size_t(node));
        ++k;
    }
    // The spelling of this key is part of the saved format and the loader reads the same one;
    // changing it on one side would lose the value.
    WriteFloatAttribute(runtime, "Strech", m_stretch);
    if (m_extraJointRecords.empty())
        return;
    WriteCountAttribute(runtime, "EJSize", m_extraJointRecords.size());
    for (int j = 0; j < int(m_extraJointRecords.size()); ++j) {
        const ExtraJointRecord& record = m_extraJointRecords[size_t(j)];
        CVector anchor = record.anchor;
        // The joint's present anchor wins over the recorded one, because it moves along with the
        // body it is attached to. The record's anchor serves when there is no joint at that index,
        // as between loading and Build.
        if (j < int(m_extraJoints.size())) {
            dVector3 current;
            dJointGetBallAnchor(m_extraJoints[size_t(j)], current);
            anchor = CVector(float(current[0]), float(current[1]), float(current[2]));
        }
        WriteVectorAttribute(runtime, MemberKey("EJoint_", j, "_Pos"), anchor);
        runtime->SetAttribute(MemberKey("EJoint_", j, "_LpName").c_str(), record.lpName.c_str());
        runtime->SetAttribute(MemberKey("EJoint_", j, "_Static").c_str(), record.isStatic ? "1" : "0");
    }
}

// A count of the runtime element: negative counts as 0, and one above the model limit (a
// damaged file) is capped with an error line.
int JointedObj::ReadSavedCount(const XmlNode* runtime, const char* name) const
{
    // The result sizes vectors and bounds loops, so a damaged file must not pick it freely: 70000
    // gives 65535 and -3 gives 0.
    int count = 0;
    ReadIntAttribute(count, runtime, name);
    if (count > kMostNodes) {
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: %s %d above %d in the saved ", name, count, kMostNodes) +
                                         Describe());
        count = kMostNodes;
    }
    return count < 0 ? 0 : count;
}

// Only stages the values; no member or joint is made until Build runs. Each flag is read before
// the timer that depends on it.
void JointedObj::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    tkx::cmn::ReadXmlBool(m_deadTimeActive, runtime, "DeadTimeActive");
    if (m_deadTimeActive) {
        ReadFiniteFloat(m_deadTimer, runtime, "DeadTimer");
        tkx::cmn::ReadXmlBool(m_testVisibility, runtime, "TestVisibility");
    }
    tkx::cmn::ReadXmlBool(m_disableTimeActive, runtime, "DisableTimeActive");
    if (m_disableTimeActive)
        ReadFiniteFloat(m_disableTimer, runtime, "DisableTimer");
    ReadFiniteFloat(m_lifeTime, runtime, "LifeTime");
    tkx::cmn::ReadXmlBool(m_asRope, runtime, "AsRope");
    const int size = ReadSavedCount(runtime, "Size");
    const int extraSize = ReadSavedCount(runtime, "ESize");
    tkx::cmn::ReadXmlBool(m_enabled, runtime, "Enabled");
    tkx::cmn::ReadXmlString(m_modelName, runtime, "ModelName");
    ReadFiniteFloat(m_mass, runtime, "Mass");
    // A non-empty list is also the sign for Build that there is something to restore.
    m_loadedMemberStates.assign(size_t(size), MemberState());
    for (int i = 0; i < size; ++i)
        ReadMemberState(runtime, "Member_", i, m_loadedMemberStates[size_t(i)]);
    for (int k = 0; k < extraSize; ++k) {
        int node = 0;
        ReadIntAttribute(node, runtime, MemberKey("EMember_", k, "_Idx").c_str());
        // Keyed by node, so two entries with the same _Idx collapse into one, and the smaller
        // count can then fail the comparison in RestoreMemberStates.
        ReadMemberState(runtime, "EMember_", k, m_loadedExtraMemberStates[node]);
    }
    ReadFiniteFloat(m_stretch, runtime, "Strech");
    const int jointCount = ReadSavedCount(runtime, "EJSize");
    // An entry starts out as a static joint at the origin without a node name.
    m_extraJointRecords.assign(size_t(jointCount), ExtraJointRecord());
    for (int j = 0; j < jointCount; ++j) {
        ExtraJointRecord& record = m_extraJointRecords[size_t(j)];
        ReadPositionAttribute(record.anchor, runtime, MemberKey("EJoint_", j, "_Pos").c_str());
        tkx::cmn::ReadXmlString(record.lpName, runtime, MemberKey("EJoint_", j, "_LpName").c_str());
        tkx::cmn::ReadXmlBool(record.isStatic, runtime, MemberKey("EJoint_", j, "_Static").c_str());
    }
}

// Does its work once after a load: the staged states are cleared at the end, so a further call
// returns at once.
void JointedObj::Build()
{
    if (m_loadedMemberStates.empty())
        return;
    // The identity pose is only a starting place, since every member still present is moved to its
    // saved state below. The rope flag, mass and stretch were loaded before, so the members come
    // out as they were first built.
    CreateFromModel(m_modelName, CVector(0.0f, 0.0f, 0.0f), Quaternion(), m_mass, nullptr, m_stretch);
    if (GetFlags() & OF_REMOVED)
        return;
    // CreateFromModel leaves the members in the secondary space; a restored object goes into the
    // main one here, without waiting for ApplyPendingChanges.
    CreateSpace(g_MainCollisionSpace);
    // This happens when the model has gained or lost volumes or roots since the save. The object
    // is then dropped rather than restored in part.
    if (!RestoreMemberStates()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: saved members do not fit the model '") + m_modelName + "' of " +
                                         Describe());
        Remove();
        return;
    }
    m_loadedMemberStates.clear();
    m_loadedExtraMemberStates.clear();
    // Comes after the states, because a joint fixes its anchor relative to where the body is at
    // that moment.
    RestoreExtraJoints();
}

// A staged extra-member state of a node that is no root of the rebuilt model is a mismatch too.
bool JointedObj::RestoreMemberStates()
{
    // All checks come before the first move, so a false result leaves every member untouched.
    if (m_loadedMemberStates.size() != m_members.size() || m_loadedExtraMemberStates.size() != m_extraMembers.size())
        return false;
    // With equal counts, finding each saved node among the roots proves both sets the same: roots
    // 0 and 4 against saved 0 and 5 fails at 5.
    for (const auto& [node, state] : m_loadedExtraMemberStates)
        if (!m_extraMembers.count(node))
            return false;
    // The index links state and member, as both follow the order of the model's shapes.
    for (int i = 0; i < int(m_members.size()); ++i)
        if (GeomObj* member = GetMember(i))
            ApplyMemberState(*member, m_loadedMemberStates[size_t(i)]);
    for (const auto& [node, state] : m_loadedExtraMemberStates)
        if (GeomObj* member = GetExtraMember(node))
            ApplyMemberState(*member, state);
    return true;
}

// Saved extra joints come back pinned to the static world; the records keep what they were.
void JointedObj::RestoreExtraJoints()
{
    // The flag is up exactly while the saved records are being replayed, so that these calls can
    // be told from new pins.
    m_rebuildingExtraJoints = true;
    // Walks over a copy, so the loop stays valid even if the member list of records changes during
    // a call.
    for (const ExtraJointRecord& record : tkx::Vector<ExtraJointRecord>(m_extraJointRecords))
        AddExtraJoint(INVALID_ID, record.anchor, record.lpName);
    m_rebuildingExtraJoints = false;
}

}  // namespace ai
