#include "Core/clazz/ObjectTree.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Object.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlRead.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

using tkx::cmn::XML_ELEMENT;
using tkx::cmn::XML_EMPTY;
using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

constexpr const char* kNodeTag = "Node";
constexpr const char* kPrefabsTag = "Prefabs";
constexpr const char* kName = "name";
constexpr const char* kClass = "class";
constexpr const char* kExtern = "extern";
// Scene nodes answer it with the index of their server item, -1 for none, which is not saved.
constexpr int kServerItemParam = 4360;
// A prefab that references itself, directly or through others, stops here.
constexpr int kMaxExternDepth = 32;

int g_externDepth = 0;

struct ExternDepth {
    ExternDepth() { ++g_externDepth; }
    ~ExternDepth() { --g_externDepth; }
};

// "extern" references may fan out (each node naming several nodes of the next file) within the
// depth limit; one read of a tree, from its outermost call on, gets this much work at most.
constexpr int kMaxTreeNodes = 200000;
constexpr int kMaxExternFiles = 10000;

struct TreeReadBudget {
    int openReads = 0;
    int nodes = 0;
    int externFiles = 0;
    bool spent = false;
};
thread_local TreeReadBudget t_budget;

// Marks a read of a tree; the outermost one starts a fresh budget.
struct TreeRead {
    TreeRead()
    {
        if (t_budget.openReads++ == 0)
            t_budget = {1, 0, 0, false};
    }
    ~TreeRead() { --t_budget.openReads; }
};

// False once the read has used its budget; the first refusal is logged.
bool Spend(int TreeReadBudget::*counter, int limit)
{
    if (t_budget.spent)
        return false;
    if (++(t_budget.*counter) <= limit)
        return true;
    t_budget.spent = true;
    tkx::LogF(tkx::LOG_ERROR, "ChildNodeFromXmlNode: tree read stopped after %d nodes and %d extern files", t_budget.nodes,
              t_budget.externFiles);
    return false;
}

CStr AttributeText(const XmlNode* element, const char* name)
{
    CStr text;
    tkx::cmn::ReadXmlString(text, element, name);
    return text;
}

// Moves the handle to the parent's first child element "Node", or from the one it holds to the
// next.
bool NextNodeElement(XmlNode* handle, bool first, const XmlNode* parent)
{
    bool found = first ? parent->FirstChild(handle, kNodeTag) : handle->NextSibling(handle, kNodeTag);
    while (found && !handle->IsType(XML_ELEMENT))
        found = handle->NextSibling(handle, kNodeTag);
    return found;
}

// An object whose reading failed goes with the children it had already made; children that
// someone else holds are only detached.
void DeleteUnreadObject(Object* object)
{
    while (Object* child = object->GetFirstChild()) {
        object->RemoveChild(child);
        if (child->GetRefCount() <= 0)
            DeleteUnreadObject(child);
    }
    delete object;
}

// The children of an object being read, by name: a tree of tens of thousands of siblings would
// otherwise scan the list once per sibling. It gives FindChild's first match; children appended
// since the last look are taken in, and any other change to the list builds it anew.
class ChildNames {
public:
    explicit ChildNames(const Object* parent) : m_parent(parent) {}

    const Object* Parent() const { return m_parent; }

    Object* Find(const char* name)
    {
        if (m_parent->GetFirstChild() != m_first || m_parent->GetChildCount() < m_count ||
            (m_last && m_last->GetParent() != m_parent))
            Clear();
        for (Object* child = m_last ? m_last->GetNextSibling() : m_parent->GetFirstChild(); child;
             child = child->GetNextSibling()) {
            m_first = m_parent->GetFirstChild();
            m_names.emplace(child->GetName().c_str(), child);
            m_last = child;
            ++m_count;
        }
        const auto found = m_names.find(name);
        if (found == m_names.end())
            return m_count == m_parent->GetChildCount() ? nullptr : m_parent->FindChild(name);
        // A child renamed since it was taken in is found by the list itself.
        return found->second->GetParent() == m_parent && found->second->GetName() == name ? found->second
                                                                                           : m_parent->FindChild(name);
    }

private:
    void Clear()
    {
        m_names.clear();
        m_first = m_last = nullptr;
        m_count = 0;
    }

    const Object* m_parent;
    std::unordered_map<std::string, Object*> m_names;
    const Object* m_first = nullptr;
    Object* m_last = nullptr;
    int m_count = 0;
};

// The objects whose children are being read on this thread, innermost last.
thread_local std::vector<ChildNames*> t_childNames;

struct IndexedChildren {
    explicit IndexedChildren(const Object* parent) : names(parent) { t_childNames.push_back(&names); }
    ~IndexedChildren() { t_childNames.pop_back(); }
    ChildNames names;
};

Object* FindChildOf(const Object* parent, const char* name)
{
    for (auto it = t_childNames.rbegin(); it != t_childNames.rend(); ++it)
        if ((*it)->Parent() == parent)
            return (*it)->Find(name);
    return parent->FindChild(name);
}

}  // namespace

bool Object::ReadFromXmlNode(XmlFile* file, XmlNode* node)
{
    const TreeRead read;
    SetName(AttributeText(node, kName));
    const Object* other = m_parent ? FindChildOf(m_parent, m_name.c_str()) : nullptr;
    if (other && other != this) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ReadFromXmlNode: name = ") + m_name + " conflicts with another child");
        return false;
    }
    const IndexedChildren children(this);
    ref_ptr<XmlNode> child = file->CreateNode(XML_EMPTY);
    for (bool found = NextNodeElement(child.get(), true, node); found; found = NextNodeElement(child.get(), false, node))
        if (!ChildNodeFromXmlNode(this, file, child.get()))
            return false;
    return true;
}

bool Object::PostReadFromXmlNode(XmlFile*, XmlNode*)
{
    return true;
}

bool Object::WriteToXmlNode(XmlFile* file, XmlNode* node)
{
    if (m_name.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "Warning: node have no name, added default");
        SetName(CStr("Node") + CStr(TakeNameNumber()));
    }
    node->SetAttribute(kName, m_name.c_str());
    node->SetAttribute(kClass, GetClass()->m_name);
    for (Object* child = m_firstChild; child; child = child->m_nextSibling) {
        int32_t serverItem = 0;
        child->GetParam(kServerItemParam, &serverItem);
        if (!child->GetSaveWithParent() || serverItem == -1)
            continue;
        ref_ptr<XmlNode> element = file->CreateNode(XML_ELEMENT, kNodeTag);
        child->WriteToXmlNode(file, element.get());
        node->AppendChild(element.get());
    }
    return true;
}

Object* ChildNodeFromXmlNode(Object* parent, XmlFile* file, XmlNode* element)
{
    const TreeRead read;
    if (!Spend(&TreeReadBudget::nodes, kMaxTreeNodes))
        return nullptr;
    const CStr name = AttributeText(element, kName);
    if (const Object* existing = FindChildOf(parent, name.c_str())) {
        tkx::LogF(tkx::LOG_ERROR, "ChildNodeFromXmlNode: node w/ same name already exists as a child: '%s', address = %ju",
                  name.c_str(), static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(existing)));
        return nullptr;
    }
    const char* reference = element->GetAttribute(kExtern);
    Object* object = nullptr;
    if (reference) {
        object = ChildNodeFromXmlFile(parent, reference);
        if (!object)
            return nullptr;
    } else {
        const char* className = element->GetAttribute(kClass);
        object = tkx::g_Kernel->New(className ? className : "");
    }
    if (object) {
        if (!object->ReadFromXmlNode(file, element)) {
            if (!reference)
                DeleteUnreadObject(object);
        } else if (!reference && !parent->AddChild(object)) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("ChildNodeFromXmlNode: ") + parent->GetClassName() + " cannot hold node: name = " +
                                             name + ", class = " + object->GetClassName());
            DeleteUnreadObject(object);
        } else if (object->PostReadFromXmlNode(file, element)) {
            return object;
        }
    }
    tkx::LogLine(tkx::LOG_ERROR, CStr("ChildNodeFromXmlNode: Cannot load node: name = ") + name);
    return nullptr;
}

Object* ChildNodeFromXmlFile(Object* parent, const char* reference)
{
    const TreeRead read;
    const CStr text(reference);
    const int colon = text.Find(':');
    if (colon <= 0) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ChildNodeFromXmlFile: invalid 'extern' format :") + text);
        return nullptr;
    }
    if (g_externDepth >= kMaxExternDepth) {
        tkx::LogF(tkx::LOG_ERROR, "ChildNodeFromXmlFile: 'extern' references nested deeper than %d: %s", kMaxExternDepth,
                  text.c_str());
        return nullptr;
    }
    if (!Spend(&TreeReadBudget::externFiles, kMaxExternFiles))
        return nullptr;
    const ExternDepth depth;
    const CStr path = text.SubStr(0, colon);
    const CStr nodeName = text.SubStr(colon + 1);

    CStr error;
    ref_ptr<XmlFile> prefabs = tkx::cmn::ReadXmlFile(path.c_str(), &error);
    if (!prefabs) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ChildNodeFromXmlFile: ") + error);
        return nullptr;
    }
    ref_ptr<XmlNode> root = prefabs->CreateNode(XML_EMPTY);
    if (!prefabs->FirstChild(root.get(), kPrefabsTag)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ChildNodeFromXmlFile: Prefabs node should be root node in ") + text);
        return nullptr;
    }
    ref_ptr<XmlNode> node = prefabs->CreateNode(XML_EMPTY);
    for (bool found = NextNodeElement(node.get(), true, root.get()); found;
         found = NextNodeElement(node.get(), false, root.get())) {
        const char* candidate = node->GetAttribute(kName);
        if (candidate && nodeName == candidate)
            return ChildNodeFromXmlNode(parent, prefabs.get(), node.get());
    }
    tkx::LogLine(tkx::LOG_INFO, CStr("ChildNodeFromXmlFile: cannot find ") + nodeName + " in " + path);
    return nullptr;
}
