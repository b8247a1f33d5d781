// The AI in a saved game. Attributes of its element: "StateStack2Changed", "CommandProcessed" and
// "CommandStackOpen" ("0" or "1"), "CurCommand" (decimal). Children, each numbered from 0:
// "Command_<i>" with "Num" and "Remove"; "Stack1Element_<i>" and "Stack2Element_<i>", bottom
// first, with "StateNum"; each holding its arguments or parameters as "Param_<j>" children in
// the value's XML form. "Message1Element_<i>" and "Message2Element_<i>" (command records) are
// read but never written. A list ends at its first missing number.
#include "Core/AIParam.h"
#include "GameLogic/Ai/AI.h"
#include "GameLogic/Objects/Base/GameXml.h"

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;
using Params = tkx::Vector<tkx::AIParam>;

// The child elements of one element by name, the first of each name, gathered in one pass so
// that reading a long numbered list stays linear.
class ChildElements {
public:
    ChildElements(XmlFile* file, const XmlNode* element)
    {
        ref_ptr<XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
        for (bool found = element->FirstChild(child.get()); found;) {
            ref_ptr<XmlNode> next(file->CreateNode(tkx::cmn::XML_EMPTY));
            found = child->NextSibling(next.get());
            if (child->IsType(tkx::cmn::XML_ELEMENT))
                m_children.emplace(CStr(child->GetValue()), child);
            child = next;
        }
    }
    // The element named prefix followed by the index; null when there is none.
    XmlNode* Find(const char* prefix, int index) const
    {
        const auto found = m_children.find(CStr(prefix) + CStr(index));
        return found == m_children.end() ? nullptr : found->second.get();
    }

private:
    tkx::Map<CStr, ref_ptr<XmlNode>> m_children;
};

const char* BoolText(bool value)
{
    return value ? "1" : "0";
}

bool ReadBool(const XmlNode* element, const char* name)
{
    int value = 0;
    ReadIntAttribute(value, element, name);
    return value != 0;
}

int ReadInt(const XmlNode* element, const char* name)
{
    int value = 0;
    ReadIntAttribute(value, element, name);
    return value;
}

void SaveParams(XmlFile* file, XmlNode* element, const Params& params)
{
    for (size_t i = 0; i < params.size(); ++i) {
        ref_ptr<XmlNode> child = NewElement(file, ("Param_" + CStr(static_cast<int>(i))).c_str());
        params[i].SaveToXml(file, child.get());
        element->AppendChild(child.get());
    }
}

Params LoadParams(XmlFile* file, const XmlNode* element)
{
    const ChildElements children(file, element);
    Params params;
    for (int i = 0; XmlNode* child = children.Find("Param_", i); ++i) {
        params.emplace_back();
        params.back().LoadFromXml(file, child);
    }
    return params;
}

// A new child named prefix followed by the index, holding the values; the caller adds its
// attributes.
ref_ptr<XmlNode> AppendNumbered(XmlFile* file, XmlNode* element, const char* prefix, size_t index,
                                const Params& params)
{
    ref_ptr<XmlNode> child = NewElement(file, (prefix + CStr(static_cast<int>(index))).c_str());
    SaveParams(file, child.get(), params);
    element->AppendChild(child.get());
    return child;
}

void SaveCommands(XmlFile* file, XmlNode* element, const char* prefix, const AI::CommandList& commands)
{
    for (size_t i = 0; i < commands.size(); ++i) {
        ref_ptr<XmlNode> child = AppendNumbered(file, element, prefix, i, commands[i].m_params);
        child->SetAttribute("Num", CStr(commands[i].m_num).c_str());
        child->SetAttribute("Remove", CStr(commands[i].m_remove).c_str());
    }
}

void LoadCommands(XmlFile* file, const ChildElements& children, const char* prefix, AI::CommandList& commands)
{
    for (int i = 0; XmlNode* child = children.Find(prefix, i); ++i) {
        AI::AICommand command;
        command.m_num = ReadInt(child, "Num");
        command.m_remove = ReadBool(child, "Remove") ? 1 : 0;
        command.m_params = LoadParams(file, child);
        commands.push_back(command);
    }
}

void SaveStack(XmlFile* file, XmlNode* element, const char* prefix, const AI::StateStack& stack)
{
    for (size_t i = 0; i < stack.size(); ++i) {
        ref_ptr<XmlNode> child = AppendNumbered(file, element, prefix, i, stack[i].m_params);
        child->SetAttribute("StateNum", CStr(stack[i].m_stateNum).c_str());
    }
}

void LoadStack(XmlFile* file, const ChildElements& children, const char* prefix, AI::StateStack& stack)
{
    for (int i = 0; XmlNode* child = children.Find(prefix, i); ++i) {
        AI::StackElement element;
        element.m_stateNum = ReadInt(child, "StateNum");
        element.m_params = LoadParams(file, child);
        stack.push_back(element);
    }
}

}  // namespace

void AI::SaveToXml(XmlFile* file, XmlNode* element) const
{
    element->SetAttribute("StateStack2Changed", BoolText(m_bStateStack2Changed));
    element->SetAttribute("CommandProcessed", BoolText(m_bCommandProcessed));
    element->SetAttribute("CommandStackOpen", BoolText(m_bCommandStackOpen));
    if (m_numCurCommand != -1)
        element->SetAttribute("CurCommand", CStr(m_numCurCommand).c_str());
    SaveCommands(file, element, "Command_", m_Commands);
    SaveStack(file, element, "Stack1Element_", m_StateStack1);
    SaveStack(file, element, "Stack2Element_", m_StateStack2);
}

void AI::LoadFromXml(XmlFile* file, XmlNode* element)
{
    m_bStateStack2Changed = ReadBool(element, "StateStack2Changed");
    m_bCommandProcessed = ReadBool(element, "CommandProcessed");
    m_bCommandStackOpen = ReadBool(element, "CommandStackOpen");
    ReadIntAttribute(m_numCurCommand, element, "CurCommand");
    const ChildElements children(file, element);
    LoadCommands(file, children, "Command_", m_Commands);
    if (!IsCommandIndex(m_numCurCommand))
        m_numCurCommand = 0;
    LoadStack(file, children, "Stack1Element_", m_StateStack1);
    LoadStack(file, children, "Stack2Element_", m_StateStack2);
    LoadCommands(file, children, "Message1Element_", m_Messages1);
    LoadCommands(file, children, "Message2Element_", m_Messages2);
}

}  // namespace ai
