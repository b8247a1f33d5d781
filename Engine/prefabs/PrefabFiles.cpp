// Reading prefab list files and prefab files into a PrefabList.
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/ref_ptr.h"
#include "Core/scoped_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/prefabs/PrefabList.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"

#include <cstring>

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace prefabfiles {

constexpr const char* kNodeTag = "Node";

// Missing and Unparsed are kept apart because the callers pass over a missing file without a
// message but report one that does not parse.
enum class ReadResult { Missing, Unparsed, Read };

// The document of a file the file server finds; Missing when it does not open, Unparsed with
// the parser's error text.
ReadResult ReadDocument(const CStr& path, ref_ptr<XmlFile>& document, CStr& error)
{
    scoped_ptr<tkx::IFile> in(tkx::g_Kernel->GetFileServer()->CreateFile());
    if (!in->Open(path.c_str(), tkx::FILE_READ))
        return ReadResult::Missing;
    document = tkx::g_Kernel->CreateXmlFile();
    const bool parsed = document->Load(in.get());
    in->Close();
    if (parsed)
        return ReadResult::Read;
    const char* text = document->GetErrorText();
    error = text ? text : "";
    return ReadResult::Unparsed;
}

// A missing attribute becomes an empty string, so callers cannot tell it from an empty one.
CStr Attribute(const XmlNode* element, const char* name)
{
    const char* text = element->GetAttribute(name);
    return CStr(text ? text : "");
}

// Calls visit for every "Node" element child of parent, in order.
template <typename Visit>
void ForEachNodeElement(XmlFile& file, const XmlNode* parent, Visit visit)
{
    // One handle is moved from sibling to sibling, so visit must not keep the pointer after it
    // returns.
    ref_ptr<XmlNode> child(file.CreateNode(0));
    for (bool found = parent->FirstChild(child.get(), kNodeTag); found;
         found = child->NextSibling(child.get(), kNodeTag))
        if (child->IsType(tkx::cmn::XML_ELEMENT))
            visit(child.get());
}

// Takes root and the nodes below it out of the scene graph. Nodes without the registered bit are
// passed over, so a second call changes nothing; the bit is cleared even when there is no graph to
// tell.
void LeaveScene(SgNode* root)
{
    SceneGraph* graph = GetSceneGraph();
    const auto leave = [graph](SgNode* node) {
        if ((node->GetRegistration() & SgNode::kRegistered) == 0)
            return;
        if (graph)
            graph->UnregisterNode(node);
        node->SetRegistration(node->GetRegistration() & ~SgNode::kRegistered);
    };
    leave(root);
    ForEachNodeBelow(root, leave);
}

// Builds one entry from the child elements. A child that does not load is left out and the others
// stay. Each child's name should contain the parent's, as "lamp_01" contains "lamp"; a mismatch is
// only logged and the child is kept.
void LoadMultiPrefab(PrefabList& list, XmlFile& file, const XmlNode* element, const CStr& name)
{
    PrefabList::Entry entry;
    entry.single = false;
    ForEachNodeElement(file, element, [&](XmlNode* alternative) {
        SgNode* node = LoadPrefabNode(&file, alternative);
        if (!node)
            return;
        entry.alternatives.push_back(node);
        if (!std::strstr(node->GetName().c_str(), name.c_str()))
            tkx::LogLine(tkx::LOG_INFO,
                         CStr("Warning: multieffect child names doesn't match for parent name. For effect ") + name);
    });
    tkx::Assert(!entry.alternatives.empty(), "!effData.effects.empty()");
    list.Append(name, std::move(entry));
}

// A document without a "Prefabs" root adds nothing and reports nothing. A multi is listed under
// the element's "name" attribute, a single under the name its loaded node carries.
void LoadPrefabFile(PrefabList& list, XmlFile& file)
{
    ref_ptr<XmlNode> root(file.CreateNode(0));
    if (!file.FirstChild(root.get(), "Prefabs"))
        return;
    ForEachNodeElement(file, root.get(), [&](XmlNode* element) {
        bool multi = false;
        tkx::ReadBoolWord(Attribute(element, "multi").c_str(), multi);
        const CStr name = Attribute(element, "name");
        if (multi) {
            LoadMultiPrefab(list, file, element, name);
            return;
        }
        if (SgNode* node = LoadPrefabNode(&file, element)) {
            PrefabList::Entry entry;
            entry.node = node;
            list.Append(node->GetName(), std::move(entry));
        }
    });
}

}  // namespace prefabfiles

// Creates the object by its class name, reads it in two passes and detaches the tree. The caller
// owns the result. Every failure, from an unknown class to a failed second pass, ends in the same
// log line, and whatever was created is deleted before null is returned.
SgNode* LoadPrefabNode(XmlFile* file, XmlNode* element)
{
    using namespace prefabfiles;
    const CStr className = Attribute(element, "class");
    Object* object = tkx::g_Kernel->New(className.c_str());
    SgNode* node = object ? AsSceneNode(object) : nullptr;
    // An object that is not a scene node has to go here, since the cleanup below only knows node.
    if (object && !node)
        delete object;
    // The second pass runs only when the first succeeded, and the tree is detached only after
    // both, so that nodes registered while reading are caught too.
    if (node && node->ReadFromXmlNode(file, element) && node->PostReadFromXmlNode(file, element)) {
        LeaveScene(node);
        return node;
    }
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Couldn't load prefab '") + Attribute(element, "name") +
                                     ". Check if you have child nodes with duplicate names.");
    if (node) {
        // LeaveScene has not run on this path, so parts of the tree can still be registered; the
        // graph therefore destroys the node whenever there is one.
        if (SceneGraph* graph = GetSceneGraph())
            graph->DestroyNode(&node);
        else
            delete node;
    }
    return nullptr;
}

// Works in two stages: the list file yields the paths, then each file is read in list order. That
// order sets the prefab indices and decides which of two equal names the index finds.
bool CreatePrefabsFromFile(PrefabList& list, const CStr& path)
{
    using namespace prefabfiles;
    ref_ptr<XmlFile> document;
    CStr error;
    const ReadResult listRead = ReadDocument(path, document, error);
    if (listRead == ReadResult::Missing)
        return false;
    if (listRead == ReadResult::Unparsed) {
        tkx::LogLine(tkx::LOG_INFO, CStr("CreatePrefabsFromFile(): Can't parse: ") + error);
        return false;
    }
    tkx::Vector<CStr> files;
    ref_ptr<XmlNode> root(document->CreateNode(0));
    // A list document without this root leaves files empty, and the call still succeeds.
    if (document->FirstChild(root.get(), "PrefabFiles")) {
        ref_ptr<XmlNode> item(document->CreateNode(0));
        for (bool found = root->FirstChild(item.get(), "Item"); found; found = item->NextSibling(item.get(), "Item"))
            if (item->IsType(tkx::cmn::XML_ELEMENT))
                files.push_back(Attribute(item.get(), "file"));
    }
    for (const CStr& file : files) {
        ref_ptr<XmlFile> prefabs;
        const ReadResult read = ReadDocument(file, prefabs, error);
        if (read == ReadResult::Missing)
            continue;
        if (read == ReadResult::Unparsed) {
            tkx::g_Kernel->MessageBox(nullptr, (CStr("Can't parse: ") + error).c_str(), "error", 0);
            return false;
        }
        LoadPrefabFile(list, *prefabs);
    }
    // One rebuild after the last file is enough, because loading does not look names up; until
    // then GetPrefabIndex does not find the new prefabs.
    list.RebuildIndex();
    return true;
}
