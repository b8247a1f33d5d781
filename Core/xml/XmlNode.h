// Handles on the nodes and attributes of an XML document (see XmlFile.h). A handle refers to one
// node of a document, or to none (an empty handle). Handles made for navigation never own what
// they point at: loops reuse one handle by passing it as its own out handle,
//
//     for (bool found = root->FirstChild(node, "Node"); found; found = node->NextSibling(node, "Node"))
//
// A handle made by XmlFile::CreateNode owns its new node until an insertion links the node into a
// tree; a handle that still owns its node destroys it (and its subtree) with itself. A handle
// never keeps its document alive. Handles are reference counted from 0 like every XML object:
// AddRef and Release return the new count and Release destroys at 0 or below.
#pragma once

class CStr;

namespace tkx::cmn {

class XmlAttribute;

// Node kinds as XmlNode::IsType numbers them.
enum XmlNodeKind : int {
    XML_EMPTY = 0,
    XML_DOCUMENT = 1,
    XML_ELEMENT = 2,
    XML_COMMENT = 3,
    XML_UNKNOWN = 4,  // a construct the parser keeps uninterpreted, such as <!DOCTYPE ...>
    XML_TEXT = 5,
    XML_DECLARATION = 6,
};

class XmlNode {
public:
    virtual ~XmlNode() = default;
    virtual int Release() = 0;
    virtual int AddRef() = 0;
    virtual int Reserved(int) = 0;

    virtual bool IsType(int kind) const = 0;
    virtual bool IsNull() const = 0;
    // An element with an attribute, or any node with a child.
    virtual bool HasContent() const = 0;

    // Navigation: the out handle (which may be this handle) takes the node found, or becomes
    // empty when there is none. A null name takes any node; otherwise the node's value must equal
    // the name (an element's tag name).
    virtual bool GetParent(XmlNode* out) const = 0;
    virtual bool NextSibling(XmlNode* out, const char* name = nullptr) const = 0;
    virtual bool PreviousSibling(XmlNode* out, const char* name = nullptr) const = 0;
    virtual bool FirstChild(XmlNode* out, const char* name = nullptr) const = 0;
    virtual bool LastChild(XmlNode* out, const char* name = nullptr) const = 0;

    // Insertion links the child handle's node itself (handles into its subtree stay valid) and
    // ends the child handle's ownership. The reference must be a child of this node.
    virtual bool AppendChild(XmlNode* child) = 0;
    virtual bool InsertBefore(XmlNode* reference, XmlNode* child) = 0;
    virtual bool InsertAfter(XmlNode* reference, XmlNode* child) = 0;
    // Unlinks and destroys a child of this node; the child handle becomes empty.
    virtual bool RemoveChild(XmlNode* child) = 0;

    // Tag name of an element, text of a text node, body of a comment.
    virtual const char* GetValue() const = 0;
    virtual void SetValue(const char* text) = 0;

    // The value of the attribute (owned by the document), or null when there is none.
    virtual const char* GetAttribute(const char* name) const = 0;
    // A copy of the value in a new kernel-heap buffer that the caller releases; a missing
    // attribute gives an empty text of length 0.
    virtual void GetAttributeCopy(const char* name, char** text, int* length) const = 0;
    // Adds or replaces the attribute; false when the node is not an element.
    virtual bool SetAttribute(const char* name, const char* value) = 0;
    virtual bool RemoveAttribute(const char* name) = 0;
    virtual XmlAttribute* CreateAttributeHandle() const = 0;
    virtual bool FirstAttribute(XmlAttribute* out) const = 0;
};

// A handle on one attribute of an element, or on none.
class XmlAttribute {
public:
    virtual ~XmlAttribute() = default;
    virtual int Release() = 0;
    virtual int AddRef() = 0;
    virtual int Reserved(int) = 0;

    virtual const char* GetName() const = 0;
    virtual const char* GetValue() const = 0;
    // The out handle (which may be this one) takes the next attribute of the same element.
    virtual bool Next(XmlAttribute* out) const = 0;
    virtual bool IsNull() const = 0;
};

}  // namespace tkx::cmn
