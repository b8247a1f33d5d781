/*
 * Shows the progress of a level load, an intermission splash or a start for a named level, then
 * holds the game until a key or button is pressed. A start method resets the state and sets the
 * mode flags; the first SetProgress picks picture, name and tip from those flags, and later ones
 * move the bar. Frame events drive the splash timer, the wait and the blinking text. Closing
 * detaches the window, which posts an event, and OnLoadingFinished answers that by choosing the
 * game mode and clearing the flags, so these have to outlive Reset.
 */
#include "Game/UiWindows_kq/LoadingScreen.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/ProgressBarWnd.h"
#include "Engine/ui/WndServices.h"
#include "Engine/ui/WndStation.h"
#include "Game/Application/CTessark3d.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

tkx::Class LoadingScreen::s_class = {"LoadingScreen", sizeof(LoadingScreen), tkx::CreateInstanceOf<LoadingScreen>,
                                     &Wnd::StaticClass};

namespace {

// The application event of a closed loading screen (interface event 70).
constexpr int kLoadingLeftMessage = 65695;
constexpr int kMainMenuWindow = 42;
// The load kind of the level start after a saved game.
constexpr int kLoadedFromSave = 2;
constexpr int kLevelPictureFlags = 4;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr const char* kIntermissionStage = "Intermission";
constexpr const UiRect kUiScreen = {0, 0, 1024, 768};

// Without a station the id itself comes back, so there is still some text to show.
CStr UiString(const char* id)
{
    WndStation* station = GetWndStation();
    return station ? station->GetStringValue(id) : CStr(id);
}

// Puts the colour before the text as eight hex digits, alpha first: 0xFF00FF00 and "Go" give
// "@ff00ff00Go".
CStr Coloured(uint32_t colour, const CStr& text) { return FormatStr("@%08x%s", colour, text.c_str()); }

// The picture's texture holding one reference, or -1.
int LoadPicture(const CStr& fileName)
{
    tkx::IDevice* device = StationDevice();
    int handle = -1;
    if (device)
        device->LoadTexture(&handle, fileName, kLevelPictureFlags);
    return handle >= 0 ? handle : -1;
}

}  // namespace

LoadingScreen::~LoadingScreen()
{
    // The render thread may still draw with these textures, so it has to finish before they are
    // released.
    tkx::WaitForRenderThread();
    for (int* texture : {&m_topOverlayTex, &m_bottomOverlayTex, &m_bottomOverlayBgTex, &m_levelImageBwTex,
                         &m_levelImageTex})
        ReleaseUiTexture(*texture);
}


bool LoadingScreen::ReadFont(tkx::cmn::XmlNode* node, const char* name, const char* sizeName, int& font)
{
    // Both the font's name and its size have to be present; if either is missing, it is logged and
    // the font keeps its value.
    for (const char* attribute : {name, sizeName})
        if (!node->GetAttribute(attribute)) {
            LogMissingAttribute("LoadingScreen::ReadFromXmlNode", attribute);
            return false;
        }
    return ReadDialogFont(font, node, name, sizeName);
}

bool LoadingScreen::ReadFloat(tkx::cmn::XmlNode* node, const char* name, float& value)
{
    float read = 0;
    // A negative, infinite or NaN number counts as unreadable and leaves the value alone. Zero is
    // accepted, and the code that uses these times has to cope with it.
    if (tkx::cmn::ReadXmlFloat(read, node, name) && std::isfinite(read) && read >= 0) {
        value = read;
        return true;
    }
    LogMissingAttribute("LoadingScreen::ReadFromXmlNode", name);
    return false;
}

void LoadingScreen::ReadOverlay(tkx::cmn::XmlNode* node, const char* name, const char* what, int& texture)
{
    CStr icon;
    if (!tkx::cmn::ReadXmlString(icon, node, name)) {
        LogMissingAttribute("LoadingScreen::ReadFromXmlNode", name);
        return;
    }
    IUiManager* ui = GetGameUiManager();
    const int found = ui ? ui->GetIcon(icon, 0) : -1;
    if (found < 0) {
        tkx::LogLine(tkx::LOG_INFO, CStr("LoadingScreen::ReadFromXmlNode - cannot find texture for ") + what);
        return;
    }
    // The new reference is taken before the old one is given up: if both handles are the same
    // texture, releasing first could drop its last reference.
    AddRefUiTexture(found);
    ReleaseUiTexture(texture);
    texture = found;
}

bool LoadingScreen::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    ReadXmlRect(node, "topOverlayRect", m_topOverlayRect, "LoadingScreen::ReadFromXmlNode");
    ReadXmlRect(node, "bottomOverlayRect", m_bottomOverlayRect, "LoadingScreen::ReadFromXmlNode");
    ReadXmlRect(node, "bottomOverlayBgRect", m_bottomOverlayBgRect, "LoadingScreen::ReadFromXmlNode");
    ReadXmlRect(node, "levelImageRect", m_levelImageRect, "LoadingScreen::ReadFromXmlNode");
    ReadXmlRect(node, "levelNameRect", m_levelNameRect, "LoadingScreen::ReadFromXmlNode");
    ReadXmlRect(node, "tipRect", m_tipRect, "LoadingScreen::ReadFromXmlNode");
    ReadXmlRect(node, "pressKeyRect", m_pressKeyRect, "LoadingScreen::ReadFromXmlNode");
    ReadFont(node, "levelNameFont", "levelNameFontSz", m_levelNameFont);
    ReadFont(node, "tipFont", "tipFontSz", m_tipFont);
    ReadFont(node, "pressKeyFont", "pressKeyFontSz", m_pressKeyFont);
    for (const auto& [name, colour] : {std::pair{"levelNameColor", &m_levelNameColor}, std::pair{"tipColor", &m_tipColor},
                                       std::pair{"pressKeyColor", &m_pressKeyColor}})
        if (!tkx::cmn::ReadXmlHex(*colour, node, name))
            LogMissingAttribute("LoadingScreen::ReadFromXmlNode", name);
    for (const auto& [name, value] : {std::pair{"levelNameFormat", &m_levelNameFormat},
                                      std::pair{"tipFormat", &m_tipFormat},
                                      std::pair{"pressKeyFormat", &m_pressKeyFormat}, std::pair{"maxTips", &m_maxTips}})
        if (!tkx::cmn::ReadXmlInt(*value, node, name))
            LogMissingAttribute("LoadingScreen::ReadFromXmlNode", name);
    ReadOverlay(node, "topOverlayTex", "top overlay", m_topOverlayTex);
    ReadOverlay(node, "bottomOverlayTex", "bottom overlay", m_bottomOverlayTex);
    ReadOverlay(node, "bottomOverlayBgTex", "bottom overlay background", m_bottomOverlayBgTex);
    // The attribute gives a full blink, up and down; UpdateTwinkle works with one direction, hence
    // the half. A period of 2 seconds gives 1 second of rising and 1 of fading.
    if (float period = 0; ReadFloat(node, "pressKeyTwinkleTime", period))
        m_pressKeyTwinkleHalf = period * 0.5f;
    ReadFloat(node, "plenkHumorTime", m_plenkHumorTime);
    m_progressBar = dynamic_cast<ProgressBarWnd*>(FindChild("bar"));
    // The bar's range matches m_progress, which runs from 0 to 100 over all stages together.
    if (m_progressBar)
        m_progressBar->SetMax(100);
    else
        tkx::LogLine(tkx::LOG_INFO, "LoadingScreen::ReadFromXmlNode - progress bar child is not found");
    m_pressAnyKeyText = UiString("PressAnyKey");
    // The registry's reference keeps the window for the run.
    if (IUiManager* ui = GetGameUiManager()) {
        ui->ReplaceWindow(ref_ptr<Wnd>(this), kWindowId, true, false);
        ui->SubscribeWindow(kWindowId, {UIE_FRAME_SHOWN, UIE_APP_65695, UIE_LEVEL_STARTED});
    }
    tkx::LogLine(tkx::LOG_INFO, "LoadingScreen loaded seccessfully");
    return true;
}

// Clears what belongs to one run of the screen. It leaves m_intermission, m_namedStart,
// m_mainMenuLoading and m_loadedSavedGame alone, because OnDetach calls it before
// OnLoadingFinished reads them; the start methods set the first two themselves.
void LoadingScreen::Reset()
{
    m_levelName = CStr();
    m_bottomText = CStr();
    m_lastStage = CStr();
    m_stageIndex = -1;
    m_stagePercent = 0;
    m_waitingForKey = false;
    m_bwAlpha = 255;
    m_secondTipShown = false;
    m_lastTip = -1;
    m_twinkleAlpha = 0;
    m_twinkleTimer = 0;
    m_twinkleUp = true;
    m_splashTimer = 0;
    m_namedLevel = CStr();
    // Both pictures may be in the frame being rendered, so the wait has to come before their
    // release.
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_levelImageBwTex);
    ReleaseUiTexture(m_levelImageTex);
    if (m_progressBar)
        m_progressBar->SetPos(0);
}

// Only prepares a plain load; the window appears with the first SetProgress. The stage count is an
// estimate that SetProgress raises if more captions arrive.
void LoadingScreen::Begin(int stages)
{
    Reset();
    m_intermission = false;
    m_namedStart = false;
    m_stageCount = stages;
    m_firstReport = true;
}

void LoadingScreen::StartIntermissionSplash()
{
    Reset();
    m_intermission = true;
    m_namedStart = false;
    m_stageCount = 1;
    m_firstReport = true;
    if (CTessark3d* game = GetGame())
        game->PauseGame();
    // Comes last because this first report already chooses the picture and name by m_intermission.
    SetProgress(0, kIntermissionStage);
}

void LoadingScreen::StartForLevel(const CStr& levelName)
{
    Reset();
    m_namedStart = true;
    m_stageCount = 1;
    m_firstReport = true;
    m_intermission = false;
    // Set after Reset, which empties it, and before the report below, which looks the level up by
    // this name.
    m_namedLevel = levelName;
    // Reports without a caption do not advance the stage here, so the single stage has to be made
    // current by hand; Reset left it at -1.
    m_stageIndex = 0;
    SetProgress(0, "");
}

// Both capture and focus are needed for the wait: any mouse press or key is meant to reach this
// window wherever the pointer is.
void LoadingScreen::TakeInput()
{
    if (WndStation* station = GetWndStation()) {
        station->SetCapture(this);
        station->SetFocus(this);
    }
}

void LoadingScreen::SetProgress(int percent, const char* text)
{
    // The first report after a start does the set-up once. The flag is cleared at the top, before
    // any of the calls below.
    if (m_firstReport) {
        m_firstReport = false;
        UpdateLevelImageAndName();
        PickTip();
        IUiManager* ui = GetGameUiManager();
        // An intermission is not shown through the registry here, and Close likewise takes it out
        // of its parent instead of hiding it.
        if (!m_intermission && ui) {
            ui->ShowWindow(kWindowId, true, true, false, false, nullptr);
            if (Wnd* parent = GetParentWnd())
                parent->BringChildToTop(this);
        }
        if (CTessark3d* game = GetGame())
            game->SetGameMode(CTessark3d::kGameModeInitialization, CTessark3d::kGameModeInitialization);
        TakeInput();
        // Remembered now because OnLoadingFinished needs the answer after the screen has closed.
        m_mainMenuLoading = !m_namedStart && !m_intermission && IsMainMenuLoad();
    }
    // Once the screen waits for a key, late reports no longer change the bar or the tip.
    if (m_waitingForKey)
        return;
    percent = std::clamp(percent, 0, 100);
    // A report without caption goes on with the current stage.
    const CStr stage = text && *text ? CStr(text) : (m_intermission || m_namedStart ? CStr() : m_lastStage);
    // A changed caption starts a new stage. The first one moves the index from -1 to 0, and the
    // count grows with the index, so the total cannot pass 100.
    if (stage != m_lastStage) {
        ++m_stageIndex;
        m_stageCount = std::max(m_stageCount, m_stageIndex + 1);
        m_lastStage = stage;
    }
    m_stagePercent = percent;
    // Each stage has an equal share. With 3 stages, the second one (index 1) at 50 percent gives
    // (100 + 50) / 3 = 50.
    m_progress = m_stageCount > 0 ? float(std::max(m_stageIndex, 0) * 100 + percent) / float(m_stageCount) : 0.0f;
    if (m_progressBar)
        m_progressBar->SetPos(m_progress);
    // Fades the black and white picture out as the load goes on: 255 at 0, 128 at 50 and 1 at 100.
    m_bwAlpha = std::clamp(int(255.0f - m_progress * 2.54f), 1, 255);
    // The flag limits this to one extra tip per run, taken when the total first reaches half.
    if (m_progress >= 50 && !m_secondTipShown) {
        PickTip();
        m_secondTipShown = true;
    }
    // A plain load draws a frame for each report itself, after the values above are set. The other
    // two modes leave drawing to the normal window drawing.
    if (!m_intermission && !m_namedStart)
        RenderNow();
}

CStr LoadingScreen::LoadedLevelName() const
{
    return m_namedStart ? m_namedLevel : CTessark3d::MapTitle(CVAR(levFileName).GetS());
}

bool LoadingScreen::IsMainMenuLoad() const
{
    return CVAR(levFileName).GetS().Equals(CVAR(mainMenuLevelName).GetS());
}

// True until a main-menu load has been closed once, as OnDetach then sets the flag. That first
// load shows neither a level name nor a tip.
bool LoadingScreen::IsFirstMainMenuLoad() const
{
    return !m_namedStart && !m_mainMenuLevelLoaded && IsMainMenuLoad();
}

void LoadingScreen::UpdateLevelImageAndName()
{
    if (m_intermission) {
        m_levelName = UiString("ReturnToBase");
        IUiManager* ui = GetGameUiManager();
        tkx::WaitForRenderThread();
        m_levelImageTex = ui ? ui->GetIcon("IntermissionSplash", 0) : -1;
        m_levelImageBwTex = ui ? ui->GetIcon("IntermissionSplash", 1) : -1;
        // GetIcon's handles get a reference of their own here, because Reset and the destructor
        // release both pictures. LoadPicture's handles below already hold one.
        AddRefUiTexture(m_levelImageTex);
        AddRefUiTexture(m_levelImageBwTex);
        return;
    }
    IUiManager* ui = GetGameUiManager();
    const LevelInfoManager* levels = ui ? ui->GetLevelInfoManager() : nullptr;
    const LevelInfo* info = levels ? levels->GetLevelInfo(LoadedLevelName()) : nullptr;
    // Reset has emptied the name and released the pictures, so an unknown level shows neither.
    if (!info)
        return;
    m_levelName = IsFirstMainMenuLoad() ? CStr() : info->fullName;
    if (info->splashes.empty())
        return;
    const CStr& picture = info->splashes[size_t(tkx::Rand()) % info->splashes.size()];
    const int length = picture.Length();
    // The name has to end in a dot and three characters with something before them, since the
    // black and white name is built by cutting there.
    if (length <= 4 || picture[length - 4] != '.') {
        tkx::g_Kernel->Printf("LoadingScreen::UpdateLevelImageAndName: invalid texture name (\"%s\")", picture.c_str());
        return;
    }
    tkx::WaitForRenderThread();
    m_levelImageTex = LoadPicture(picture);
    // The suffix goes before the extension: "valley.dds" has length 10, so "valley" + "_bw" +
    // ".dds" gives "valley_bw.dds".
    m_levelImageBwTex = LoadPicture(picture.SubStr(0, length - 4) + "_bw" + picture.SubStr(length - 4, 4));
}

void LoadingScreen::PickTip()
{
    if (m_maxTips <= 0 || m_namedStart)
        return;
    if (!m_intermission && IsFirstMainMenuLoad())
        return;
    // Drawn from 0 to m_maxTips - 1 and repeated while it equals the last tip, so the second tip
    // of a run differs from the first. Index 7 reads the string "LoadTip_07".
    int index = tkx::Rand() % m_maxTips;
    // With one tip there is no other to draw.
    while (m_maxTips > 1 && index == m_lastTip)
        index = tkx::Rand() % m_maxTips;
    m_lastTip = index;
    m_bottomText = Coloured(m_tipColor, UiString(FormatStr("LoadTip_%02d", index).c_str()));
}

// Draws and presents a whole frame with this window alone, so a load can show progress between its
// steps. Nothing happens without a device or station.
void LoadingScreen::RenderNow()
{
    tkx::IDevice* device = StationDevice();
    WndStation* station = GetWndStation();
    if (!device || !station)
        return;
    device->BeginScene();
    device->Clear(D3DCLEAR_TARGET, 0xFF000000u);
    station->DrawWindow(this, kUiScreen);
    if (station->GetHost() && station->GetHost()->IsSystemCursor())
        device->ShowCursor(false);
    device->EndScene();
    device->Present();
}

void LoadingScreen::DrawTexture(const UiDrawContext& context, const UiRect& rect, int texture, uint32_t colour) const
{
    IWndGfx* gfx = StationGfx();
    // A negative handle stands for a texture that was not found or loaded; it is skipped.
    if (gfx && texture >= 0)
        gfx->DrawTexture(context, {rect.x, rect.y, rect.width, rect.height}, colour, texture);
}

void LoadingScreen::DrawText(const UiDrawContext& context, const UiRect& rect, const CStr& text, int font,
                             uint32_t colour, int format) const
{
    if (text.IsEmpty())
        return;
    // Works on a copy, so the caller's context keeps its own client area. The rectangle is
    // relative to this window and is moved to screen coordinates for the text.
    UiDrawContext area = context;
    const CVector2 origin = ClientToScreen({rect.x, rect.y});
    area.clientRect = {origin.x, origin.y, rect.width, rect.height};
    area.visibleClientRect = area.clientRect;
    DrawTextInRect(area, text, font, colour, format);
}

bool LoadingScreen::Draw(const UiDrawContext& context)
{
    // The colour picture lies under the black and white one, whose falling alpha lets it show
    // through as the load advances.
    DrawTexture(context, m_levelImageRect, m_levelImageTex, kWhite);
    if (m_levelImageBwTex >= 0)
        DrawTexture(context, m_levelImageRect, m_levelImageBwTex, uint32_t(m_bwAlpha) << 24 | 0xFFFFFFu);
    DrawTexture(context, m_topOverlayRect, m_topOverlayTex, kWhite);
    DrawTexture(context, m_bottomOverlayBgRect, m_bottomOverlayBgTex, kWhite);
    DrawText(context, m_levelNameRect, m_levelName, m_levelNameFont, m_levelNameColor, m_levelNameFormat);
    if (m_waitingForKey) {
        const uint32_t colour = uint32_t(m_twinkleAlpha) << 24 | (m_pressKeyColor & 0xFFFFFFu);
        // The text carries its colour in front, so it has to be built again for each draw while
        // the alpha changes.
        m_bottomText = Coloured(colour, m_pressAnyKeyText);
        DrawText(context, m_pressKeyRect, m_bottomText, m_pressKeyFont, colour, m_pressKeyFormat);
    } else {
        DrawText(context, m_tipRect, m_bottomText, m_tipFont, m_tipColor, m_tipFormat);
    }
    return true;
}

void LoadingScreen::PostDraw(const UiDrawContext& context)
{
    DrawTexture(context, m_bottomOverlayRect, m_bottomOverlayTex, kWhite);
}

// Only the press closes the screen. A release during the wait is still taken, so it goes no
// further than this window's handler.
bool LoadingScreen::EndWaitOnPress(bool pressed)
{
    if (pressed)
        Close();
    return true;
}

bool LoadingScreen::OnLeftButton(int state, const CVector2& point)
{
    return m_waitingForKey ? EndWaitOnPress(state != 0) : Wnd::OnLeftButton(state, point);
}

bool LoadingScreen::OnRightButton(int state, const CVector2& point)
{
    return m_waitingForKey ? EndWaitOnPress(state != 0) : Wnd::OnRightButton(state, point);
}

bool LoadingScreen::OnKey(int keyCode, int scanCode, bool down)
{
    return m_waitingForKey ? EndWaitOnPress(down) : Wnd::OnKey(keyCode, scanCode, down);
}

bool LoadingScreen::OnInterfaceEvent(const UiEventParam& param, int event)
{
    if (event == UIE_APP_65695)
        OnLoadingFinished();
    else if (event == UIE_LEVEL_STARTED)
        m_loadedSavedGame = param.DataInt() == kLoadedFromSave;
    else if (event == UIE_FRAME_SHOWN)
        // The screen blinks and runs its splash while it holds the game paused.
        OnTick(GetRealFrameSeconds());
    return true;
}

void LoadingScreen::OnTick(float dt)
{
    if (m_waitingForKey) {
        // A window shown after the load (the main menu) takes the focus; the wait keeps the keys.
        if (WndStation* station = GetWndStation(); station && station->GetFocus() != this)
            TakeInput();
        UpdateTwinkle(dt);
        return;
    }
    if (m_intermission) {
        m_splashTimer += dt;
        // A splash time of zero ends here on the first tick, so the division below never sees it.
        // With 4 seconds, a timer at 1 reports 25 percent.
        if (m_splashTimer >= m_plenkHumorTime) {
            SetProgress(100, kIntermissionStage);
            WaitForKey();
        } else {
            SetProgress(std::clamp(int(m_splashTimer / m_plenkHumorTime * 100), 0, 100), kIntermissionStage);
        }
        return;
    }
    // A plain load starts waiting at the first frame event it gets; a named start does not wait
    // for a key.
    if (!m_namedStart)
        WaitForKey();
}

void LoadingScreen::WaitForKey()
{
    m_waitingForKey = true;
    m_bottomText = Coloured(m_pressKeyColor, m_pressAnyKeyText);
    m_twinkleUp = true;
    m_twinkleTimer = 0;
    m_twinkleAlpha = 0;
    // The game stays paused during the wait. After a plain load OnDetach resumes it; for an
    // intermission it does not.
    if (CTessark3d* game = GetGame())
        game->PauseGame();
    TakeInput();
}

void LoadingScreen::UpdateTwinkle(float dt)
{
    // Without a blink period the text stays at full alpha.
    if (m_pressKeyTwinkleHalf <= 0) {
        m_twinkleAlpha = 255;
        return;
    }
    m_twinkleTimer += dt;
    // At the end of a half period the direction turns and the timer starts again, dropping any
    // time left over.
    if (m_twinkleTimer >= m_pressKeyTwinkleHalf) {
        m_twinkleUp = !m_twinkleUp;
        m_twinkleTimer = 0;
    }
    const float from = m_twinkleUp ? 1.0f : 255.0f, to = m_twinkleUp ? 255.0f : 1.0f;
    // With a half period of 1 second, a rising text at 0.5 has alpha 254 * 0.5 + 1 = 128. The
    // clamp keeps it between 1 and 255.
    m_twinkleAlpha = std::clamp(int((to - from) / m_pressKeyTwinkleHalf * m_twinkleTimer + from), 1, 255);
}

void LoadingScreen::Close()
{
    if (m_intermission) {
        if (Wnd* parent = GetParentWnd())
            parent->RemoveChild(this);
        return;
    }
    if (IUiManager* ui = GetGameUiManager())
        ui->ShowWindow(kWindowId, false, false, false, false, nullptr);
}

bool LoadingScreen::OnDetach()
{
    // Tested before Reset, which clears m_waitingForKey; afterwards the game would stay paused.
    if (m_waitingForKey && !m_intermission)
        if (CTessark3d* game = GetGame())
            game->ResumeGame();
    m_mainMenuLevelLoaded = m_mainMenuLevelLoaded || m_mainMenuLoading;
    Reset();
    // Posted rather than handled here: OnLoadingFinished runs when the event comes back through
    // OnInterfaceEvent.
    if (WndStation* station = GetWndStation(); station && station->GetHost())
        station->GetHost()->PostEvent(kLoadingLeftMessage, 0, 0, 0, 0, CStr(), tkx::AIParam());
    return Wnd::OnDetach();
}

void LoadingScreen::OnLoadingFinished()
{
    if (CTessark3d* game = GetGame()) {
        IUiManager* ui = game->GetUiManager();
        // The main-menu level ends in the menu also before the menu window is shown.
        const bool menu = (ui && ui->IsWindowOpen(kMainMenuWindow)) || m_mainMenuLoading;
        game->SetGameMode(menu ? CTessark3d::kGameModeMainMenu : CTessark3d::kGameModeGame, -1);
        if (tkx::GameImpulse* impulses = game->GetImpulses())
            impulses->ResetAllImpulses(false);
    }
    // The game logic hears of plain loads only. A level from a save raises just the loaded event;
    // a fresh one raises the start event first, then the loaded event.
    if (!m_intermission && !m_namedStart && ai::g_GameLogic) {
        if (!m_loadedSavedGame)
            ai::g_GameLogic->RaisePlayerEvent(ai::GE_GAME_START);
        ai::g_GameLogic->RaisePlayerEvent(ai::GE_GAME_LOADED);
    }
    // Cleared last, since the choices above depend on these flags; the next load starts without
    // them.
    m_intermission = false;
    m_namedStart = false;
    m_loadedSavedGame = false;
    m_mainMenuLoading = false;
}
