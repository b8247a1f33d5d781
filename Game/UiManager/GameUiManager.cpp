/*
 * Keeps windows in a map by id and turns outside events into calls on them. An event enters
 * through DispatchEvent, is translated by the event maps, offered to HandleEvent and, if not taken
 * there, delivered to the subscribed windows. Showing and hiding work on two states together: what
 * is attached to the station now, and the set m_shown, which outlives a hidden interface so that
 * ShowInterface can restore it. Init, Clear and Done form the life cycle: Clear ends a level but
 * keeps resident windows and the configuration, while Done empties the registry so that the next
 * Init configures again.
 */
#include "Game/UiManager/GameUiManager.h"

#include "Core/Log.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/ModalWnd.h"
#include "Engine/ui/UiTypes.h"
#include "Engine/ui/WndStation.h"
#include "Game/UiManager/ResourceInfo.h"
#include "Game/UiMisc/ObjectsIcons.h"

#include <algorithm>

namespace {

// Nested SendEventToSubscribers calls of the process.
int g_deliveryDepth = 0;

// The application event that tells the interface was shown or hidden.
constexpr int kInterfaceShownMessage = 43;

bool IsModalWindow(const Wnd* window) { return dynamic_cast<const ModalWnd*>(window) != nullptr; }

// Null while there is no station or the station has no host; Init passes the result on to the
// icons as it is.
tkx::IDevice* StationDevice()
{
    WndStation* station = GetWndStation();
    return station && station->GetHost() ? station->GetHost()->GetDevice() : nullptr;
}

}  // namespace

GameUiManager::GameUiManager() = default;

GameUiManager::~GameUiManager() = default;

Wnd* GameUiManager::FindWindow(int id) const
{
    const auto found = m_windows.find(id);
    return found == m_windows.end() ? nullptr : found->second.get();
}

void GameUiManager::GetWindow(ref_ptr<Wnd>& window, int id) { window = FindWindow(id); }

// The ids are copied in ascending order, so callers can loop over them while windows are
// destroyed; they must look each id up again, as it may be gone by then.
std::vector<int> GameUiManager::GetWindowIds() const
{
    std::vector<int> ids;
    for (const auto& [id, window] : m_windows)
        ids.push_back(id);
    return ids;
}

std::set<int> GameUiManager::GetSubscribers(int event) const
{
    const auto found = m_subscriptions.find(event);
    return found == m_subscriptions.end() ? std::set<int>() : found->second;
}

// Ids are handed out in rising order and not reused here: with m_nextFreeId at 60 the window gets
// 60 and the next one 61. True means registered, not visible, since the result of ShowWindow is
// dropped.
bool GameUiManager::AddWindow(ref_ptr<Wnd> window, int* outId, bool resident, bool show)
{
    if (!window) {
        if (outId)
            *outId = -1;
        return false;
    }
    const int id = m_nextFreeId++;
    if (outId)
        *outId = id;
    window->SetStateFlag(Wnd::kStateResident, resident);
    window->SetRegistryId(id);
    // The entry must exist before ShowWindow, which finds the window by its id.
    m_windows[id] = window;
    if (show)
        ShowWindow(id, false, false, false, nullptr);
    return true;
}

// Fills a fixed id, from 0 up to but not including m_fixedIdLimit: with a limit of 56, id 55 is
// accepted and 56 refused. An id held by a different window is refused too, so that window has to
// be destroyed first.
bool GameUiManager::ReplaceWindow(ref_ptr<Wnd> window, int id, bool resident, bool show)
{
    if (!window || id < 0 || id >= m_fixedIdLimit)
        return false;
    Wnd* held = FindWindow(id);
    if (held && held != window.get())
        return false;
    window->SetStateFlag(Wnd::kStateResident, resident);
    // Registering the same window again updates its resident flag and nothing else; it isn't
    // shown, even with show set.
    if (held)
        return true;
    window->SetRegistryId(id);
    m_windows[id] = window;
    if (show)
        ShowWindow(id, false, false, false, nullptr);
    return true;
}

// The id isn't checked against the registry, so a window may be subscribed before it is added;
// until then its missing entry makes deliveries of the event return false. Repeated subscriptions
// collapse in the set.
bool GameUiManager::SubscribeWindow(int id, const std::vector<int>& events)
{
    for (int event : events)
        m_subscriptions[event].insert(id);
    return true;
}

bool GameUiManager::ReleaseWindow(ref_ptr<Wnd> window)
{
    return window && DestroyWindow(window->GetRegistryId());
}

void GameUiManager::Unregister(int id)
{
    // The id -1 tells a delivery in progress, which holds its own reference to the window, that
    // the window has left the registry.
    if (Wnd* window = FindWindow(id))
        window->SetRegistryId(-1);
    m_windows.erase(id);
    for (auto& [event, ids] : m_subscriptions)
        ids.erase(id);
}

bool GameUiManager::DestroyWindow(int id)
{
    if (!m_windows.count(id))
        return false;
    // The entry holds the window until the end, whatever hiding it runs.
    ref_ptr<Wnd> window = m_windows[id];
    // Hiding comes before Unregister because HideWindow looks the window up by id and would do
    // nothing once the entry is gone.
    HideWindow(id, false, nullptr, false);
    Unregister(id);
    return true;
}

bool GameUiManager::IsWindowAttached(int id)
{
    WndStation* station = GetWndStation();
    Wnd* window = FindWindow(id);
    return window && station && station->Contains(window);
}

// Attaches an ordinary window to the station or runs a modal one to its end. Returns false for an
// unknown id, a window that already has a parent, or a missing station. With the interface hidden
// and no force, an ordinary window's id is remembered for later and the result is still false,
// while a modal window is dropped without being remembered.
bool GameUiManager::ShowWindow(int id, bool force, bool overModal, bool pauseGame, int* modalResult)
{
    // Stays -1 on every path that doesn't run the modal loop here, including the one where the
    // window is already modal.
    if (modalResult)
        *modalResult = -1;
    ref_ptr<Wnd> window(FindWindow(id));
    WndStation* station = GetWndStation();
    if (!window || window->GetParent() || !station)
        return false;
    const bool modal = IsModalWindow(window.get());
    bool shown = false;
    if (!m_interfaceHidden || force) {
        if (modal) {
            if (station->IsModal(window.get()))
                return true;
            if (!OnModalWindowShown(pauseGame, overModal))
                return false;
            // The id goes in before DoModal because that call blocks; IsModalShown and Clear rely
            // on the set while the window runs. HandleEvent or HideWindow takes it out again.
            m_shown.insert(id);
            const int result = station->DoModal(window.get());
            if (modalResult)
                *modalResult = result;
            return true;
        }
        station->AddChild(window.get());
        // A window that merely counts as modal is already attached here, so the hook's refusal has
        // no effect on it, unlike for a real modal window above.
        if (IsModalLike(window.get()))
            OnModalWindowShown(pauseGame, overModal);
        shown = true;
    }
    if (!modal)
        m_shown.insert(id);
    return shown;
}

// Returns true also when the window wasn't attached, in which case just the shown set changes.
// keepShown leaves the id in that set so that ShowInterface can bring the window back.
bool GameUiManager::HideWindow(int id, bool keepShown, const int* modalResult, bool immediate)
{
    ref_ptr<Wnd> window(FindWindow(id));
    WndStation* station = GetWndStation();
    if (!window || !station)
        return false;
    Object* parent = window->GetParent();
    // A window lying inside another window belongs to that parent and isn't taken out from here.
    if (parent && parent != station)
        return false;
    const bool modal = IsModalWindow(window.get());
    if (modal && station->IsModal(window.get())) {
        // The end of a running modal window is posted, not carried out at once, so its loop may
        // still be running when this returns. The window is named by serial, and a null
        // modalResult is sent as 0.
        if (station->GetHost())
            station->GetHost()->PostEvent(UE_END_MODAL, window->GetSerial(), modalResult ? *modalResult : 0, 0, 0,
                                          CStr(), tkx::AIParam());
    } else if (parent == station) {
        if (immediate)
            station->DetachChild(window.get());
        else
            station->RemoveChild(window.get());
        if (IsModalLike(window.get()))
            OnModalWindowHidden();
    }
    // A modal id leaves even with keepShown; otherwise showing the interface again would start the
    // modal window anew.
    if (!keepShown || modal)
        m_shown.erase(id);
    return true;
}

bool GameUiManager::HideAllWindows()
{
    // A copy is walked because HideWindow erases from m_shown.
    const std::set<int> shown = m_shown;
    for (int id : shown)
        HideWindow(id, false, nullptr, false);
    return true;
}

// Asking for the state the interface is already in returns true at once, without touching the
// cursor or sending the message.
bool GameUiManager::ShowInterface(bool show, bool silent)
{
    WndStation* station = GetWndStation();
    if (show) {
        if (!m_interfaceHidden)
            return true;
        // Cleared before the loop because ShowWindow tests it; with the flag still set, the
        // windows would be remembered again but not attached.
        m_interfaceHidden = false;
        const std::set<int> shown = m_shown;
        for (int id : shown)
            ShowWindow(id, false, false, false, nullptr);
        if (station)
            station->ShowCursor(!IsMouseLookOn());
    } else {
        if (m_interfaceHidden)
            return true;
        m_interfaceHidden = true;
        const std::set<int> shown = m_shown;
        // keepShown is true, so ordinary windows stay in the set and return with the interface.
        // For example, with ordinary window 34 and modal window 47 shown, just 34 remains in
        // m_shown.
        for (int id : shown)
            HideWindow(id, true, nullptr, true);
        if (station)
            station->ShowCursor(false);
    }
    if (!silent && station && station->GetHost())
        station->GetHost()->SendEvent(kInterfaceShownMessage, 0, 0, 0, 0, CStr(), tkx::AIParam());
    return true;
}

// Kinds 0 to 2 look the key up in their map, and an unmapped key is dropped. For instance, kind 2
// with key UE_WND_FORGOTTEN becomes event 0, which HandleEvent then takes.
int GameUiManager::DispatchEvent(int kind, int key, void* param, Wnd* target)
{
    int event = key;
    UiEventParam typed;
    if (kind >= 0 && kind < kMapKinds) {
        const auto found = m_eventMaps[kind].find(key);
        if (found == m_eventMaps[kind].end())
            return 0;
        event = found->second;
        // The kind decides what param points to, so a caller must pass a record matching its kind;
        // for kind 0 the pointer isn't forwarded.
        if (kind == kImpulseKind)
            typed.impulse = static_cast<const tkx::ImpulseRecord*>(param);
        else if (kind == kMessageKind)
            typed.message = static_cast<const tkx::ApplicationEvent*>(param);
    } else if (kind == kDirectKind) {
        typed.data = param;
    } else {
        return 0;
    }
    // A key mapped to -1 is thereby switched off.
    if (event == -1)
        return 0;
    if (!HandleEvent(event, target, typed))
        SendEventToSubscribers(event, target, typed);
    return 0;
}

// Returns true when the event has a subscription entry, no subscriber met on the way was missing
// and each handler called returned true. A window refused by CanReceiveEvent doesn't spoil the
// result. With a target, delivery ends once that window has handled the event.
bool GameUiManager::SendEventToSubscribers(int event, Wnd* target, const UiEventParam& param)
{
    // Only the outermost delivery resets the flag, so a nested one can't hide from it that Done
    // has run.
    if (++g_deliveryDepth == 1)
        m_deliveryValid = true;
    const bool validAtEntry = m_deliveryValid;
    bool result = false;
    const auto found = m_subscriptions.find(event);
    if (found != m_subscriptions.end()) {
        result = true;
        // The subscribers' windows taken first, in id order, each with a reference, so that
        // handlers may change the subscriptions and the window map meanwhile: a window that left
        // the registry since counts as missing.
        struct Subscriber {
            int id;
            ref_ptr<Wnd> window;
        };
        std::vector<Subscriber> subscribers;
        subscribers.reserve(found->second.size());
        auto entry = m_windows.begin();
        for (int id : found->second) {
            // Both containers are sorted by id, so one forward pass pairs them. With windows 2, 7
            // and 34 and subscribers 7 and 9, the pass stops at 7 for a match, then at 34, which
            // leaves 9 with a null window.
            while (entry != m_windows.end() && entry->first < id)
                ++entry;
            const bool registered = entry != m_windows.end() && entry->first == id;
            subscribers.push_back({id, registered ? entry->second : nullptr});
        }
        for (Subscriber& subscriber : subscribers) {
            Wnd* window = subscriber.window.get();
            if (!window || window->GetRegistryId() != subscriber.id) {
                result = false;
                continue;
            }
            if (target && window != target)
                continue;
            if (!CanReceiveEvent(window, event, param))
                continue;
            if (!window->OnInterfaceEvent(param, event))
                result = false;
            // Done clears m_deliveryValid, so a handler that shuts the registry down ends this
            // loop. A delivery begun after that, inside the same handler, started invalid and runs
            // through its subscribers. Leaving by break keeps the depth count balanced.
            if ((validAtEntry && !m_deliveryValid) || target)
                break;
        }
    }
    --g_deliveryDepth;
    return result;
}

// Returns true for the forgotten event even when no window matches, so DispatchEvent doesn't pass
// that event to subscribers.
bool GameUiManager::HandleEvent(int event, Wnd*, const UiEventParam& param)
{
    if (event != kWindowForgottenEvent)
        return false;
    WndStation* station = GetWndStation();
    const Wnd* forgotten = param.message && station ? station->GetWindowBySerial(param.FirstInt()) : nullptr;
    if (!forgotten)
        return true;
    // Only a modal window's id leaves: it was shown for its run, which has ended. Other windows
    // leave the tree whenever they are hidden and keep their place in the shown set for the
    // interface's showing again.
    for (const auto& [id, window] : m_windows) {
        if (window.get() == forgotten) {
            if (IsModalWindow(forgotten)) {
                m_shown.erase(id);
                OnModalWindowHidden();
            }
            break;
        }
    }
    return true;
}

void GameUiManager::InitEventMaps() { SetEvent(kMessageKind, UE_WND_FORGOTTEN, kWindowForgottenEvent); }

bool GameUiManager::IsModalLike(Wnd* window) { return IsModalWindow(window); }

// The second test finds modal-like windows that the station doesn't run modally. It reads m_shown,
// so such a window also counts while the interface is hidden.
bool GameUiManager::IsModalShown()
{
    WndStation* station = GetWndStation();
    if (station && station->HasModal())
        return true;
    return std::any_of(m_shown.begin(), m_shown.end(), [this](int id) {
        Wnd* window = FindWindow(id);
        return window && IsModalLike(window);
    });
}

bool GameUiManager::Init(bool reinit)
{
    tkx::LogLine(tkx::LOG_INFO, "Interface: is initializing...");
    if (!m_icons)
        m_icons = std::make_unique<ObjectsIcons>(StationDevice());
    bool success = true;
    if (!m_configured || reinit) {
        // Done clears m_configured, so the block below then runs again for a reinit.
        if (m_initialised)
            Done();
        if (!m_configured) {
            InitEventMaps();
            ReadConfig();
            RegisterWindowClasses();
        }
        // Each result is stored before they are combined, so a failed step doesn't keep the later
        // ones from running.
        const bool infos = LoadResourceInfos();
        const bool resources = LoadResources(AT_APP_START);
        const bool subscriptions = InitEventSubscriptions();
        success = infos && resources && subscriptions;
        m_configured = true;
        m_firstLevelResourcesLoaded = false;
    } else {
        if (m_initialised)
            Clear(false);
        // The ids are read after Clear, so only the windows that survived it are initialised
        // again. One failure is reported in the result but doesn't stop the rest.
        for (const int id : GetWindowIds()) {
            ref_ptr<Wnd> window(FindWindow(id));
            if (!window)
                continue;
            if (!window->Init())
                success = false;
            window->SetStateFlag(Wnd::kStateInitialised, true);
        }
    }
    m_initialised = true;
    tkx::LogLine(tkx::LOG_INFO, success ? "Interface: is inited successfully" : "Interface: is inited with errors");
    return success;
}

// Every window gets its Done call before the first one is destroyed here. m_configured stays set,
// so a following Init without reinit just initialises the remaining windows.
bool GameUiManager::Clear(bool keepLevelData)
{
    tkx::LogLine(tkx::LOG_INFO, "Interface: is clearing...");
    bool result = true;
    for (const int id : GetWindowIds()) {
        ref_ptr<Wnd> window(FindWindow(id));
        if (window && !window->Done(keepLevelData))
            result = false;
    }
    for (const int id : GetWindowIds()) {
        Wnd* window = FindWindow(id);
        if (!window)
            m_windows.erase(id);
        else if (!window->HasStateFlag(Wnd::kStateResident))
            DestroyWindow(id);
    }
    if (WndStation* station = GetWndStation()) {
        // DestroyWindow has already taken the destroyed windows out of m_shown, so this ends the
        // modal windows that are still registered, with result 0.
        const std::set<int> shown = m_shown;
        for (int id : shown) {
            Wnd* window = FindWindow(id);
            if (window && IsModalWindow(window) && station->IsModal(window))
                station->EndModalNow(window, 0);
        }
    }
    if (m_icons)
        m_icons->Clear(false);
    ResumeApplication();
    m_initialised = false;
    tkx::LogLine(tkx::LOG_INFO, result ? "Interface: is cleared successfully" : "Interface: is cleared with errors");
    return result;
}

// Windows are told first, then hidden, then forgotten; hiding needs the map entries, so the map is
// cleared after ShowInterface. The interface is left hidden.
bool GameUiManager::Done()
{
    tkx::LogLine(tkx::LOG_INFO, "Interface: done...");
    for (const int id : GetWindowIds())
        if (ref_ptr<Wnd> window(FindWindow(id)); window)
            window->Done(false);
    ShowInterface(false, false);
    // Windows may live on through references held elsewhere, so their ids are reset for a delivery
    // still in progress.
    for (auto& [id, window] : m_windows)
        if (window)
            window->SetRegistryId(-1);
    m_windows.clear();
    m_shown.clear();
    DeleteResourceInfos();
    m_subscriptions.clear();
    m_deliveryValid = false;
    m_initialised = false;
    m_configured = false;
    ReleaseConfig();
    tkx::LogLine(tkx::LOG_INFO, "Interface: is done");
    return true;
}

// Writes a "GUI" node with the manager's own state, then lets each window add its state to it. An
// error in one window makes the result false, but the node stays in the file with what the others
// wrote.
bool GameUiManager::SaveGui(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent)
{
    tkx::LogLine(tkx::LOG_INFO, "Interface: saving...");
    if (!file || !parent) {
        tkx::LogLine(tkx::LOG_INFO, "Interface: saving failed ");
        return false;
    }
    ref_ptr<tkx::cmn::XmlNode> gui(file->CreateNode(tkx::cmn::XML_ELEMENT, "GUI"));
    parent->AppendChild(gui.get());
    bool result = GUI_WriteToXml(file, gui.get());
    for (const int id : GetWindowIds()) {
        ref_ptr<Wnd> window(FindWindow(id));
        if (!window || !window->WriteStateToXml(file, gui.get()))
            result = false;
    }
    tkx::LogLine(tkx::LOG_INFO,
                 result ? "Interface: was saved successfully" : "Interface: was saved with errors");
    return result;
}

bool GameUiManager::GUI_WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* gui)
{
    if (!file || !gui) {
        tkx::LogLine(tkx::LOG_INFO, "GameUiManager::GUI_WriteToXml error - null xmlFile or xmlNode");
        return false;
    }
    gui->SetAttribute("isHidden", m_interfaceHidden ? "1" : "0");
    return true;
}

// Reads state into the windows registered at this moment and creates none itself, so the windows
// have to be in place before loading.
bool GameUiManager::LoadGui(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent)
{
    tkx::LogLine(tkx::LOG_INFO, "Interface: is loading");
    if (!file || !parent || parent->IsNull()) {
        tkx::LogLine(tkx::LOG_INFO, "Interface: failed to load");
        return false;
    }
    ref_ptr<tkx::cmn::XmlNode> gui(file->CreateNode(tkx::cmn::XML_EMPTY));
    if (!parent->FirstChild(gui.get(), "GUI")) {
        tkx::LogLine(tkx::LOG_INFO, "Interface: was loaded with errors");
        return false;
    }
    bool result = GUI_ReadFromXml(file, gui.get());
    for (const int id : GetWindowIds()) {
        ref_ptr<Wnd> window(FindWindow(id));
        if (!window || !window->ReadStateFromXml(file, gui.get()))
            result = false;
    }
    tkx::LogLine(tkx::LOG_INFO,
                 result ? "Interface: was loaded successfully" : "Interface: was loaded with errors");
    return result;
}

bool GameUiManager::GUI_ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* gui)
{
    if (!file || !gui) {
        tkx::LogLine(tkx::LOG_INFO, "GameUiManager::GUI_ReadFromXml error - null xmlFile or xmlNode");
        return false;
    }
    // A "GUI" without the attribute reads as shown.
    bool hidden = false;
    tkx::cmn::ReadXmlBool(hidden, gui, "isHidden");
    // Silent, so loading doesn't send the shown-or-hidden message: isHidden "1" leads to
    // ShowInterface(false, true).
    ShowInterface(!hidden, true);
    return true;
}
