#include "Core/clazz/ObjectTree.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Object.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlRead.h"

#include <cstdint>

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

}  // namespace

bool Object::ReadFromXmlNode(XmlFile* file, XmlNode* node)
{
    const TreeRead read;
    SetName(AttributeText(node, kName));
    const Object* other = m_parent ? m_parent->FindChild(m_name.c_str()) : nullptr;
    if (other && other != this) {
        tkx::LogLine(tkx::LOG_INFO, CStr("ReadFromXmlNode: name = ") + m_name + " conflicts with another child");
        return false;
    }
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
    if (const Object* existing = parent->FindChild(name.c_str())) {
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
        if (object->ReadFromXmlNode(file, element)) {
            if (!reference)
                parent->AddChild(object);
            if (object->PostReadFromXmlNode(file, element))
                return object;
        } else if (!reference) {
            DeleteUnreadObject(object);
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
