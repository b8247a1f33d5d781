// The cinema panel (window 1): what a cinematic shows besides its camera flight. Its portrait
// layout has the black borders, a text line and two talking 3D portraits (ItemModelWnd); its
// scroll layout a picture with an upper and a lower overlay and a text scrolling up
// (AutoScrollTextWnd). Only the controls of the current layout are the panel's children; the
// others wait detached.
//
// Level scripts queue messages of the message manager (MsgInfo) on it through the global
// "g_CinemaPanel": AddMessage(id, delay) and ClearMessages(). On the interface's frame tick
// (event 112, delivered while the panel is shown) the panel shows the next queued message once
// its delay has passed since the previous message ended, keeps it for its "time" (10 s without)
// and longer while its voice plays, and lets the player skip it (RequestSkip, from the impulse
// IM_CINEMATIC_SKIP_MSG): the next message shows at once, or with none left the cinematic is asked
// to end. The application holds the cinematic's playing phase while a message is pending or shown
// (HasPendingMessages, IsShowingMessage), prepares the panel (EndMessage) and resets it at the end
// (Reset). Times are the kernel timer's scaled milliseconds. Main thread only.
#pragma once
#include "Engine/ui/Wnd.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

class AutoScrollTextWnd;
class ImageWnd;
class ItemModelWnd;
class MsgInfo;

class CinemaPanel : public Wnd {
public:
    static constexpr int kWindowId = 1;
    static constexpr int kPortraitLayout = 0, kScrollLayout = 1;
    static constexpr int kPortraitCount = 2;
    // A message without "time" stays this long.
    static constexpr int kDefaultDisplaySeconds = 10;

    struct QueuedMessage {
        int id;
        float delay;
    };

    CinemaPanel();
    ~CinemaPanel() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Binds the controls and applies the portrait layout; hides the panel's cursor.
    bool Init() override;
    // Ends the current message.
    bool Done(int) override;
    // The update, whatever the event.
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    // Queues the message after the seconds (a negative or not finite delay counts as 0).
    void AddMessage(int messageId, float delay);
    void ClearMessages() { m_messages.clear(); }
    // Empties the queue, hides the panel, applies the portrait layout and ends the message.
    void Reset();
    // Ends the current message at once: its voice stops and its text and portraits go.
    void EndMessage();
    // The next update ends the current message.
    void RequestSkip() { m_skipRequested = true; }
    bool HasPendingMessages() const { return !m_messages.empty(); }
    bool IsShowingMessage() const { return m_showing; }
    // Milliseconds left of the current message's display time (negative once over).
    int64_t GetTimeLeft() const;
    // One step: the skip, the end of the current message, the next queued one, the talking.
    void Update();

    int GetLayout() const { return m_layout; }
    const std::deque<QueuedMessage>& GetMessages() const { return m_messages; }
    ItemModelWnd* GetPortrait(int slot) const { return m_portraits[size_t(slot)]; }
    Wnd* GetTextWnd() const { return m_wndText; }
    AutoScrollTextWnd* GetScrollText() const { return m_wndScrollText; }
    ImageWnd* GetScrollImage() const { return m_wndScrollImage; }
    int GetVoiceSound() const { return m_voiceSound; }
    int GetVoiceChannel() const { return m_voiceChannel; }
    int GetDisplayTime() const { return m_displayTime; }

    // A message's portrait slot within the two portraits.
    static int PortraitSlot(int modelSlot);

private:
    CinemaPanel(const CinemaPanel&) = delete;
    bool IsValid() const { return HasStateFlag(kStateValid); }
    // The controls of the layout in their order, without the missing ones; none while invalid.
    std::vector<Wnd*> LayoutControls(int layout) const;
    void ApplyLayout(int layout);
    void ShowMessage(int messageId);
    void BeginMessage(const MsgInfo& info);
    void ShowScrollText(const MsgInfo& info);
    void SetScrollPictures(const MsgInfo& info);
    void EndCurrentMessage();
    void PlayVoice(const MsgInfo& info);
    bool StopVoice();
    void SendMessageEvent(int messageId);
    // CinemaPanelPortraits.cpp.
    void ShowPortrait(const MsgInfo& info);
    void ClearPortraits();
    void KeepPortraitsTalking();

    std::deque<QueuedMessage> m_messages;
    int m_voiceSound = -1;
    int m_voiceChannel = -1;
    int m_displayTime = kDefaultDisplaySeconds;
    uint32_t m_shownAt = 0;
    uint32_t m_lastEndTime = 0;
    bool m_showing = false;
    bool m_skipRequested = false;
    Wnd* m_wndText = nullptr;
    std::array<ItemModelWnd*, kPortraitCount> m_portraits{};
    int m_layout = kPortraitLayout;
    ImageWnd* m_wndPortraitOverlay = nullptr;
    Wnd* m_upPanel = nullptr;
    Wnd* m_downPanel = nullptr;
    ImageWnd* m_wndScrollImage = nullptr;
    ImageWnd* m_wndScrollImageUpOverlay = nullptr;
    ImageWnd* m_wndScrollImageDownOverlay = nullptr;
    AutoScrollTextWnd* m_wndScrollText = nullptr;
};
