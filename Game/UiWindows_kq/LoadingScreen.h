// The loading screen (window 41): shown on the first progress report of a level load, on top of
// everything, it draws one frame per report itself (the main loop does not run during a load):
// the level's picture turning from black-and-white to colour with the progress, its full name,
// the bar over all stages, a random loading tip ("LoadTip_00".. of the strings) and the
// overlays. Back in the main loop it pauses the game and blinks "press any key" until a key or
// a mouse button is pressed; closing resumes the game and posts 65695, which returns as
// interface event 70: the game mode goes back (the main menu's when it is open) and the local
// player gets GE_GAME_START (not after a loaded saved game) and GE_GAME_LOADED. The intermission
// also shows it as its return-to-base splash, whose bar runs for plenkHumorTime seconds, and
// names the level it is about to load (StartForLevel). Main thread only.
#pragma once
#include "Engine/ui/Wnd.h"

class ProgressBarWnd;

class LoadingScreen : public Wnd {
public:
    static constexpr int kWindowId = 41;

    LoadingScreen() = default;
    ~LoadingScreen() override;
    Object* Clone() const override { return new LoadingScreen; }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool OnDetach() override;
    bool Draw(const UiDrawContext& context) override;
    void PostDraw(const UiDrawContext& context) override;
    bool OnLeftButton(int state, const CVector2& point) override;
    bool OnRightButton(int state, const CVector2& point) override;
    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    // A level load of the given number of stages starts.
    void Begin(int stages);
    // One stage report: the stage's percentage and its caption.
    void SetProgress(int percent, const char* text);
    void StartIntermissionSplash();
    // The load the intermission starts next, for the named level.
    void StartForLevel(const CStr& levelName);
    // Once the window has closed (event 70): the game mode and the player's start events.
    void OnLoadingFinished();

    float GetProgress() const { return m_progress; }
    int GetStageCount() const { return m_stageCount; }
    int GetBwAlpha() const { return m_bwAlpha; }
    int GetTwinkleAlpha() const { return m_twinkleAlpha; }
    bool IsWaitingForKey() const { return m_waitingForKey; }
    const CStr& GetLevelName() const { return m_levelName; }
    const CStr& GetBottomText() const { return m_bottomText; }

private:
    void Reset();
    void UpdateLevelImageAndName();
    void PickTip();
    void RenderNow();
    void WaitForKey();
    void UpdateTwinkle(float dt);
    void Close();
    // While waiting: a press closes the screen; every input is taken.
    bool EndWaitOnPress(bool pressed);
    void OnTick(float dt);
    // The level the screen shows: the named one, else the one the world loads.
    CStr LoadedLevelName() const;
    bool IsMainMenuLoad() const;
    // Whether the main-menu level is being loaded for the first time (no name, no tips then).
    bool IsFirstMainMenuLoad() const;
    void TakeInput();
    void DrawTexture(const UiDrawContext& context, const UiRect& rect, int texture, uint32_t colour) const;
    void DrawText(const UiDrawContext& context, const UiRect& rect, const CStr& text, int font, uint32_t colour,
                  int format) const;
    bool ReadFont(tkx::cmn::XmlNode* node, const char* name, const char* sizeName, int& font);
    bool ReadFloat(tkx::cmn::XmlNode* node, const char* name, float& value);
    void ReadOverlay(tkx::cmn::XmlNode* node, const char* name, const char* what, int& texture);

    UiRect m_topOverlayRect, m_bottomOverlayRect, m_bottomOverlayBgRect, m_levelImageRect, m_levelNameRect, m_tipRect,
        m_pressKeyRect;
    int m_levelNameFont = -1, m_tipFont = -1, m_pressKeyFont = -1;
    uint32_t m_levelNameColor = 0xFFFFFFFFu, m_tipColor = 0xFFFFFFFFu, m_pressKeyColor = 0xFFFFFFFFu;
    int m_levelNameFormat = 0, m_tipFormat = 0, m_pressKeyFormat = 0;
    int m_maxTips = 0;
    float m_pressKeyTwinkleHalf = 0;
    float m_plenkHumorTime = 0;
    int m_topOverlayTex = -1, m_bottomOverlayTex = -1, m_bottomOverlayBgTex = -1, m_levelImageBwTex = -1,
        m_levelImageTex = -1;
    ProgressBarWnd* m_progressBar = nullptr;
    CStr m_levelName;
    CStr m_bottomText;
    CStr m_lastStage;
    CStr m_pressAnyKeyText;
    int m_stageCount = 0;
    int m_stageIndex = -1;
    int m_stagePercent = 0;
    float m_progress = 0;
    bool m_waitingForKey = false;
    int m_bwAlpha = 255;
    bool m_secondTipShown = false;
    int m_lastTip = -1;
    int m_twinkleAlpha = 0;
    float m_twinkleTimer = 0;
    bool m_twinkleUp = true;
    bool m_firstReport = false;
    bool m_intermission = false;
    float m_splashTimer = 0;
    bool m_namedStart = false;
    CStr m_namedLevel;
    // The load shown is the main-menu level's; one has been shown before.
    bool m_mainMenuLoading = false;
    bool m_mainMenuLevelLoaded = false;
    // The level started from a saved game: the player gets no GE_GAME_START.
    bool m_loadedSavedGame = false;
};
