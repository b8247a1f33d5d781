/*
 * Builds the character list that fonts share and extends it from an XML file. The constructor
 * supplies the base range, and Load validates the file first, then replaces the code page,
 * character set and path and appends to the characters. Code page problems are only logged and do
 * not stop the load.
 */
#include "Engine/ui/CharDictionary.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "platform/CodePages.h"

#include <cstdlib>
#include <memory>

namespace tkx {

namespace {

constexpr const char* kAnsiCodePageName = "CP_ACP";

// The number after "windows-" when the text holds it, else the number the text starts with.
int CodePageNumber(const CStr& text)
{
    const int windows = text.FindStr("windows-");
    return std::atoi(windows >= 0 ? text.c_str() + windows + 8 : text.c_str());
}

}  // namespace

TCharDictionary::TCharDictionary() : m_charSet("ANSI_CHARSET"), m_codePage(kAnsiCodePageName)
{
    char characters[224];
    for (int i = 0; i < 224; ++i)
        characters[i] = char(32 + i);
    // The buffer has no terminating zero, so its length is passed along.
    m_chars = CStr(characters, 224);
}

bool TCharDictionary::Contains(uint8_t character) const
{
    // Zero is ruled out first, so the answer for it does not depend on how the search treats a
    // string's terminator.
    return character != 0 && m_chars.Find(char(character)) >= 0;
}

bool TCharDictionary::Load(const CStr& path)
{
    std::unique_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    if (!file || !file->Open(path.c_str(), 1)) {
        LogLine(LOG_INFO, CStr("TCharDictionary: can't open file ") + path + " for read.");
        return false;
    }
    ref_ptr<cmn::XmlFile> document(g_Kernel->CreateXmlFile());
    const bool parsed = document->Load(file.get());
    // Closed before the result is tested, so a parse failure leaves no open file.
    file->Close();
    if (!parsed) {
        const char* error = document->GetErrorText();
        LogLine(LOG_ERROR, CStr("TCharDictionary: error - cannot parse ") + path + " (" + CStr(error) + ") ");
        return false;
    }
    ref_ptr<cmn::XmlNode> root(document->CreateNode(cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "Dictionary")) {
        LogLine(LOG_INFO, CStr("TCharDictionary: file ") + path + " is empty");
        return false;
    }
    // Up to here a failure leaves the dictionary unchanged; from here on the load succeeds.
    m_path = path;
    m_codePage = CStr(root->GetAttribute("codePage"));
    m_charSet = CStr(root->GetAttribute("charSet"));
    if (m_codePage.IsEmpty() || m_charSet.IsEmpty()) {
        LogLine(LOG_INFO, "TCharDictionary: warning - code page or charset was not specified; use CP_ACP");
        m_codePage = kAnsiCodePageName;
    }
    // "windows-1251" gives 1251 and "932" gives 932. "CP_ACP" has no leading digits and gives 0,
    // so the default name takes the first branch below.
    const int codePage = CodePageNumber(m_codePage);
    platform::CodePageInfo info;
    if (codePage == 0) {
        LogLine(LOG_INFO, CStr("TCharDictionary -- code page is not supported : ") + m_codePage +
                              " forcing ANSI, some chars will be not available");
    } else if (platform::GetCodePageInfo(codePage, info) && info.maxCharSize < 2) {
        LogLine(LOG_INFO, CStr("TCharDictionary: warning - code page ") + m_codePage + " is already single-byted");
    }
    // Appended without a check for duplicates: loading the same file twice adds its characters
    // twice.
    m_chars += CStr(root->GetAttribute("chars"));
    LogLine(LOG_INFO, CStr("TCharDictionary was successfully loaded from file ") + path);
    return true;
}

TCharDictionary& GetCharDictionary()
{
    // Built on the first call and shared by all callers, so a Load through this reference changes
    // what each of them sees.
    static TCharDictionary dictionary;
    return dictionary;
}

}  // namespace tkx
