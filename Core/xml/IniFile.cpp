/*
 * Stores settings as elements of an XML document and looks them up by walking it on each call,
 * with no index or cache beside it. FindKeyText goes from the root through section and key to the
 * text node. The number getters parse what GetString returns, and the number setters print their
 * value and pass it to SetString. Changes stay in memory until Save.
 */
#include "Core/xml/IniFile.h"

#include "Core/Allocate.h"
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlFile.h"

#include <cstdio>
#include <cstdlib>

namespace tkx::cmn {

namespace {

// These names are the file format: after a change, lookups would miss the entries of existing
// files.
constexpr const char* kRoot = "Ini";
constexpr const char* kSection = "Section";
constexpr const char* kKey = "Key";
constexpr const char* kName = "name";

// The out handle (which may be the parent's) takes the parent's first child of that tag whose name
// attribute equals the name.
bool FindNamedChild(const XmlNode* parent, XmlNode* out, const char* tag, const CStr& name)
{
    // The parent is read once, before out is overwritten, which is why one handle can serve as
    // both. Among duplicate names the first one wins.
    for (bool found = parent->FirstChild(out, tag); found; found = out->NextSibling(out, tag)) {
        const char* value = out->GetAttribute(kName);
        if (value && name == value)
            return true;
    }
    return false;
}

class IniFileImp final : public IniFile, public KernelHeap {
public:
    IniFileImp() : m_document(g_Kernel->CreateXmlFile()) {}

    // The count starts at 0, so a Release without an earlier AddRef reaches -1 and also deletes
    // the object.
    int Release() override
    {
        const int count = --m_refCount;
        if (count <= 0)
            delete this;
        return count;
    }
    int AddRef() override { return ++m_refCount; }
    int Reserved(int) override { return 0; }

    bool Load(IFile* file) override { return m_document->Load(file); }
    bool Save(IFile* file) override { return m_document->Save(file); }
    const char* GetErrorText() const override { return m_document->GetErrorText(); }

    const char* GetString(const CStr& section, const CStr& key) override;
    // "800px" reads as 800 and "abc" as 0; a missing key is "" and gives 0 too, so the result
    // cannot tell it from a stored zero.
    int GetInt(const CStr& section, const CStr& key) override { return std::atoi(GetString(section, key)); }
    unsigned GetHex(const CStr& section, const CStr& key) override
    {
        unsigned value = 0;
        return std::sscanf(GetString(section, key), "%x", &value) == 1 ? value : 0;
    }
    float GetFloat(const CStr& section, const CStr& key) override
    {
        float value = 0;
        return std::sscanf(GetString(section, key), "%f", &value) == 1 ? value : 0;
    }

    void SetString(const CStr& section, const CStr& key, const CStr& value) override;
    void SetInt(const CStr& section, const CStr& key, int value) override { SetString(section, key, CStr(value)); }
    void SetFloat(const CStr& section, const CStr& key, float value) override
    {
        // Further decimals are lost: 0.12345 is stored as "0.123" and reads back as that.
        SetString(section, key, FormatStr("%.3f", value));
    }

private:
    // Moves the handle to the key's text node; false when there is none.
    bool FindKeyText(XmlNode* handle, const CStr& section, const CStr& key) const;

    int m_refCount = 0;
    ref_ptr<XmlFile> m_document;
};

bool IniFileImp::FindKeyText(XmlNode* handle, const CStr& section, const CStr& key) const
{
    if (!m_document->FirstChild(handle, kRoot) || !FindNamedChild(handle, handle, kSection, section)
        || !FindNamedChild(handle, handle, kKey, key))
        return false;
    bool found = handle->FirstChild(handle);
    // A comment or element ahead of the text is stepped over; the first text node is the value.
    while (found && !handle->IsType(XML_TEXT))
        found = handle->NextSibling(handle);
    return found;
}

const char* IniFileImp::GetString(const CStr& section, const CStr& key)
{
    ref_ptr<XmlNode> handle = m_document->CreateNode(XML_EMPTY);
    // The handle goes away on return but the text belongs to the document, so use or copy the
    // pointer before the document changes.
    return FindKeyText(handle.get(), section, key) ? handle->GetValue() : "";
}

void IniFileImp::SetString(const CStr& section, const CStr& key, const CStr& value)
{
    ref_ptr<XmlNode> root = m_document->CreateNode(XML_EMPTY);
    if (FindKeyText(root.get(), section, key)) {
        root->SetValue(value.c_str());
        return;
    }
    // The failed search may have moved this handle down the tree, so the root is looked up afresh.
    if (!m_document->FirstChild(root.get(), kRoot)) {
        root = m_document->CreateNode(XML_ELEMENT, kRoot);
        m_document->AppendChild(root.get());
    }
    ref_ptr<XmlNode> sectionNode = m_document->CreateNode(XML_EMPTY);
    if (!FindNamedChild(root.get(), sectionNode.get(), kSection, section)) {
        sectionNode = m_document->CreateNode(XML_ELEMENT, kSection);
        sectionNode->SetAttribute(kName, section.c_str());
        root->AppendChild(sectionNode.get());
    }
    ref_ptr<XmlNode> keyNode = m_document->CreateNode(XML_ELEMENT, kKey);
    keyNode->SetAttribute(kName, key.c_str());
    sectionNode->AppendChild(keyNode.get());
    const ref_ptr<XmlNode> text = m_document->CreateNode(XML_TEXT, value.c_str());
    // keyNode still stands for the node now linked in the document, so the text lands there.
    keyNode->AppendChild(text.get());
}

}  // namespace

}  // namespace tkx::cmn

namespace tkx {

cmn::IniFile* Kernel::CreateIniFile()
{
    return new cmn::IniFileImp();
}

}  // namespace tkx
