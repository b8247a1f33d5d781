/*
 * Fills one reply from its XML element, checking the name and role on the way and logging the
 * reason for a refusal. The scripts are only stored here; RepliesManager runs the condition.
 */
#include "Game/UiMisc/Reply.h"

#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"

#include <algorithm>

namespace {

bool Reject(const char* why)
{
    tkx::LogLine(tkx::LOG_INFO, CStr("Reply: error loading - ") + why);
    return false;
}

// The script with its single quotes turned into double quotes.
CStr ReadScript(const tkx::cmn::XmlNode* node, const char* name)
{
    CStr script;
    tkx::cmn::ReadXmlString(script, node, name);
    std::string text = script.c_str();
    std::replace(text.begin(), text.end(), '\'', '"');
    return CStr(text.c_str());
}

}  // namespace

bool Reply::LoadFromXml(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* node)
{
    if (!file)
        return Reject("invalid xml file");
    if (!node || node->IsNull())
        return Reject("invalid node");
    // Members are filled as they are read, so after a false answer the reply may be half set and
    // should be dropped, as RepliesManager does.
    tkx::cmn::ReadXmlString(m_name, node, "name");
    if (m_name.IsEmpty())
        return Reject("empty name");
    tkx::cmn::ReadXmlString(m_text, node, "text");
    CStr role;
    tkx::cmn::ReadXmlString(role, node, "role");
    if (role == "PLAYER")
        m_role = kPlayer;
    else if (role == "NPC")
        m_role = kNpc;
    else
        return Reject("invalid role");
    m_scriptCondition = ReadScript(node, "scriptCondition");
    m_scriptResult = ReadScript(node, "scriptResult");
    CStr next;
    tkx::cmn::ReadXmlString(next, node, "nextReplies");
    tkx::Vector<CStr> names;
    tkx::SplitParamList(next.c_str(), names);
    m_nextReplies.clear();
    // The order is kept, because RepliesManager::GetNpcAnswer takes the first line that fits.
    // Empty names are left out.
    for (const CStr& name : names)
        if (!name.IsEmpty())
            m_nextReplies.push_back(name);
    return true;
}
