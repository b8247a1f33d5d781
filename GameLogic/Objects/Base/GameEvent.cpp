/*
 * Turns a game event into XML and back, and into a line of text for people to read. Saving and
 * loading mirror each other: the id passes through the name table of the ProcessManager handed in,
 * the numbers are plain attributes, and each parameter is a child element that exists only when
 * the parameter is defined. The text form also looks up the sender and recipient in the object
 * container, so it shows the objects as they are at the time of the call.
 */
#include "GameLogic/Objects/Base/GameEvent.h"

#include "Core/NumberText.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ProcessManager.h"

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// An undefined parameter writes no element at all, and that absence is how LoadParam recognises
// it.
void SaveParam(XmlFile* file, XmlNode* node, const char* name, const tkx::AIParam& param)
{
    if (param.IsUndefined())
        return;
    ref_ptr<XmlNode> child(file->CreateNode(tkx::cmn::XML_ELEMENT, name));
    param.SaveToXml(file, child.get());
    node->AppendChild(child.get());
}

// The parameter is reset before the lookup, so a record that is reused does not keep an old value
// when the child is missing. FirstChild fills the empty node created here.
void LoadParam(XmlFile* file, const XmlNode* node, const char* name, tkx::AIParam& param)
{
    ref_ptr<XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    param = tkx::AIParam();
    if (node->FirstChild(child.get(), name))
        param.LoadFromXml(file, child.get());
}

// An event holds ids, not pointers, so its sender or recipient may have gone while it waited.
// Without a container the answer is the same as for a deleted object.
CStr ObjectText(ObjId id)
{
    const Obj* obj = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
    return obj ? CStr(obj->GetClassName()) + " " + obj->GetName() : CStr("object deleted");
}

}  // namespace

void GameEvent::SaveToXml(XmlFile* file, XmlNode* node, const ProcessManager& names) const
{
    node->SetAttribute("EventID", names.GetEventNameById(m_eventId));
    tkx::cmn::WriteXmlAttrInt(node, "RecipientObjID", m_recipient);
    tkx::cmn::WriteXmlAttrInt(node, "SenderObjID", m_sender);
    // Times keep three decimals, so a remaining delay below half a millisecond comes back as zero.
    node->SetAttribute("TimeOut", tkx::FormatFixed(m_timeOut, 3).c_str());
    node->SetAttribute("TimeStamp", tkx::FormatFixed(m_timeStamp, 3).c_str());
    tkx::cmn::WriteXmlAttrInt(node, "DebugNum", m_debugNum);
    SaveParam(file, node, "Param1", m_param1);
    SaveParam(file, node, "Param2", m_param2);
}

void GameEvent::LoadFromXml(XmlFile* file, const XmlNode* node, const ProcessManager& names)
{
    CStr name;
    tkx::cmn::ReadXmlString(name, node, "EventID");
    // The id is looked up by name, so the number in memory follows the current table and not the
    // one in use at saving.
    m_eventId = names.GetEventIdByName(name.c_str());
    tkx::cmn::ReadXmlInt(m_recipient, node, "RecipientObjID");
    tkx::cmn::ReadXmlInt(m_sender, node, "SenderObjID");
    tkx::cmn::ReadXmlInt(m_debugNum, node, "DebugNum");
    tkx::cmn::ReadXmlFloat(m_timeOut, node, "TimeOut");
    tkx::cmn::ReadXmlFloat(m_timeStamp, node, "TimeStamp");
    LoadParam(file, node, "Param1", m_param1);
    LoadParam(file, node, "Param2", m_param2);
}

CStr GameEvent::Describe(const ProcessManager& names) const
{
    CStr text = CStr("event ") + CStr(m_debugNum) + " <" + names.GetEventNameById(m_eventId) + "> From:" +
                CStr(m_sender) + " ( " + ObjectText(m_sender) + " ) " + " To:" + CStr(m_recipient) + " ( " +
                ObjectText(m_recipient) + " ) " + " time:" + tkx::FormatFixed(m_timeStamp, 3) +
                " timeout = " + tkx::FormatFixed(m_timeOut, 3);
    if (!m_param1.IsUndefined())
        text += CStr(" Param1=") + m_param1.ToString();
    if (!m_param2.IsUndefined())
        text += CStr(" Param2=") + m_param2.ToString();
    return text;
}

}  // namespace ai
