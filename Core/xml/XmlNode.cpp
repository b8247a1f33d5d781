/*
 * Implements the node and attribute handles as thin pointers into a TinyXML tree. Navigation looks
 * up a node and passes the result to Fill, which repoints the out handle, while insertion and
 * removal go through the static Insert and Remove. A handle with its owning flag set deletes its
 * node on destruction unless the node has gained a parent. Handles passed in are cast to the
 * implementation class unchecked, so they must be of that class.
 */
#include "Core/xml/XmlNodeImp.h"

#include "Core/Assert.h"
#include "Core/xml/NodeLinks.h"

#include <cstring>

namespace tkx::cmn {

namespace {

// The walk begins at the node itself, so inserting a node into itself is caught as well as
// inserting it below one of its descendants.
bool IsSelfOrAncestor(const TiXmlNode* candidate, const TiXmlNode* node)
{
    for (; node; node = node->Parent())
        if (node == candidate)
            return true;
    return false;
}

TiXmlElement* ElementOf(TiXmlNode* node) { return node ? node->ToElement() : nullptr; }

}  // namespace

XmlNodeImp::~XmlNodeImp()
{
    // A node that was linked through another handle belongs to its tree now.
    if (m_owns && m_node && !m_node->Parent())
        delete m_node;
}

int XmlNodeImp::Release()
{
    // The count is kept in a local because the member is gone after the delete. Releasing a new
    // handle, whose count is 0, gives -1 and destroys it.
    const int count = --m_refCount;
    if (count <= 0)
        delete this;
    return count;
}

bool XmlNodeImp::IsType(int kind) const
{
    // The public kinds start at 1 and the parser's at 0, so XML_ELEMENT (2) is compared with 1.
    // XML_EMPTY fails the range check and gives false even for an empty handle.
    return m_node && kind >= XML_DOCUMENT && kind <= XML_DECLARATION && m_node->Type() == kind - 1;
}

bool XmlNodeImp::HasContent() const
{
    if (!m_node)
        return false;
    const TiXmlElement* element = m_node->ToElement();
    return (element && element->FirstAttribute()) || m_node->FirstChild();
}

bool XmlNodeImp::Fill(XmlNode* out, TiXmlNode* node)
{
    if (!out)
        return false;
    auto* handle = static_cast<XmlNodeImp*>(out);
    // A refused handle keeps its node and its ownership, so a false result does not prove that the
    // handle is empty.
    if (!Assert(!(handle->m_owns && handle->m_node && !handle->m_node->Parent()), "!m_owns"))
        return false;
    handle->m_node = node;
    handle->m_owns = false;
    return node != nullptr;
}

TiXmlNode* XmlNodeImp::NodeOf(const XmlNode* handle)
{
    return handle ? static_cast<const XmlNodeImp*>(handle)->m_node : nullptr;
}

bool XmlNodeImp::GetParent(XmlNode* out) const
{
    return Fill(out, m_node ? m_node->Parent() : nullptr);
}

bool XmlNodeImp::NextSibling(XmlNode* out, const char* name) const
{
    // The search finishes before Fill writes, which lets the out handle be this very handle.
    TiXmlNode* found = !m_node ? nullptr : name ? m_node->NextSibling(name) : m_node->NextSibling();
    return Fill(out, found);
}

bool XmlNodeImp::PreviousSibling(XmlNode* out, const char* name) const
{
    TiXmlNode* found = !m_node ? nullptr : name ? m_node->PreviousSibling(name) : m_node->PreviousSibling();
    return Fill(out, found);
}

bool XmlNodeImp::FirstChild(XmlNode* out, const char* name) const
{
    TiXmlNode* found = !m_node ? nullptr : name ? m_node->FirstChild(name) : m_node->FirstChild();
    return Fill(out, found);
}

bool XmlNodeImp::LastChild(XmlNode* out, const char* name) const
{
    TiXmlNode* found = !m_node ? nullptr : name ? m_node->LastChild(name) : m_node->LastChild();
    return Fill(out, found);
}

bool XmlNodeImp::Insert(TiXmlNode* parent, XmlNode* reference, XmlNode* child, bool after)
{
    TiXmlNode* node = NodeOf(child);
    if (!parent || !node || node->Type() == TiXmlNode::TINYXML_DOCUMENT)
        return false;
    TiXmlNode* anchor = NodeOf(reference);
    if (reference && !Assert(anchor && anchor->Parent() == parent, "reference->Parent() == this"))
        return false;
    // A node linked under itself would make a cycle.
    if (!Assert(!IsSelfOrAncestor(node, parent), "child is not an ancestor"))
        return false;
    // Ownership ends only after the checks have passed, so a refused child stays with the handle
    // that owned it.
    static_cast<XmlNodeImp*>(child)->m_owns = false;
    // Going on would unlink the very anchor from which the new position is taken.
    if (node == anchor)
        return true;
    // Unlinking must precede the lookup of the neighbour. With children A and B and A inserted
    // before B, looking first would give A as its own predecessor; this way previous is null and A
    // goes first.
    UnlinkNode(node);
    TiXmlNode* previous = !anchor ? parent->LastChild() : after ? anchor : anchor->PreviousSibling();
    LinkNodeAfter(parent, previous, node);
    return true;
}

bool XmlNodeImp::Remove(TiXmlNode* parent, XmlNode* child)
{
    TiXmlNode* node = NodeOf(child);
    if (!parent || !node)
        return false;
    if (!Assert(node->Parent() == parent, "removeThis->parent == this"))
        return false;
    UnlinkNode(node);
    // Other handles on the node or its subtree are not emptied and must not be used after this.
    delete node;
    auto* handle = static_cast<XmlNodeImp*>(child);
    handle->m_node = nullptr;
    handle->m_owns = false;
    return true;
}

bool XmlNodeImp::AppendChild(XmlNode* child) { return Insert(m_node, nullptr, child, true); }
bool XmlNodeImp::InsertBefore(XmlNode* reference, XmlNode* child)
{
    return reference && Insert(m_node, reference, child, false);
}
bool XmlNodeImp::InsertAfter(XmlNode* reference, XmlNode* child)
{
    return reference && Insert(m_node, reference, child, true);
}
bool XmlNodeImp::RemoveChild(XmlNode* child) { return Remove(m_node, child); }

const char* XmlNodeImp::GetValue() const { return m_node ? m_node->Value() : nullptr; }

void XmlNodeImp::SetValue(const char* text)
{
    if (m_node)
        m_node->SetValue(text ? text : "");
}

const char* XmlNodeImp::GetAttribute(const char* name) const
{
    const TiXmlElement* element = ElementOf(m_node);
    return element && name ? element->Attribute(name) : nullptr;
}

void XmlNodeImp::GetAttributeCopy(const char* name, char** text, int* length) const
{
    const char* value = GetAttribute(name);
    if (!value)
        value = "";
    const size_t size = std::strlen(value);
    // The terminator counts in the buffer but not in the length: "ab" takes 3 bytes and reports 2.
    // When the allocation fails, the caller gets null and 0.
    auto* copy = static_cast<char*>(Allocate(size + 1));
    if (copy)
        std::memcpy(copy, value, size + 1);
    if (text)
        *text = copy;
    if (length)
        *length = copy ? static_cast<int>(size) : 0;
}

bool XmlNodeImp::SetAttribute(const char* name, const char* value)
{
    TiXmlElement* element = ElementOf(m_node);
    if (!element || !name)
        return false;
    element->SetAttribute(name, value ? value : "");
    return element->Attribute(name) != nullptr;
}

bool XmlNodeImp::RemoveAttribute(const char* name)
{
    TiXmlElement* element = ElementOf(m_node);
    if (!element)
        return false;
    // An element gives true even when the name is null and nothing is removed.
    if (name)
        element->RemoveAttribute(name);
    return true;
}

XmlAttribute* XmlNodeImp::CreateAttributeHandle() const { return new XmlAttributeImp(); }

bool XmlNodeImp::FirstAttribute(XmlAttribute* out) const
{
    const TiXmlElement* element = ElementOf(m_node);
    return XmlAttributeImp::Fill(out, element ? element->FirstAttribute() : nullptr);
}

int XmlAttributeImp::Release()
{
    const int count = --m_refCount;
    if (count <= 0)
        delete this;
    return count;
}

bool XmlAttributeImp::Fill(XmlAttribute* out, const TiXmlAttribute* attribute)
{
    if (!out)
        return false;
    // An attribute handle owns nothing, so it needs no ownership check before it is repointed.
    static_cast<XmlAttributeImp*>(out)->m_attribute = attribute;
    return attribute != nullptr;
}

bool XmlAttributeImp::Next(XmlAttribute* out) const
{
    return Fill(out, m_attribute ? m_attribute->Next() : nullptr);
}

}  // namespace tkx::cmn
