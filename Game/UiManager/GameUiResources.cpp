// The resource lists of the interface registry: their path variables, reading them, the
// selection by load time and the windows made from their items.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/EngineConsole.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/WndStation.h"
#include "Game/UiManager/GameUiManager.h"
#include "Game/UiManager/ResourceInfo.h"
#include "Game/UiMisc/ObjectsIcons.h"

namespace {

constexpr const char* kListRoot = "GuiResourceInfo";

}  // namespace

// Without a console the variables still hold their default paths, so LoadResourceInfos has
// something to read. The console gets the addresses of members, so ReleaseConfig has to withdraw
// them while the manager still exists.
void GameUiManager::ReadConfig()
{
    m_pathToUiWindows.Init("pathToUiWindows", "data\\if\\dialogs\\UiWindows.xml", tkx::CVAR_STRING, tkx::CVAR_NORMAL);
    m_pathToUiStrings.Init("pathToUiStrings", "data\\if\\strings\\UiStrings.xml", tkx::CVAR_STRING, tkx::CVAR_NORMAL);
    m_pathToUiIcons.Init("pathToUiIcons", "data\\if\\ico\\UiIcons.xml", tkx::CVAR_STRING, tkx::CVAR_NORMAL);
    if (tkx::IConsole* console = tkx::EngineConsole())
        for (tkx::CVar* variable : {&m_pathToUiWindows, &m_pathToUiStrings, &m_pathToUiIcons})
            console->RegisterVariable(variable, nullptr);
}

void GameUiManager::ReleaseConfig()
{
    if (tkx::IConsole* console = tkx::EngineConsole())
        for (tkx::CVar* variable : {&m_pathToUiWindows, &m_pathToUiStrings, &m_pathToUiIcons})
            console->UnregisterVariable(variable);
}

// Destroys the items along with the lists, so no pointer to an item may be kept across this call.
// Until LoadResourceInfos runs again, CreateWindowByResourceId finds nothing.
void GameUiManager::DeleteResourceInfos()
{
    m_windowInfos.clear();
    m_stringInfos.clear();
    m_iconInfos.clear();
}

// Replaces the list with the valid items of one file, each made through the kernel by className,
// which must be registered first. An answer of false does not mean an empty list.
bool GameUiManager::ReadResourceInfoFile(const CStr& path, std::vector<std::unique_ptr<ResourceInfo>>& list,
                                         const char* className)
{
    // Refused once the interface is initialised, with this list left as it is. LoadResourceInfos
    // empties the lists before it gets here, so it has to run before the flag is set.
    if (m_initialised)
        return false;
    list.clear();
    if (path.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "Interface: error - resource file is not specified");
        return false;
    }
    const tkx::Class* itemClass = tkx::g_Kernel->FindClass(className);
    if (!itemClass || !itemClass->IsKindOf(ResourceInfo::StaticClass()))
        return false;
    CStr error;
    ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile(path.c_str(), &error));
    if (!document) {
        tkx::LogLine(tkx::LOG_ERROR, "Interface: error - cannot load " + path + " err: " + error);
        return false;
    }
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), kListRoot)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Interface: error - cannot find root node ") + kListRoot + " in file " + path);
        return false;
    }
    bool result = true;
    // One handle walks over the items: NextSibling moves it from the current Item to the next.
    // LoadFromXml therefore has to copy what it needs out of the node.
    ref_ptr<tkx::cmn::XmlNode> item(document->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = root->FirstChild(item.get(), "Item"); found; found = item->NextSibling(item.get(), "Item")) {
        std::unique_ptr<ResourceInfo> info(dynamic_cast<ResourceInfo*>(tkx::g_Kernel->New(className)));
        if (!info)
            return false;
        // An invalid item is dropped and reading goes on. Of five items with a bad third, four are
        // kept and the answer is false.
        if (info->LoadFromXml(document.get(), item.get()))
            list.push_back(std::move(info));
        else
            result = false;
    }
    if (!result)
        tkx::LogLine(tkx::LOG_WARNING, "Interface: resource infos loaded with errors from file " + path);
    return result;
}

bool GameUiManager::LoadResourceInfos()
{
    tkx::LogLine(tkx::LOG_INFO, "Interface: clearing resource infos ...");
    DeleteResourceInfos();
    tkx::LogLine(tkx::LOG_INFO, "Interface: loading resource infos ...");
    // Each result gets its own variable so that a failed list does not stop the next from being
    // read, as calls joined by && would.
    const bool strings = ReadResourceInfoFile(m_pathToUiStrings.GetS(), m_stringInfos, "ResourceInfo");
    const bool icons = ReadResourceInfoFile(m_pathToUiIcons.GetS(), m_iconInfos, "IcoResourceInfo");
    const bool windows = ReadResourceInfoFile(m_pathToUiWindows.GetS(), m_windowInfos, "WindowResourceInfo");
    return strings && icons && windows;
}

bool GameUiManager::LoadResources(int loadType)
{
    tkx::LogLine(tkx::LOG_INFO, "Interface: loading resources ...");
    const bool strings = LoadStrings(loadType);
    const bool icons = LoadIcons(loadType);
    const bool windows = LoadWindows(loadType);
    return strings && icons && windows;
}

bool GameUiManager::LoadStrings(int loadType)
{
    // The accepted range is AT_APP_START up to, but not including, kUnknownLoadTime; anything else
    // fails without a log line.
    if (loadType < AT_APP_START || loadType >= kUnknownLoadTime)
        return false;
    WndStation* station = GetWndStation();
    bool result = true;
    for (const auto& info : m_stringInfos) {
        if (info->loadType != loadType)
            continue;
        if (!station || !station->Create(info->file)) {
            tkx::LogLine(tkx::LOG_INFO, "Interface: error load strings from file " + info->file);
            result = false;
        }
    }
    if (!result)
        tkx::LogLine(tkx::LOG_ERROR, "Interface: strings were loaded from resources with errors");
    return result;
}

bool GameUiManager::LoadIcons(int loadType)
{
    if (loadType < AT_APP_START || loadType >= kUnknownLoadTime)
        return false;
    const CStr level = loadType == AT_LEVEL_START ? GetLoadedLevelName() : CStr();
    bool result = true;
    for (const auto& entry : m_iconInfos) {
        // LoadResourceInfos fills this list with IcoResourceInfo objects; the unchecked cast
        // depends on that class name.
        const auto& info = static_cast<const IcoResourceInfo&>(*entry);
        // At a level start the level name decides. With "m1" loaded, an item for "m1" is taken,
        // while one for "m2" and a global one are skipped. At other times the load time alone
        // decides.
        const bool chosen = loadType == AT_LEVEL_START ? info.level == level : info.loadType == loadType;
        if (!chosen)
            continue;
        if (!m_icons || !m_icons->Load(info.file, info.level.IsEmpty())) {
            tkx::LogLine(tkx::LOG_INFO, "Interface: error load icons from file " + info.file);
            result = false;
        }
    }
    if (!result)
        tkx::LogLine(tkx::LOG_ERROR, "Interface: icons were loaded from resources with errors");
    return result;
}

bool GameUiManager::LoadWindows(int loadType)
{
    if (loadType < AT_APP_START || loadType >= kUnknownLoadTime)
        return false;
    bool result = true;
    for (const auto& info : m_windowInfos) {
        if (info->loadType != loadType)
            continue;
        const auto* window = dynamic_cast<const WindowResourceInfo*>(info.get());
        // Repeating a load time answers false while its windows exist, because CreateWindow
        // refuses a taken id.
        if (!window || !CreateWindowFromResource(*window))
            result = false;
    }
    if (!result)
        tkx::LogLine(tkx::LOG_ERROR, "Interface: windows were loaded from resources with errors");
    return result;
}

bool GameUiManager::CreateWindowFromResource(const WindowResourceInfo& info)
{
    if (CreateWindow(info.id, info.className, info.file, info.showImmediate))
        return true;
    tkx::LogLine(tkx::LOG_INFO, "Interface: error create window from file " + info.file);
    return false;
}

bool GameUiManager::CreateWindowByResourceId(int id)
{
    // The load time plays no part here. The first item with the id settles the result; a later
    // duplicate is not tried even when the first fails.
    for (const auto& info : m_windowInfos)
        if (const auto* window = dynamic_cast<const WindowResourceInfo*>(info.get()); window && window->id == id)
            return CreateWindowFromResource(*window);
    return false;
}

// Up to and including the dialog step, a false answer leaves no window registered. After that, a
// false from Init leaves the window in the registry with its id taken.
bool GameUiManager::CreateWindow(int id, const CStr& className, const CStr& file, bool show)
{
    if (id >= m_fixedIdLimit) {
        tkx::LogLine(tkx::LOG_INFO, "Interface: fail to create window " + className + " - invalid id");
        return false;
    }
    if (className.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "Interface: fail to create window - invalid class type");
        return false;
    }
    if (FindWindow(id)) {
        tkx::LogLine(tkx::LOG_INFO,
                     "Interface: fail to create window " + className + " - a window with specified Id already exists");
        return false;
    }
    Object* object = tkx::g_Kernel->New(className.c_str());
    // The cast decides whether the class is a window. If it is not, the reference stays null and
    // the object is deleted directly; otherwise the reference owns it, so the early return below
    // needs no delete.
    ref_ptr<Wnd> window(dynamic_cast<Wnd*>(object));
    if (!window) {
        delete object;
        tkx::LogLine(tkx::LOG_INFO, "Interface: fail to create window " + className);
        return false;
    }
    if (!file.IsEmpty() && !LoadExistingDialog(window.get(), file)) {
        // A window that registered itself while its dialog was read leaves the registry too.
        for (const int registered : GetWindowIds())
            if (FindWindow(registered) == window.get())
                Unregister(registered);
        tkx::LogLine(tkx::LOG_INFO, "Interface: fail to load window " + className + " from file " + file);
        return false;
    }
    // ShowWindow works by id, so the entry must exist before it, and Init can already rely on the
    // window's id.
    m_windows[id] = window;
    window->SetRegistryId(id);
    const bool result = window->Init();
    // Both flags are set whatever Init answered, and show is honoured then too. A resident window
    // survives the clearing between levels.
    window->SetStateFlag(Wnd::kStateResident, true);
    window->SetStateFlag(Wnd::kStateInitialised, true);
    if (show)
        ShowWindow(id, false, false, false, nullptr);
    return result;
}
