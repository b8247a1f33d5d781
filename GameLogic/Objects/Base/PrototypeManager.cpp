/*
 * Loads prototype records from a tree of XML files into an array whose index is the record's id,
 * and answers lookups over it. ReadFile parses one file and hands its root to ReadChildren, which
 * passes elements to a handler and returns to ReadFile for a Folder that names a file. Loading and
 * refreshing share this walk and differ in the handler, while one Includes value carries the state
 * of the walk. Parent ids are resolved once the walk is over. The manager owns the records until
 * Clear deletes them.
 */
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include "Core/Assert.h"
#include "Core/FilePath.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/scoped_ptr.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "platform/fs/FileSystem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ai {

namespace {

PrototypeManager* g_prototypeManager = nullptr;

// Folder includes nest at most this deep, and one load reads at most this many files.
constexpr size_t kMaxIncludeDepth = 32;
constexpr int kMaxIncludedFiles = 2000;

// A file's identity in the chain of open files: its canonical path on disk, its full name in the
// file server otherwise.
std::string FileIdentity(const CStr& path)
{
    // The result is only compared, in the check for recursive includes; the canonical form lets
    // two spellings of one path count as the same file.
    CStr full;
    tkx::g_Kernel->GetFileServer()->MakeFullPath(path.c_str(), full);
    const std::string canonical = platform::fs::CanonicalPath(full.c_str());
    return canonical.empty() ? std::string(full.c_str()) : canonical;
}

// The folder that includes are read from: the file's own, none for a bare file name.
CStr IncludeFolder(const CStr& path)
{
    const CStr folder = GetFilePath(path.c_str());
    // A folder equal to the whole path means that no folder part was split off. The copy has its
    // slashes normalised so that the comparison does not depend on how they were written.
    CStr normalized = path;
    normalized.NormalizePathSlashes();
    return folder == normalized ? CStr() : folder;
}

}  // namespace

// The files open on the way down from the loaded file and what the load has read so far.
struct PrototypeManager::Includes {
    // Identities of the files being walked right now, outermost first; a file is on it only while
    // its children are read.
    std::vector<std::string> open;
    int files = 0;
    // Once set, each further ReadFile of this load returns at once, but the remaining plain
    // elements of the files already open are still handled.
    bool stopped = false;
};

PrototypeManager* GetPrototypeManager()
{
    return g_prototypeManager;
}

void SetPrototypeManager(PrototypeManager* manager)
{
    g_prototypeManager = manager;
}

PrototypeManager::PrototypeManager(RecordFactory factory) : m_factory(factory) {}

PrototypeManager::~PrototypeManager()
{
    Clear();
    // Another manager may have been installed since, and that one must stay.
    if (g_prototypeManager == this)
        g_prototypeManager = nullptr;
}

void PrototypeManager::Clear()
{
    for (PrototypeInfo* prototype : m_prototypes)
        delete prototype;
    // The maps hold indexes into the array, so they are emptied together with it. Localized names
    // and forms go too: those set before LoadFromFile have to be set again after it, whereas
    // AddFromFile keeps them.
    m_prototypes.clear();
    m_localizedNames.clear();
    m_forms.clear();
    m_nameToId.clear();
    m_firstByName.clear();
}

void PrototypeManager::LoadFromFile(const char* path)
{
    Clear();
    AddFromFile(path);
}

void PrototypeManager::AddFromFile(const char* path)
{
    // Each load starts with fresh limits and an empty chain of open files.
    Includes includes;
    ++m_loadingDepth;
    ReadFile(CStr(path), &PrototypeManager::LoadPrototype, includes);
    --m_loadingDepth;
    // Runs over the records of earlier loads as well, after the whole tree has been read and its
    // names are registered.
    for (PrototypeInfo* prototype : m_prototypes)
        prototype->ResolveParent();
}

void PrototypeManager::Refresh(const char* path)
{
    Includes includes;
    // Existing records are updated in place, so ids and pointers to them remain valid.
    ReadFile(CStr(path), &PrototypeManager::RefreshPrototype, includes);
}

void PrototypeManager::ReadFile(const CStr& path, Handler handler, Includes& includes)
{
    using namespace tkx::cmn;
    if (includes.stopped)
        return;
    const std::string key = FileIdentity(path);
    // Only the open chain is searched: a file that includes itself, directly or through others, is
    // refused, but two sibling Folder elements may name the same file and it is read twice.
    if (std::find(includes.open.begin(), includes.open.end(), key) != includes.open.end()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: recursive Folder include: ") + path);
        return;
    }
    // The chain does not hold this file yet, so 32 nested files pass and the 33rd stops the load.
    // Files are counted before they are opened, so one that cannot be opened counts too.
    if (includes.open.size() >= kMaxIncludeDepth || ++includes.files > kMaxIncludedFiles) {
        includes.stopped = true;
        tkx::LogF(tkx::LOG_ERROR, "Error: Folder includes stopped at %s: more than %zu levels or %d files", path.c_str(),
                  kMaxIncludeDepth, kMaxIncludedFiles);
        return;
    }
    scoped_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
    if (!file->Open(path.c_str(), tkx::FILE_READ) || !file->IsOpen()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: cannot open ") + path);
        return;
    }
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    document->Load(file.get());
    // The document is already parsed, so the file is closed before the walk and nested includes do
    // not pile up open files.
    file->Close();
    if (const char* error = document->GetErrorText()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: cannot parse ") + path + " ( " + error + " ) ");
        return;
    }
    ref_ptr<XmlNode> root(document->CreateNode(XML_EMPTY));
    if (!document->FirstChild(root.get(), "Prototypes")) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Tag <Prototypes> not found in file: ") + path);
        return;
    }
    // Pushed after the last early return, so each push meets its pop and the chain stays balanced.
    includes.open.push_back(key);
    ReadChildren(document.get(), root.get(), IncludeFolder(path), handler, includes);
    includes.open.pop_back();
}

void PrototypeManager::ReadChildren(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent, const CStr& folder,
                                    Handler handler, Includes& includes)
{
    using namespace tkx::cmn;
    ref_ptr<XmlNode> node(file->CreateNode(XML_EMPTY));
    // One node serves as the cursor and is moved on to its own next sibling, so a handler must not
    // move it. The nested calls create their own.
    for (bool found = parent->FirstChild(node.get()); found; found = node->NextSibling(node.get())) {
        if (!node->IsType(XML_ELEMENT))
            continue;
        if (CStr(node->GetValue()) != "Folder") {
            (this->*handler)(file, node.get());
            continue;
        }
        CStr include;
        ReadXmlString(include, node.get(), "File");
        // A Folder without a File is mere grouping, and its children are read as if they stood
        // here. With a File its children are ignored and the path is taken relative to the
        // including file: "guns.xml" in folder "data/objects" gives "data/objects/guns.xml".
        if (include.IsEmpty())
            ReadChildren(file, node.get(), folder, handler, includes);
        else
            ReadFile(folder.IsEmpty() ? include : folder + "/" + include, handler, includes);
    }
}

PrototypeInfo* PrototypeManager::FindByName(const CStr& name) const
{
    const auto entry = m_firstByName.find(name);
    return entry == m_firstByName.end() ? nullptr : m_prototypes[entry->second];
}

void PrototypeManager::LoadPrototype(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    CStr className;
    tkx::cmn::ReadXmlString(className, node, "Class");
    // An element whose class gives no record is skipped before an id is assigned, so the numbering
    // has no gap.
    PrototypeInfo* prototype = m_factory ? m_factory(className) : nullptr;
    if (!prototype) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Invalid class name : <") + className + ">");
        return;
    }
    // Must precede Copy, which compares the class names of the two records.
    prototype->SetClassName(className);
    CStr parentName;
    tkx::cmn::ReadXmlString(parentName, node, "ParentPrototype");
    if (!parentName.IsEmpty()) {
        // Only records already read are found, so a parent has to stand before its children in
        // reading order. If it is missing and execution goes on, the record loads from its
        // defaults.
        if (const PrototypeInfo* parent = FindByName(parentName)) {
            prototype->Copy(*parent);
        } else {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: parent prototype '") + parentName + "' is not loaded");
            tkx::Assert(false, "!\"Error occured, see log\"");
        }
    }
    // Set after Copy, which may bring the parent's id along. The id equals the index that
    // push_back below will give; a record refused in between is deleted and its id goes to the
    // next one.
    prototype->SetId(static_cast<int>(m_prototypes.size()));
    if (!prototype->LoadFromXml(file, node)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: prototype '") + prototype->GetName() + "' of class " + className +
                                         " was not loaded");
        delete prototype;
        return;
    }
    if (m_nameToId.count(prototype->GetName())) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: duplicate prototype in game objects: '") + prototype->GetName() + "'");
        tkx::Assert(false, kCriticalError);
    }
    // For a repeated name the two maps differ: if "A" is loaded as 3 and again as 7, m_nameToId
    // gives 7 and m_firstByName keeps 3, since emplace does not overwrite.
    m_nameToId[prototype->GetName()] = prototype->GetId();
    m_firstByName.emplace(prototype->GetName(), prototype->GetId());
    m_prototypes.push_back(prototype);
}

void PrototypeManager::RefreshPrototype(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    CStr name;
    tkx::cmn::ReadXmlString(name, node, "Name");
    if (PrototypeInfo* prototype = FindByName(name)) {
        prototype->RefreshFromXml(file, node);
        if (m_refreshObserver)
            m_refreshObserver(prototype->GetId());
    } else
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: prototype '") + name + "' is not loaded");
}

int PrototypeManager::FindPrototypeId(const CStr& name) const
{
    const auto entry = m_nameToId.find(name);
    return entry != m_nameToId.end() ? entry->second : -1;
}

int PrototypeManager::GetPrototypeId(const CStr& name) const
{
    const int id = FindPrototypeId(name);
    if (id >= 0)
        return id;
    if (!name.IsEmpty())
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: No prototype '") + name + "' registered");
    return -1;
}

CStr PrototypeManager::GetPrototypeName(int id) const
{
    const PrototypeInfo* prototype = GetPrototypeInfo(id);
    return prototype ? prototype->GetName() : CStr("Unknown");
}

PrototypeInfo* PrototypeManager::GetPrototypeInfo(int id) const
{
    // The range check lets callers pass -1 or a stale id and get null.
    return id >= 0 && id < GetCount() ? m_prototypes[id] : nullptr;
}

void PrototypeManager::GetPrototypeIdsByResourceType(int resourceType, tkx::Vector<int32_t>& ids) const
{
    // Emptied before the check below, so the caller never sees old contents.
    ids.clear();
    IResourceTypes* types = GetObjServices().resourceTypes;
    if (!types)
        return;
    for (int id = 0; id < GetCount(); ++id)
        if (types->IsKindOf(m_prototypes[id]->GetResourceType(), resourceType))
            ids.push_back(id);
}

CStr PrototypeManager::GetLocalizedName(const CStr& name) const
{
    const auto entry = m_localizedNames.find(name);
    // An empty translation counts as none, and the name itself is shown.
    return entry == m_localizedNames.end() || entry->second.IsEmpty() ? name : entry->second;
}

int PrototypeManager::GetLocForm(int id) const
{
    // An id out of range is looked up under the name "Unknown".
    const auto entry = m_forms.find(GetPrototypeName(id));
    return entry == m_forms.end() ? 0 : entry->second;
}

}  // namespace ai
