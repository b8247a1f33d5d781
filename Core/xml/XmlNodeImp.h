// The parser-side of the node and attribute handles, shared by the wrapper's sources only.
#pragma once
#include "Core/Allocate.h"
#include "Core/xml/XmlNode.h"

#include <tinyxml.h>

namespace tkx::cmn {

class XmlNodeImp final : public XmlNode, public KernelHeap {
public:
    // An owning handle takes its node's subtree down with it while the node is unlinked.
    XmlNodeImp(TiXmlNode* node, bool owns) : m_node(node), m_owns(owns) {}
    ~XmlNodeImp() override;

    int Release() override;
    int AddRef() override { return ++m_refCount; }
    int Reserved(int) override { return 0; }

    bool IsType(int kind) const override;
    bool IsNull() const override { return !m_node; }
    bool HasContent() const override;

    bool GetParent(XmlNode* out) const override;
    bool NextSibling(XmlNode* out, const char* name) const override;
    bool PreviousSibling(XmlNode* out, const char* name) const override;
    bool FirstChild(XmlNode* out, const char* name) const override;
    bool LastChild(XmlNode* out, const char* name) const override;

    bool AppendChild(XmlNode* child) override;
    bool InsertBefore(XmlNode* reference, XmlNode* child) override;
    bool InsertAfter(XmlNode* reference, XmlNode* child) override;
    bool RemoveChild(XmlNode* child) override;

    const char* GetValue() const override;
    void SetValue(const char* text) override;

    const char* GetAttribute(const char* name) const override;
    void GetAttributeCopy(const char* name, char** text, int* length) const override;
    bool SetAttribute(const char* name, const char* value) override;
    bool RemoveAttribute(const char* name) override;
    XmlAttribute* CreateAttributeHandle() const override;
    bool FirstAttribute(XmlAttribute* out) const override;

    TiXmlNode* Node() const { return m_node; }

    // Points the out handle at the node (null empties it); false when the out handle is missing
    // or still owns an unlinked node, which navigation must not drop.
    static bool Fill(XmlNode* out, TiXmlNode* node);
    // The node of a handle, null for a missing or empty one.
    static TiXmlNode* NodeOf(const XmlNode* handle);

    // Insertion and removal shared with the document's top level.
    static bool Insert(TiXmlNode* parent, XmlNode* reference, XmlNode* child, bool after);
    static bool Remove(TiXmlNode* parent, XmlNode* child);

private:
    int m_refCount = 0;
    TiXmlNode* m_node;
    bool m_owns;
};

class XmlAttributeImp final : public XmlAttribute, public KernelHeap {
public:
    int Release() override;
    int AddRef() override { return ++m_refCount; }
    int Reserved(int) override { return 0; }

    const char* GetName() const override { return m_attribute ? m_attribute->Name() : nullptr; }
    const char* GetValue() const override { return m_attribute ? m_attribute->Value() : nullptr; }
    bool Next(XmlAttribute* out) const override;
    bool IsNull() const override { return !m_attribute; }

    // Points the out handle at the attribute (null empties it); false for a missing out handle.
    static bool Fill(XmlAttribute* out, const TiXmlAttribute* attribute);

private:
    int m_refCount = 0;
    const TiXmlAttribute* m_attribute = nullptr;
};

}  // namespace tkx::cmn
