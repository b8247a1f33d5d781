// The cinema panel's queue, its two layouts and the messages' text, pictures and voice; the
// portraits are CinemaPanelPortraits.cpp.
#include "Game/uiWindows/MiscWindows/CinemaPanel.h"

#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/timer/Timer.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/ModelWnd.h"
#include "Game/Application/CTessark3d.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/MsgInfo.h"
#include "Game/UiMisc/MsgManager.h"
#include "Game/uiWindows/CommonWindows/ItemModelWnd.h"
#include "Game/uiWindows/MiscWindows/AutoScrollTextWnd.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "sound/ISoundManager.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kCinemaPortraitPrefix = "wndPortrait_";
// The largest font size a message may ask for.
constexpr float kCinemaMaxFontSize = 256.0f;

CinemaPanel* PanelSelf(ScriptContext& context)
{
    // The panel is argument 0 of the call, so the script's own arguments start at 1.
    return static_cast<CinemaPanel*>(context.GetObject(0, "CinemaPanel"));
}

int PanelAddMessage(ScriptContext& context)
{
    PanelSelf(context)->AddMessage(context.GetInt(1), context.GetFloat(2));
    return 0;
}

int PanelClearMessages(ScriptContext& context)
{
    PanelSelf(context)->ClearMessages();
    return 0;
}

const ScriptMethod kPanelMethods[] = {
    {"AddMessage", SCRIPT_METHOD_CONTEXT, {PanelAddMessage}, 0, "void", "int msgId, float delay",
     "Queues the message to show its delay (in secs) after the previous one ended"},
    {"ClearMessages", SCRIPT_METHOD_CONTEXT, {PanelClearMessages}, 0, "void", "void",
     "Removes every queued message"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

// A 32-bit millisecond count; elapsed times are taken as unsigned differences so that they survive
// a wrap.
uint32_t PanelClock() { return tkx::g_Kernel->GetTimer()->GetCurrentTime(); }

const MsgInfo* FindCinemaMessage(int messageId)
{
    IUiManager* ui = RunningUiManager();
    const MsgManager* messages = ui ? ui->GetMsgManager() : nullptr;
    return messages ? messages->GetMsgInfo(messageId) : nullptr;
}

tkx::ISoundManager* PanelSoundManager() { return tkx::APP0 ? tkx::APP0->GetSoundManager() : nullptr; }

}  // namespace

tkx::Class CinemaPanel::s_class = {"CinemaPanel", sizeof(CinemaPanel), tkx::CreateInstanceOf<CinemaPanel>,
                                   &Wnd::StaticClass, -1, kPanelMethods};

CinemaPanel::CinemaPanel() = default;

// The controls of the layout that is not shown are no children: they go with the panel.
CinemaPanel::~CinemaPanel()
{
    if (!IsValid())
        return;
    tkx::WaitForRenderThread();
    // No control stands in both layouts' lists, so each is deleted once, whether attached or not.
    for (int layout : {kPortraitLayout, kScrollLayout})
        for (Wnd* control : LayoutControls(layout))
            delete control;
}

Object* CinemaPanel::Clone() const { return AssertedFreshInstance<CinemaPanel>(); }

// Once per window: a second Init finds the inactive layout's controls detached.
bool CinemaPanel::Init()
{
    ShowCursor(false);
    if (HasStateFlag(kStateInitialised))
        return FinishInit(this, IsValid(), "CinemaPanel");
    m_wndText = BindControl<Wnd>(this, "wndText");
    m_upPanel = BindControl<Wnd>(this, "UpPanel");
    m_downPanel = BindControl<Wnd>(this, "DownPanel");
    m_wndScrollImage = BindControl<ImageWnd>(this, "wndScrollImage");
    m_wndScrollImageUpOverlay = BindControl<ImageWnd>(this, "wndScrollImageUpOverlay");
    m_wndScrollImageDownOverlay = BindControl<ImageWnd>(this, "wndScrollImageDownOverlay");
    m_wndPortraitOverlay = BindControl<ImageWnd>(this, "wndPortraitOverlay");
    m_wndScrollText =
        MakeControl<AutoScrollTextWnd>(this, "wndScrollText", Wnd::StaticClass(), "AutoScrollTextWnd");
    bool valid = m_wndText && m_upPanel && m_downPanel && m_wndScrollImage && m_wndScrollImageUpOverlay &&
                 m_wndScrollImageDownOverlay && m_wndPortraitOverlay && m_wndScrollText;
    for (int slot = 0; slot < kPortraitCount; ++slot) {
        const std::string name = kCinemaPortraitPrefix + std::to_string(slot);
        // Called before the validity test in the next statement, so a failed slot does not keep
        // the later one from being made.
        m_portraits[size_t(slot)] =
            MakeControl<ItemModelWnd>(this, name.c_str(), ModelWnd::StaticClass(), "ItemModelWnd");
        valid = valid && m_portraits[size_t(slot)];
    }
    if (!FinishInit(this, valid, "CinemaPanel"))
        return false;
    m_layout = kPortraitLayout;
    // Only after FinishInit has succeeded: LayoutControls returns nothing while the panel is
    // invalid, so an earlier call would attach and detach nothing.
    ApplyLayout(m_layout);
    return true;
}

bool CinemaPanel::Done(int)
{
    EndCurrentMessage();
    return true;
}

bool CinemaPanel::OnInterfaceEvent(const UiEventParam&, int)
{
    Update();
    return true;
}

void CinemaPanel::AddMessage(int messageId, float delay)
{
    // A NaN delay would fail the comparison in Update forever and block every message behind it,
    // so it is stored as 0.
    m_messages.push_back({messageId, std::isfinite(delay) && delay > 0 ? delay : 0.0f});
}

void CinemaPanel::Reset()
{
    m_messages.clear();
    if (IUiManager* ui = RunningUiManager())
        ui->ShowWindow(kWindowId, false, false, false, false, nullptr);
    // The layout changes before the message ends, because EndCurrentMessage clears the text and
    // portraits only in the portrait layout.
    m_layout = kPortraitLayout;
    ApplyLayout(m_layout);
    EndCurrentMessage();
}

void CinemaPanel::EndMessage() { EndCurrentMessage(); }

int64_t CinemaPanel::GetTimeLeft() const
{
    // A message of 10 s shown at 5000 has 10000 + 5000 - 12000 = 3000 ms left at clock 12000.
    // Signed 64-bit values let the result go below zero.
    return int64_t(m_displayTime) * 1000 + int64_t(m_shownAt) - int64_t(PanelClock());
}

void CinemaPanel::Update()
{
    const uint32_t now = PanelClock();
    // The skip comes first, so the next message, its delay now 0, can show in this same update. A
    // skip between two messages also drops the waiting delay. With the queue empty the request
    // goes to the cinematic.
    if (m_skipRequested) {
        EndCurrentMessage();
        m_skipRequested = false;
        if (!m_messages.empty())
            m_messages.front().delay = 0;
        else if (CTessark3d* game = GetGame())
            game->SkipCinematic();
    }
    // The message ends when its time is over and its voice is no longer playing: with a time of 4
    // s and a voice of 6.5 s it stays about 6.5 s. Without a sound manager or a channel the time
    // alone decides.
    if (m_showing && int64_t(now - m_shownAt) >= int64_t(m_displayTime) * 1000) {
        tkx::ISoundManager* sound = PanelSoundManager();
        if (!sound || m_voiceChannel == -1 || !sound->IsPlaying(m_voiceChannel))
            EndCurrentMessage();
    }
    if (!m_messages.empty() && !m_showing) {
        // Copied, since pop_front destroys the queue's entry before the id is used.
        const QueuedMessage next = m_messages.front();
        // The delay is in seconds and counts from the last end, not from when the message was
        // queued: 1.5 needs 1500 ms. At most one message is started per update.
        if (float(now - m_lastEndTime) >= next.delay * 1000.0f) {
            m_messages.pop_front();
            ShowMessage(next.id);
        }
    }
    if (m_layout == kPortraitLayout)
        KeepPortraitsTalking();
}

std::vector<Wnd*> CinemaPanel::LayoutControls(int layout) const
{
    if (!IsValid())
        return {};
    std::vector<Wnd*> listed;
    // The order here is the order in which ApplyLayout adds the children. The portraits are listed
    // by index, so a larger kPortraitCount needs more entries here, or the extra ones are neither
    // switched nor deleted.
    if (layout == kPortraitLayout)
        listed = {m_wndText, m_wndPortraitOverlay, m_portraits[0], m_portraits[1], m_upPanel, m_downPanel};
    else
        listed = {m_wndScrollImageUpOverlay, m_wndScrollImageDownOverlay, m_wndScrollText, m_wndScrollImage};
    std::erase(listed, nullptr);
    return listed;
}

void CinemaPanel::ApplyLayout(int layout)
{
    tkx::WaitForRenderThread();
    // Both layouts are taken off first, even if the wanted one is already applied, so the children
    // always end up in list order. Removed controls stay alive, held by the member pointers, until
    // they are attached again or the destructor deletes them.
    for (int each : {kPortraitLayout, kScrollLayout})
        for (Wnd* control : LayoutControls(each))
            if (IsDirectChild(control))
                RemoveChild(control);
    for (Wnd* control : LayoutControls(layout))
        if (!control->GetParent())
            AddChild(control);
}

void CinemaPanel::ShowMessage(int messageId)
{
    if (!IsValid())
        return;
    const MsgInfo* info = FindCinemaMessage(messageId);
    // An unknown id falls back to the portrait layout. The message is then dropped after the
    // current one has ended, and the next delay counts from that moment.
    m_layout = info && info->msgType == MsgInfo::kScroll ? kScrollLayout : kPortraitLayout;
    ApplyLayout(m_layout);
    // Has to run after the layout switch, so that old text and portraits are cleared for a new
    // portrait message, and before BeginMessage, whose voice and showing flag it would otherwise
    // reset.
    EndCurrentMessage();
    if (!info)
        return;
    BeginMessage(*info);
    if (m_layout == kPortraitLayout) {
        // A message without text needs no else branch: the text line was already hidden by
        // EndCurrentMessage.
        if (!info->value.IsEmpty()) {
            m_wndText->SetCaption(info->value);
            m_wndText->Show(true);
        }
        ShowPortrait(*info);
    } else {
        ShowScrollText(*info);
        SetScrollPictures(*info);
    }
    SendMessageEvent(messageId);
}

void CinemaPanel::BeginMessage(const MsgInfo& info)
{
    // Only -1 means no time given. A time of 0 is kept, and such a message ends at the next update
    // unless its voice is still playing.
    m_displayTime = info.time == -1 ? kDefaultDisplaySeconds : info.time;
    m_shownAt = PanelClock();
    PlayVoice(info);
    m_showing = true;
}

void CinemaPanel::ShowScrollText(const MsgInfo& info)
{
    m_wndScrollText->SetCaption(info.value);
    m_wndScrollText->SetLinesPerSecond(info.scrollSpeed);
    const bool sized = std::isfinite(info.fontSize) && info.fontSize > 0 && info.fontSize <= kCinemaMaxFontSize;
    // The size is cut to a whole number, 18.7 to 18. A size out of range, or a negative result
    // from MakeUiFont, leads to font 0.
    const int font = sized ? MakeUiFont(0, int(info.fontSize)) : 0;
    m_wndScrollText->SetFont(font < 0 ? 0 : font);
    m_wndScrollText->Restart(false);
}

void CinemaPanel::SetScrollPictures(const MsgInfo& info)
{
    m_wndScrollImage->SetTexture(info.imageTexture);
    m_wndScrollImageUpOverlay->SetTexture(info.upOverlayTexture);
    m_wndScrollImageDownOverlay->SetTexture(info.downOverlayTexture);
}

void CinemaPanel::EndCurrentMessage()
{
    StopVoice();
    m_showing = false;
    // Set even when no message was showing, so every call restarts the delay of the next queued
    // message.
    m_lastEndTime = PanelClock();
    // In the scroll layout the text and pictures keep their contents; the next scroll message
    // overwrites them.
    if (m_layout != kPortraitLayout || !IsValid())
        return;
    m_wndText->SetCaption(CStr());
    m_wndText->Show(false);
    ClearPortraits();
}

void CinemaPanel::PlayVoice(const MsgInfo& info)
{
    tkx::ISoundManager* sound = PanelSoundManager();
    // A message without a voice leaves both handles at -1, and Update then ends it by its time
    // alone.
    if (info.sound.IsEmpty() || !CVAR(snd_Enable).GetB() || !sound)
        return;
    m_voiceSound = sound->CreateSound(info.sound.c_str(), 0, 1, 1, 255);
    // Relies on StopVoice having reset the channel: with an old channel still stored the new voice
    // would not be played.
    if (m_voiceSound != -1 && m_voiceChannel == -1)
        m_voiceChannel = sound->PlaySound(m_voiceSound, false);
}

// The voice is deleted whenever the sound manager is there, also after sound was switched off
// meanwhile: forgetting it would leak it.
bool CinemaPanel::StopVoice()
{
    if (m_voiceSound == -1)
        return true;
    tkx::ISoundManager* sound = PanelSoundManager();
    // The handles are forgotten whatever the result, so a failed deletion is not tried again. With
    // no voice, or no sound manager, the result is true.
    const bool result = sound ? sound->DeleteSound(m_voiceSound) : true;
    m_voiceSound = -1;
    m_voiceChannel = -1;
    return result;
}

void CinemaPanel::SendMessageEvent(int messageId)
{
    // The empty check guards the index below. Only the first player gets the event, with the
    // message id as its first parameter.
    if (!ai::g_GameLogic || ai::g_GameLogic->GetPlayers().empty())
        return;
    if (ai::Obj* player = ai::g_GameLogic->GetPlayers()[0])
        player->SendEvent(ai::GE_START_CINEMATIC_MSG, 0.0f, tkx::AIParam(messageId), tkx::AIParam());
}
