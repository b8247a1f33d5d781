// The game's interface manager: the window registry (GameUiManager) behind the interface the
// rest of the game uses (IUiManager), with the managers of the interface's data (quest
// descriptions, replies, level descriptions, navigation points, tracked objects, saves,
// messages, help), the paths of their data files, the manager's own reactions to interface
// events (the level cycle, the menus, the black-and-white pause look, the interface toggle),
// the fading messages, the message box and the managers' part of a saved game. The application
// makes it by the class name "BrakkUiManager" and keeps it for the run; it is counted as an
// Object (Release deletes at 0). The game's tables are in uiRegistration.cpp.
#pragma once
#include "Core/Object.h"
#include "Engine/ui/Wnd.h"
#include "Game/UiManager/GameUiManager.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/ParamTextFormatter.h"
#include "Game/UiMisc/TrackedObjects.h"

class CTessark3d;
class FadingMsgList;
class LevelInfoManager;
class LoadingScreen;

class BrakkUiManager : public IUiManager, public GameUiManager, public Object {
public:
    static constexpr int kFixedIdLimit = 56;
    // Windows the manager itself opens or looks for.
    static constexpr int kFadingListWindow = 7, kImportantFadingListWindow = 8, kCinemaFadeWindow = 2,
                         kNextMapFadeWindow = 24, kHudWindow = 34, kLoadingScreenWindow = 41, kMainMenuWindow = 42,
                         kEscMenuWindow = 44, kDeathMenuWindow = 45, kOptionsWindow = 47,
                         kMultiplayerOptionsWindow = 15, kGameMenuWindow = 23;
    // The game menu's level that a network game's game-menu key opens.
    static constexpr const char* kNetworkGameMenuLevel = "Multiplayer";
    // What ShowMsgBox answers when the box can't be made.
    static constexpr int kNoMsgBox = 3;

    BrakkUiManager();
    ~BrakkUiManager() override;

    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // IUiManager.
    int Release() override { return Object::Release(); }
    int AddRef() override { return Object::AddRef(); }
    int ForwardToOwner(int) override { return 0; }
    bool Init() override;
    bool Clear(bool keepLevelData) override;
    int Update(float frameTime) override;
    bool ShowInterface(bool show, bool silent) override { return GameUiManager::ShowInterface(show, silent); }
    bool IsInterfaceHidden() override { return GameUiManager::IsInterfaceHidden(); }
    bool IsInterfaceHiddenByUser() override { return m_hiddenByUser; }
    int DispatchEvent(int key, int kind, void* param) override;
    bool OnImpulse(const tkx::ImpulseRecord* record, Wnd* focus) override;
    int OnAppMessage(const tkx::ApplicationEvent* event) override;
    bool SaveGui(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent) override
    {
        return GameUiManager::SaveGui(file, parent);
    }
    bool LoadGui(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent) override
    {
        return GameUiManager::LoadGui(file, parent);
    }
    void GetWindow(ref_ptr<Wnd>& window, int id) override { GameUiManager::GetWindow(window, id); }
    bool AddWindow(ref_ptr<Wnd> window, int* outId, bool resident, bool show) override
    {
        return GameUiManager::AddWindow(window, outId, resident, show);
    }
    bool ReplaceWindow(ref_ptr<Wnd> window, int id, bool resident, bool show) override
    {
        return GameUiManager::ReplaceWindow(window, id, resident, show);
    }
    bool CreateWindowById(int id) override { return CreateWindowByResourceId(id); }
    bool DestroyWindow(int id) override { return GameUiManager::DestroyWindow(id); }
    bool SubscribeWindow(int id, const std::vector<int>& events) override
    {
        return GameUiManager::SubscribeWindow(id, events);
    }
    bool ShowWindow(int id, bool show, bool force, bool overModal, bool pauseGame, int* modalResult) override;
    bool HideAllWindows() override { return GameUiManager::HideAllWindows(); }
    bool IsWindowOpen(int id) override { return IsWindowAttached(id); }
    bool IsWindowVisible(int id) override;
    bool IsModalShown() override { return GameUiManager::IsModalShown(); }
    bool IsMenuGameMode(int mode) override { return mode == 0 || mode == 1; }
    int GetWindowIdByName(const CStr& name) override;
    void BeginLoading(int stageCount) override;
    void SetLoadingProgress(int percent, const char* text) override;
    int ShowMsgBox(const CStr& title, const CStr& text, int kind, bool pauseGame) override;
    void AddFadingMsg(const CStr& text, const tkx::Vector<tkx::AIParam>& params) override;
    void AddFadingMsgByStrId(const CStr& stringId, const tkx::Vector<tkx::AIParam>& params) override;
    void AddImportantFadingMsg(const CStr& text, const tkx::Vector<tkx::AIParam>& params) override;
    void AddImportantFadingMsgByStrId(const CStr& stringId, const tkx::Vector<tkx::AIParam>& params) override;
    int GetIcon(const CStr& name, int variant) override;
    CStr GetQuestInfoPath() override { return m_pathToQuestInfo.GetS(); }
    CStr GetDialogsPath() override { return m_pathToDialogs.GetS(); }
    CStr GetDynamicDialogsPath() override { return m_pathToDynamicDialogs.GetS(); }
    CStr GetLevelInfoPath() override { return m_pathToLevelInfo.GetS(); }
    CStr GetCheckpointInfoPath() override { return m_pathToCheckpointInfo.GetS(); }
    CStr GetSplashesPath() override { return m_pathToSplashes.GetS(); }
    int GetGuiFloatPrecision() override { return m_guiFloatPrecision.GetI(); }
    const std::vector<int>& GetTakenQuests() override { return m_takenQuests; }
    QuestInfoManager* GetQuestInfoManager() override { return m_questInfo.get(); }
    RepliesManager* GetRepliesManager() override { return m_replies.get(); }
    TrackedObjects* GetTrackedObjects() override { return &m_trackedObjects; }
    ParamTextFormatter* GetTextFormatter() override { return &m_textFormatter; }
    LevelInfoManager* GetLevelInfoManager() override { return m_levelInfo.get(); }
    NavPointManager* GetNavPointManager() override { return m_navPoints.get(); }
    ai::WeaponGroupManager* GetWeaponGroupManager() override;
    SavesManager* GetSavesManager() override { return m_saves.get(); }
    MsgManager* GetMsgManager() override { return m_messages.get(); }
    HelpManager* GetHelpManager() override { return m_help.get(); }

    // GameUiManager.
    bool SendEventToSubscribers(int event, Wnd* target, const UiEventParam& param) override
    {
        return GameUiManager::SendEventToSubscribers(event, target, param);
    }
    bool GUI_WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* gui) override;
    bool GUI_ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* gui) override;
    bool HandleEvent(int event, Wnd* target, const UiEventParam& param) override;
    void InitEventMaps() override;
    void ReadConfig() override;
    void ReleaseConfig() override;
    bool RegisterWindowClasses() override;
    bool GUI_RegisterScriptGlobals() override;
    void GUI_UnregisterScriptGlobals() override;
    bool InitEventSubscriptions() override;
    bool OnModalWindowShown(bool pauseGame, bool overModal) override;
    void OnModalWindowHidden() override;
    bool CanReceiveEvent(Wnd* window, int event, const UiEventParam& param) override;
    bool IsModalLike(Wnd* window) override;

    bool IsBlackAndWhite() const { return m_blackAndWhite; }
    bool IsPlayerDead() const { return m_playerDead; }

protected:
    bool IsMouseLookOn() override;
    void ResumeApplication() override;
    CStr GetLoadedLevelName() override;

private:
    template <class T> using Owned = std::unique_ptr<T, void (*)(T*)>;

    // The level cycle's events.
    void OnLevelLoaded();
    void OnLevelStarted(const UiEventParam& param);
    void OnLevelLeft(int event, const UiEventParam& param);
    void OnGameModeChanged(const UiEventParam& param);
    void OnPlayerEvent(const UiEventParam& param);
    void SetBlackAndWhite(bool on);
    // Shows a menu window unless a modal window is up, pausing outside network games.
    void ShowMenu(int id, bool force, bool overModal);
    // Window 23, the game menu, at its multiplayer level, the game going on.
    void ShowNetworkGameMenu();
    // The loading screen of the registry; null while window 41 is none.
    LoadingScreen* FindLoadingScreen();
    // The fading list of the window, or null with the error line.
    FadingMsgList* FindFadingList(int id, const char* error);

    bool m_hiddenByUser = false;
    bool m_blackAndWhite = false;
    bool m_playerDead = false;
    std::vector<int> m_takenQuests;
    tkx::CVar m_pathToQuestInfo;
    tkx::CVar m_pathToDialogs;
    tkx::CVar m_pathToDynamicDialogs;
    tkx::CVar m_pathToLevelInfo;
    tkx::CVar m_pathToCheckpointInfo;
    tkx::CVar m_guiFloatPrecision;
    tkx::CVar m_pathToSplashes;
    std::unique_ptr<QuestInfoManager> m_questInfo;
    ref_ptr<RepliesManager> m_replies;
    TrackedObjects m_trackedObjects;
    ParamTextFormatter m_textFormatter;
    ref_ptr<LevelInfoManager> m_levelInfo;
    std::unique_ptr<NavPointManager> m_navPoints;
    ref_ptr<SavesManager> m_saves;
    ref_ptr<MsgManager> m_messages;
    ref_ptr<HelpManager> m_help;
};

// Registers the class "BrakkUiManager" once per process; the game's start-up calls it.
void RegisterUiManagerClass();
