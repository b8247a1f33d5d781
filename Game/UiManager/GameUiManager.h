// The registry of the game's interface windows: every window under an int id (ids below the
// fixed-id limit have a meaning known to the whole game, AddWindow hands out the others), the
// ids shown or to be shown once the interface is shown again, the subscriptions of windows to
// interface events, the event maps that turn impulses (kind 1) and application messages
// (kind 2) into interface events, and the interface part of a saved game. The resource lists
// (ResourceInfo.h) fill the registry: windows, string files and icon files, each with its load
// time. The game's concrete manager (BrakkUiManager) fills the hooks; main thread only.
//
// Windows are shown on the station (GetWndStation); a ModalWnd runs modally there, so
// ShowWindow of one returns only when it has ended. Delivery walks a copy of an event's
// subscribers and fetches each window afresh, so a handler may destroy windows, change
// subscriptions or shut the registry down (Done) while an event is delivered.
#pragma once
#include "Core/cvar/CVar.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Engine/ui/UiEventParam.h"
#include "Game/GameNames.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class ObjectsIcons;
class ResourceInfo;
class WindowResourceInfo;
class Wnd;
namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class GameUiManager {
public:
    // Event sources of DispatchEvent: the maps of kinds 0-2, and kind 3 whose key is the event.
    static constexpr int kMapKinds = 3;
    static constexpr int kImpulseKind = 1;
    static constexpr int kMessageKind = 2;
    static constexpr int kDirectKind = 3;
    // The event the base reacts to itself: a window the station forgot (a modal window that
    // ended leaves the shown set).
    static constexpr int kWindowForgottenEvent = 0;

    GameUiManager();
    GameUiManager(const GameUiManager&) = delete;
    GameUiManager& operator=(const GameUiManager&) = delete;
    virtual ~GameUiManager();

    virtual int GetWindowIdByName(const CStr& name) = 0;

    // Configures (the first time, or with reinit: event maps, variables, classes, resource lists,
    // start-up resources and subscriptions) or re-initialises the registered windows.
    virtual bool Init(bool reinit);
    // Ends the level: windows that are not resident are destroyed, running modals ended, the
    // level icons dropped and the application resumed.
    virtual bool Clear(bool keepLevelData);
    virtual bool SendEventToSubscribers(int event, Wnd* target, const UiEventParam& param);
    virtual bool SaveGui(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent);
    virtual bool GUI_WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* gui);
    virtual bool LoadGui(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent);
    virtual bool GUI_ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* gui);
    virtual void GetWindow(ref_ptr<Wnd>& window, int id);
    virtual bool AddWindow(ref_ptr<Wnd> window, int* outId, bool resident, bool show);
    virtual bool ReplaceWindow(ref_ptr<Wnd> window, int id, bool resident, bool show);
    virtual bool SubscribeWindow(int id, const std::vector<int>& events);
    virtual bool ReleaseWindow(ref_ptr<Wnd> window);
    virtual bool DestroyWindow(int id);
    virtual bool ShowInterface(bool show, bool silent);
    virtual bool ShowWindow(int id, bool force, bool overModal, bool pauseGame, int* modalResult);
    virtual bool HideWindow(int id, bool keepShown, const int* modalResult, bool immediate);
    virtual bool HideAllWindows();
    // Always 0.
    virtual int DispatchEvent(int kind, int key, void* param, Wnd* target);
    // The manager's own reaction; true keeps the event from the subscribers.
    virtual bool HandleEvent(int event, Wnd* target, const UiEventParam& param);
    virtual void InitEventMaps();
    virtual void ReadConfig();
    virtual void ReleaseConfig();
    virtual bool RegisterWindowClasses() = 0;
    virtual bool GUI_RegisterScriptGlobals() = 0;
    virtual void GUI_UnregisterScriptGlobals() = 0;
    virtual bool Done();
    virtual bool InitEventSubscriptions() = 0;
    virtual bool OnModalWindowShown(bool pauseGame, bool overModal) = 0;
    virtual void OnModalWindowHidden() = 0;
    virtual bool CanReceiveEvent(Wnd* window, int event, const UiEventParam& param) = 0;
    virtual bool IsModalLike(Wnd* window);
    virtual bool IsModalShown();

    // Resource lists (GameUiResources.cpp).
    bool ReadResourceInfoFile(const CStr& path, std::vector<std::unique_ptr<ResourceInfo>>& list,
                              const char* className);
    bool LoadResourceInfos();
    bool LoadResources(int loadType);
    bool CreateWindow(int id, const CStr& className, const CStr& file, bool show);
    bool CreateWindowFromResource(const WindowResourceInfo& info);
    // The first window item of the id made into its window; false without one.
    bool CreateWindowByResourceId(int id);

    // The window exists and is the station or lies below it.
    bool IsWindowAttached(int id);
    bool IsInterfaceHidden() const { return m_interfaceHidden; }
    bool IsInitialised() const { return m_initialised; }
    bool IsConfigured() const { return m_configured; }
    ObjectsIcons* GetIcons() const { return m_icons.get(); }
    const std::map<int, int>& GetEventMap(int kind) const { return m_eventMaps[kind]; }
    // The subscribers of the event; empty when none.
    std::set<int> GetSubscribers(int event) const;
    const std::set<int>& GetShownIds() const { return m_shown; }
    std::vector<int> GetWindowIds() const;

protected:
    // What the base asks of the application; the game's manager answers from it.
    virtual bool IsMouseLookOn() { return false; }
    virtual void ResumeApplication() {}
    // The name of the loaded world's level; empty without a world.
    virtual CStr GetLoadedLevelName() { return CStr(); }

    void SetIdLimits(int fixedIdLimit, int nextFreeId)
    {
        m_fixedIdLimit = fixedIdLimit;
        m_nextFreeId = nextFreeId;
    }
    // The window of the id, null when there is none.
    Wnd* FindWindow(int id) const;
    void SetEvent(int kind, int key, int event) { m_eventMaps[kind][key] = event; }

    bool m_firstLevelResourcesLoaded = false;
    // The paths of the resource lists.
    tkx::CVar m_pathToUiWindows;
    tkx::CVar m_pathToUiStrings;
    tkx::CVar m_pathToUiIcons;

private:
    bool LoadStrings(int loadType);
    bool LoadIcons(int loadType);
    bool LoadWindows(int loadType);
    void DeleteResourceInfos();
    // Removes the window's entry, its registry id and its subscriptions.
    void Unregister(int id);

    std::map<int, int> m_eventMaps[kMapKinds];
    std::vector<std::unique_ptr<ResourceInfo>> m_windowInfos;
    std::vector<std::unique_ptr<ResourceInfo>> m_stringInfos;
    std::vector<std::unique_ptr<ResourceInfo>> m_iconInfos;
    std::unique_ptr<ObjectsIcons> m_icons;
    bool m_initialised = false;
    bool m_configured = false;
    std::map<int, ref_ptr<Wnd>> m_windows;
    std::set<int> m_shown;
    std::map<int, std::set<int>> m_subscriptions;
    bool m_interfaceHidden = true;
    int m_nextFreeId = 0;
    int m_fixedIdLimit = 0;
    bool m_deliveryValid = true;
};
