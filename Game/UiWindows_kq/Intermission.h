// The screen between two levels (window 52, published to the scripts as "Intermission"): a modal
// window with three tabs whose pages are the windows of the results (54), the briefing (53) and
// the garage (50), a "Start Mission" button and a button back to the main menu (or, over the
// play screen, back to it). A level script opens it with the next map, the location to arrive at
// and the arrival angle (Show, which returns when the screen closes); the play screen opens it
// for a level the player replays. Opened by a script it starts with the return-to-base splash
// (the loading screen as its child) and the results, which fade in when the splash ends; the
// mission can be started once the briefing was shown. Starting ends the modal windows, names the
// level on the loading screen and, when the posted 65648 comes back as event 71, passes the
// player to the map, or, from the play screen, loads it afresh with "/map". Closing records the
// level in the profile and saves the player's objects for it; a replay from the play screen
// backs the player's objects up first and restores them on closing.
//
// Without its five buttons the screen is logged as inited with errors; pages are shown all the
// same, but the tab, caption and enable operations do nothing.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/ModalWnd.h"

class ButtonWnd;
class TabButton;
namespace tkx::cmn {
class XmlFile;
}

class Intermission : public ModalWnd {
public:
    static constexpr int kResultsTab = 2000, kGarageTab = 2001, kBriefingTab = 2002, kStartButton = 2003,
                         kMainMenuButton = 2004;

    ~Intermission() override;
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The closing: the profile's records, the player's objects and vehicle, the splash taken away.
    bool OnDetach() override;
    // Any press skips the results' fade first.
    bool OnLeftButton(int state, const CVector2& point) override;
    bool OnRightButton(int state, const CVector2& point) override;
    bool OnMiddleButton(int state, const CVector2& point) override;
    // Escape is swallowed unless the play screen is open.
    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // While the splash is shown it keeps the keys.
    bool OnActivate(bool active) override;
    // Binds the buttons, loads the captions, shows the garage page.
    bool Init() override;
    // 70 the splash ended, 71 the start came back.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Opens the screen for the map (nothing while it is on screen) and returns when it closed.
    void Show(const CStr& mapName, const CStr& locationName, int angle);
    void ShowPage(int windowId);
    void ShowResultsTab();
    void ShowGarageTab();
    void ShowBriefingTab();
    void StartMission();
    void GoToMap(bool fromPlayScreen);
    void LeaveToMainMenu();
    void OnSplashFinished();

    Wnd* GetPage() const { return m_page.get(); }
    int GetPageId() const;
    const CStr& GetMapName() const { return m_mapName; }
    bool IsSplashShown() const { return m_splashShown; }
    ButtonWnd* GetStartButton() const { return m_btnStart; }
    ButtonWnd* GetMainMenuButton() const { return m_btnMainMenu; }
    TabButton* GetResultsButton() const { return m_btnResults.get(); }
    TabButton* GetBriefingButton() const { return m_btnBriefing; }
    TabButton* GetGarageButton() const { return m_btnGarage; }

private:
    enum Tab { kResults, kBriefing, kGarage };
    bool HasControls() const { return HasStateFlag(kStateValid); }
    void SelectTab(Tab tab);
    void SetResultsTabVisible(bool visible);
    void EnableStart(bool enable);
    void EnableGarageTab(bool enable);
    void SetBackCaption(bool back);
    bool IsFirstLevel() const;
    void SkipResultsPresentation();
    void PutVehicleToRest();
    void WakeVehicle();

    ref_ptr<Wnd> m_page;
    bool m_splashShown = false;
    ButtonWnd* m_btnStart = nullptr;
    ButtonWnd* m_btnMainMenu = nullptr;
    CStr m_mapName;
    CStr m_locationName;
    int m_angle = 0;
    ref_ptr<TabButton> m_btnResults;
    TabButton* m_btnBriefing = nullptr;
    TabButton* m_btnGarage = nullptr;
    ref_ptr<tkx::cmn::XmlFile> m_backup;
    bool m_backupTaken = false;
    CStr m_mainMenuText;
    CStr m_backText;
};
