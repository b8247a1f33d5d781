// Debris in a saved game: the runtime attributes, the staged member states and the rebuild from
// the model that moves the new members to them.
#include "GameLogic/Objects/Base/CompositeObj.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"

#include <algorithm>

namespace ai {

using tkx::cmn::XmlNode;

// The timer attributes go out only while the fade is running, and the load reads them under the
// same condition. Size counts member slots, including those whose object is gone, so that a saved
// index still means the same slot after the rebuild.
void CompositeObj::SaveRuntimeToXml(tkx::cmn::XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("DeadTimeActive", m_deadTimeActive ? "1" : "0");
    if (m_deadTimeActive) {
        WriteFloatAttribute(runtime, "DeadTimer", m_deadTimer);
        WriteFloatAttribute(runtime, "DeadTime", m_deadTime);
        WriteFloatAttribute(runtime, "TimeToCollideWithNpc", m_timeToCollideWithNpc);
        runtime->SetAttribute("TestVisibility", m_testVisibility ? "1" : "0");
    }
    runtime->SetAttribute("Enabled", m_enabled ? "1" : "0");
    runtime->SetAttribute("ModelName", m_modelName.c_str());
    WriteFloatAttribute(runtime, "Mass", m_mass);
    WriteCountAttribute(runtime, "Size", m_members.size());
    // The node matrix is stored as a translation and a quaternion, the two parts from which the
    // load composes it again.
    WriteVectorAttribute(runtime, "InitialNodePos",
                         CVector(m_initialNodeMatrix.m41, m_initialNodeMatrix.m42, m_initialNodeMatrix.m43));
    Quaternion rotation;
    rotation.FromMatrix(m_initialNodeMatrix);
    runtime->SetAttribute("InitialNodeRot", rotation.ToStr().c_str());
    for (int i = 0; i < int(m_members.size()); ++i) {
        const MemberState state = StateOf(GetMember(i));
        WriteMemberState(runtime, "Member_", i, state);
        runtime->SetAttribute(MemberKey("Member_", i, "_IdleSteps").c_str(), FormatStr("%d", state.idleSteps).c_str());
    }
}

// Only stages the member states: no member exists yet, and Build later creates them from the model
// name and mass read here.
void CompositeObj::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    tkx::cmn::ReadXmlBool(m_deadTimeActive, runtime, "DeadTimeActive");
    if (m_deadTimeActive) {
        ReadFiniteFloat(m_deadTimer, runtime, "DeadTimer");
        ReadFiniteFloat(m_deadTime, runtime, "DeadTime");
        ReadFiniteFloat(m_timeToCollideWithNpc, runtime, "TimeToCollideWithNpc");
        tkx::cmn::ReadXmlBool(m_testVisibility, runtime, "TestVisibility");
    }
    int size = 0;
    ReadIntAttribute(size, runtime, "Size");
    // The count comes from the file and sizes an allocation and a loop, so it is bounded on both
    // sides: 70000 becomes 65535 and -3 becomes 0. With 0 nothing is staged and Build returns at
    // once.
    if (size > kMostMembers) {
        tkx::LogLine(tkx::LOG_ERROR,
                     FormatStr("Error: Size %d above %d in the saved ", size, kMostMembers) + Describe());
        size = kMostMembers;
    }
    size = std::max(size, 0);
    tkx::cmn::ReadXmlBool(m_enabled, runtime, "Enabled");
    tkx::cmn::ReadXmlString(m_modelName, runtime, "ModelName");
    ReadFiniteFloat(m_mass, runtime, "Mass");
    CVector position(0.0f, 0.0f, 0.0f);
    Quaternion rotation;
    ReadPositionAttribute(position, runtime, "InitialNodePos");
    ReadRotationAttribute(rotation, runtime, "InitialNodeRot");
    m_initialNodeMatrix.SetRotationTranslation(rotation, position);
    // Replaces anything staged before. A slot without an idle step attribute keeps the default of
    // a fresh MemberState.
    m_dataForLoad.assign(size_t(size), MemberState());
    for (int i = 0; i < size; ++i) {
        MemberState& state = m_dataForLoad[size_t(i)];
        ReadMemberState(runtime, "Member_", i, state);
        ReadIntAttribute(state.idleSteps, runtime, MemberKey("Member_", i, "_IdleSteps").c_str());
    }
}

void CompositeObj::Build()
{
    // Staged states are the only sign that a load preceded this call.
    if (m_dataForLoad.empty())
        return;
    // The rebuild starts from a neutral pose and no node, so the loaded matrix is held aside and
    // put back, whatever CreateFromModel leaves in the field.
    const CMatrix saved = m_initialNodeMatrix;
    CreateFromModel(m_modelName, CVector(0.0f, 0.0f, 0.0f), Quaternion(), m_mass, nullptr);
    m_initialNodeMatrix = saved;
    // CreateFromModel returns no result, so the removed flag is what tells whether there are
    // members to place.
    if (!(GetFlags() & OF_REMOVED)) {
        MoveMembersToMainSpace();
        RestoreMemberStates();
    }
    // Cleared on the removed path too, which makes a second Build do nothing.
    m_dataForLoad.clear();
}

// A count that does not fit the model is reported; the members that have a record get it.
void CompositeObj::RestoreMemberStates()
{
    // The smaller count bounds both arrays: with 12 saved states and 10 members, the first 10 are
    // restored and the last two states are dropped.
    tkx::Assert(m_dataForLoad.size() == m_members.size(), "m_dataForLoad.size() == m_members.size()");
    const size_t count = std::min(m_dataForLoad.size(), m_members.size());
    for (size_t i = 0; i < count; ++i)
        if (GeomObj* member = GetMember(int(i))) {
            ApplyMemberState(*member, m_dataForLoad[i]);
            member->SetIdleSteps(m_dataForLoad[i].idleSteps);
        }
}

}  // namespace ai
