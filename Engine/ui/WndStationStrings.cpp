// The station's interface string table: defaults, resource files, lookup and ^id^ expansion.
#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/WndStation.h"

#include <cstring>

// Stores by key, so a call after Create puts these five defaults back over any values a file gave
// them.
void WndStation::InitDefaultStrings()
{
    m_strings[CStr(kUiStringOk)] = CStr("Ok");
    m_strings[CStr(kUiStringCancel)] = CStr("Cancel");
    m_strings[CStr(kUiStringYes)] = CStr("Yes");
    m_strings[CStr(kUiStringNo)] = CStr("No");
    m_strings[CStr(kUiStringError)] = CStr("Error");
}

bool WndStation::Create(const CStr& path)
{
    using namespace tkx;
    // No path means no resource file to add, which counts as success and leaves the table as it
    // is.
    if (path.IsEmpty())
        return true;
    CStr error;
    ref_ptr<cmn::XmlFile> document(cmn::ReadXmlFile(path.c_str(), &error));
    if (!document) {
        LogLine(LOG_INFO, CStr("WndStation::Create ") + error);
        return false;
    }
    ref_ptr<cmn::XmlNode> resource(document->CreateNode(cmn::XML_EMPTY));
    if (!document->FirstChild(resource.get(), "resource")) {
        LogLine(LOG_INFO, CStr("WndStation:: Create cannot find resources in ") + path);
        return false;
    }
    ref_ptr<cmn::XmlNode> item(document->CreateNode(cmn::XML_EMPTY));
    // The one item handle is both the current position and the target of the next step, so nothing
    // may keep it across iterations.
    for (bool found = resource->FirstChild(item.get(), "string"); found;
         found = item->NextSibling(item.get(), "string")) {
        CStr id, value;
        cmn::ReadXmlString(id, item.get(), "id");
        cmn::ReadXmlString(value, item.get(), "value");
        // Entries are merged into the table: the last of several equal ids wins, within a file as
        // well as over defaults and earlier files. The table is never emptied first.
        m_strings[id] = value;
    }
    return true;
}

bool WndStation::GetString(const CStr& id, CStr& value) const
{
    const auto found = m_strings.find(id);
    if (found == m_strings.end()) {
        // A miss still fills value, so GetStringValue, which ignores the result, returns visible
        // text: the id Foo gives FooMISSING!.
        value = id + "MISSING!";
        return false;
    }
    value = found->second;
    return true;
}

CStr WndStation::GetStringValue(const CStr& id) const
{
    CStr value;
    GetString(id, value);
    return value;
}

// Copies the text up to a caret, then the string whose id stands between that caret and the next,
// and goes on behind the pair. With x stored as 1, a^x^b becomes a1b. Inserted text is not scanned
// again, so a stored string holding ^id^ marks keeps them.
CStr WndStation::ExpandStrings(const CStr& text) const
{
    CStr result;
    const char* rest = text.c_str();
    while (*rest) {
        const char* open = std::strchr(rest, '^');
        const char* close = open ? std::strchr(open + 1, '^') : nullptr;
        // A caret without a partner is plain text: 5^2 comes out unchanged.
        if (!close) {
            result += CStr(rest);
            break;
        }
        result += CStr(rest, static_cast<int>(open - rest));
        result += GetStringValue(CStr(open + 1, static_cast<int>(close - open - 1)));
        rest = close + 1;
    }
    return result;
}
