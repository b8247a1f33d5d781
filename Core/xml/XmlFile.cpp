/*
 * Puts a TinyXML document behind the XmlFile interface. Load reads the whole file into a padded
 * block, checks its shape and then parses it; failures after the null check are kept in the
 * document's error state, which GetErrorText and Save consult. Calls on top-level nodes go to
 * XmlNodeImp with the document as the parent. Saving, or even reading the declaration, adds a
 * default declaration when the document has none.
 */
#include "Core/xml/XmlFile.h"

#include "Core/Allocate.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/IFile.h"
#include "Core/stringtkx.h"
#include "Core/xml/NodeLinks.h"
#include "Core/xml/XmlNesting.h"
#include "Core/xml/XmlNodeImp.h"
#include "Core/xml/XmlPrinter.h"

#include <tinyxml.h>

#include <cstring>

namespace tkx::cmn {

namespace {

constexpr const char* kDefaultVersion = "1.0";
constexpr const char* kDefaultEncoding = "windows-1251";
constexpr const char* kDefaultStandalone = "yes";
// Zero bytes after the text: the terminator and a margin for the parser's look-ahead.
constexpr uint64_t kTextPadding = 4;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Zero bytes count as white space too, so a file holding just a byte order mark loads without an
// error.
bool IsWhiteSpaceOnly(const char* text, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        switch (text[i]) {
        case ' ': case '\t': case '\n': case '\r': case '\v': case '\f':
            break;
        default:
            return false;
        }
    }
    return true;
}

class FileOutput final : public XmlOutput {
public:
    explicit FileOutput(IFile& file) : m_file(file) {}
    bool Write(const char* bytes, size_t count) override
    {
        // A short write counts as a failure, because the result is compared with the full count.
        return m_file.Write(bytes, static_cast<uint32_t>(count)) == count;
    }

private:
    IFile& m_file;
};

// The document and its interface in one kernel-heap block.
class XmlFileImp final : public XmlFile, public KernelHeap {
public:
    // Text content keeps its white space; the parser's setting is global.
    XmlFileImp() { TiXmlBase::SetCondenseWhiteSpace(false); }

    int Release() override
    {
        // The count is copied to a local because the member no longer exists after the delete.
        const int count = --m_refCount;
        if (count <= 0)
            delete this;
        return count;
    }
    int AddRef() override { return ++m_refCount; }
    int Reserved(int) override { return 0; }

    bool Load(IFile* file) override;
    bool Save(IFile* file) override;
    const char* GetErrorText() const override { return m_document.Error() ? m_document.ErrorDesc() : nullptr; }

    XmlNode* CreateNode(int kind, const char* text) override;

    bool FirstChild(XmlNode* out, const char* name) const override
    {
        TiXmlNode* top = Top();
        return XmlNodeImp::Fill(out, name ? top->FirstChild(name) : top->FirstChild());
    }
    bool LastChild(XmlNode* out, const char* name) const override
    {
        TiXmlNode* top = Top();
        return XmlNodeImp::Fill(out, name ? top->LastChild(name) : top->LastChild());
    }
    bool AppendChild(XmlNode* child) override { return XmlNodeImp::Insert(Top(), nullptr, child, true); }
    bool InsertBefore(XmlNode* reference, XmlNode* child) override
    {
        // A null reference is refused here because Insert receives null from AppendChild, where it
        // stands for no reference node.
        return reference && XmlNodeImp::Insert(Top(), reference, child, false);
    }
    bool InsertAfter(XmlNode* reference, XmlNode* child) override
    {
        return reference && XmlNodeImp::Insert(Top(), reference, child, true);
    }
    bool RemoveChild(XmlNode* child) override { return XmlNodeImp::Remove(Top(), child); }

    void GetDeclaration(CStr* version, CStr* encoding, CStr* standalone) override;
    void SetDeclaration(const char* version, const char* encoding, const char* standalone) override;

private:
    TiXmlNode* Top() const { return const_cast<TiXmlDocument*>(&m_document); }
    TiXmlDeclaration* EnsureDeclaration();

    int m_refCount = 0;
    TiXmlDocument m_document;
};

bool XmlFileImp::Load(IFile* file)
{
    if (!file)
        return false;
    // In 64 bits: a file of 4294967295 bytes and its padding would wrap a 32-bit sum.
    const uint64_t size = file->GetSize();
    auto* text = size + kTextPadding <= kLargestBlock ? static_cast<char*>(Allocate(size + kTextPadding)) : nullptr;
    if (!text) {
        LogF(LOG_ERROR, "XmlFile: cannot take %llu bytes for the text", static_cast<unsigned long long>(size));
        // TinyXML keeps the first error it is given and ignores later ones, so an old error is
        // cleared before the new one is set.
        m_document.ClearError();
        m_document.SetError(TiXmlBase::TIXML_ERROR, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    const uint32_t read = file->Read(text, static_cast<uint32_t>(size));
    // The zeros follow the bytes really read: if 90 of 100 arrive, the text ends at index 90 and
    // the unread rest is not parsed.
    std::memset(text + read, 0, kTextPadding);
    // A byte order mark is stepped over; the bytes after it are read as they stand.
    const uint32_t skip = read >= 3 && std::memcmp(text, kByteOrderMark, 3) == 0 ? 3 : 0;
    const char* body = text + skip;
    const uint32_t length = read - skip;
    // The parser calls white space alone an empty document; it is an empty document, but a
    // file without a single byte stays an error.
    if (read > 0 && IsWhiteSpaceOnly(body, length)) {
        m_document.ClearError();
    } else if (const XmlShape shape = ScanXmlShape(body, length); shape != XmlShape::Fits) {
        // The shape is checked ahead of Parse because the parser recurses into nested elements, so
        // its stack use grows with the depth of the file.
        if (shape == XmlShape::TooDeep)
            LogF(LOG_ERROR, "XmlFile: elements nest deeper than %d levels", kMaxXmlNesting);
        else
            LogF(LOG_ERROR, "XmlFile: an element has more than %d attributes", kMaxXmlAttributes);
        m_document.ClearError();
        m_document.SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    } else {
        // The engine's files are windows-1251 text: one byte is one character whatever the
        // declaration says, so no multi-byte sequence can run past the end.
        m_document.Parse(body, nullptr, TIXML_ENCODING_LEGACY);
    }
    // The parser has copied names and values into its own nodes, so the block can go.
    tkx::Release(text);
    return !m_document.Error();
}

bool XmlFileImp::Save(IFile* file)
{
    if (!file)
        return false;
    EnsureDeclaration();
    FileOutput output(*file);
    XmlPrinter printer(output);
    const bool written = printer.Print(m_document);
    // A document still carrying a load error reports failure even when its bytes were written;
    // WriteXmlFile then does not commit, and the previous file stays.
    return written && !m_document.Error();
}

// The text is the tag name of an element or the content of a text node; comment and unknown nodes
// ignore it. An empty handle refers to no node until a lookup fills it, and an unlisted kind gives
// null.
XmlNode* XmlFileImp::CreateNode(int kind, const char* text)
{
    const char* value = text ? text : "";
    switch (kind) {
    case XML_EMPTY:
        return new XmlNodeImp(nullptr, false);
    case XML_ELEMENT:
        return new XmlNodeImp(new TiXmlElement(value), true);
    case XML_COMMENT:
        return new XmlNodeImp(new TiXmlComment(), true);
    case XML_UNKNOWN:
        return new XmlNodeImp(new TiXmlUnknown(), true);
    case XML_TEXT:
        return new XmlNodeImp(new TiXmlText(value), true);
    default:
        return nullptr;
    }
}

TiXmlDeclaration* XmlFileImp::EnsureDeclaration()
{
    for (TiXmlNode* node = m_document.FirstChild(); node; node = node->NextSibling())
        if (TiXmlDeclaration* declaration = node->ToDeclaration())
            return declaration;
    auto* declaration = new TiXmlDeclaration(kDefaultVersion, kDefaultEncoding, kDefaultStandalone);
    // Null as the previous node makes it the first child, where XML requires the declaration to
    // stand. The node itself is linked, not a copy, so the returned pointer is the one in the
    // document, which now owns it.
    LinkNodeAfter(&m_document, nullptr, declaration);
    return declaration;
}

void XmlFileImp::GetDeclaration(CStr* version, CStr* encoding, CStr* standalone)
{
    const TiXmlDeclaration* declaration = EnsureDeclaration();
    const struct {
        CStr* out;
        const char* text;
    } fields[] = {
        {version, declaration->Version()},
        {encoding, declaration->Encoding()},
        {standalone, declaration->Standalone()},
    };
    // Null outputs are skipped and an empty field leaves the caller's string as it was: a
    // declaration with just a version changes version alone, so callers can preset defaults.
    for (const auto& field : fields)
        if (field.out && *field.text)
            *field.out = field.text;
}

void XmlFileImp::SetDeclaration(const char* version, const char* encoding, const char* standalone)
{
    // A null argument keeps the current value of its field. The new declaration is built as a
    // temporary before the assignment, so the old values are still intact while they are read.
    TiXmlDeclaration* declaration = EnsureDeclaration();
    // The parser's declaration has no setters; assigning keeps the node and its links.
    *declaration = TiXmlDeclaration(version ? version : declaration->Version(),
                                    encoding ? encoding : declaration->Encoding(),
                                    standalone ? standalone : declaration->Standalone());
}

}  // namespace

}  // namespace tkx::cmn

namespace tkx {

cmn::XmlFile* Kernel::CreateXmlFile()
{
    // Returned with a count of 0; the caller takes the first reference.
    return new cmn::XmlFileImp();
}

}  // namespace tkx
