// The fading messages: short notices that stack on the screen during play, stay a while, fade
// out by themselves and make room for newer ones. The interface holds two lists, told apart by
// their window id alone: the ordinary list (window 7, newest message at the bottom, three shown
// and three more while older ones fade) and the important list (window 8, newest at the top, one
// shown and one more while it fades, in the large "SM_Impact" face). Messages come from the
// interface manager's fading-message operations (and so from the scripts' natives) and as game
// messages (application events 66563 and 66564, interface events 94 and 95, whose first int is
// a kind of g_FadingMessageNames). A message stays 5000 ms of the game's scaled time, fades over
// 1500 ms and goes once every message before it has gone. Main thread only.
#pragma once
#include "Core/AIParam.h"
#include "Engine/ui/Wnd.h"

#include <deque>

class FadingMsgItem;

// The program-wide look and timing of the messages.
struct FadingMsgStyle {
    int displayTime = 5000;
    int fadeTime = 1500;
    uint32_t textColorOrdinary = 0xffffffffu;
    uint32_t textColorImportant = 0xffffffffu;
    float importantFontSize = 28;
    const char* importantFontFace = "SM_Impact";
    const char* bgIconName = "FadingMsgBg";
    uint32_t backgroundColour = 0xffffffffu;
    uint32_t styleOrdinary = 0xB00;
    uint32_t styleImportant = 0xF00;
    float edgeX = 10;
    float edgeY = 5;
    float minHeightOrdinary = 32;
    float minHeightImportant = 38;
    int formatOrdinary = 1;
    int formatImportant = 0;
    int fontOrdinary = 1;
};
inline constexpr FadingMsgStyle kFadingMsgStyle{};

class FadingMsgList : public Wnd {
public:
    // m_important: the kind of the list, set by Init from the window id.
    static constexpr int kOrdinary = 0, kImportant = 1, kNotInitialised = 2;
    static constexpr int kOrdinaryWindow = 7, kImportantWindow = 8;

    FadingMsgList() = default;
    ~FadingMsgList() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The kind from the window id; any id but 7 and 8 fails and the list refuses messages.
    bool Init() override;
    // Destroys every message.
    bool Done(int) override;
    // 94 and 95 show the game message their event carries, 112 ages the messages.
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    // The text formatted with the parameters (none: unchanged) shown as the newest message;
    // false when the message could not be made.
    bool AddMessage(const CStr& text, const tkx::Vector<tkx::AIParam>& params);
    // The same with the interface string of the id.
    bool AddMessageByStrId(const CStr& stringId, const tkx::Vector<tkx::AIParam>& params);
    // Ages the messages by the frame's scaled time; finished ones at the front go.
    void Update();

    int GetKind() const { return m_important; }
    const std::deque<FadingMsgItem*>& GetItems() const { return m_items; }

private:
    bool ShowGameMessage(const tkx::ApplicationEvent& event);
    void Place(FadingMsgItem* item);
    void Append(FadingMsgItem* item);
    void DestroyOldest();
    void Restack();
    void DestroyAll();

    std::deque<FadingMsgItem*> m_items;
    float m_gap = 8;
    float m_reserveOrdinary = 40;
    float m_reserveImportant = 46;
    int m_maxOrdinary = 3;
    int m_extraOrdinary = 3;
    int m_maxImportant = 1;
    int m_extraImportant = 1;
    int m_important = kNotInitialised;
    float m_freeHeight = 0;
    float m_reserve = 0;
    int m_stackDown = 0;
};

class FadingMsgItem : public Wnd {
public:
    static constexpr int kShown = 0, kFading = 1, kFinished = 2;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Makes the message window for the list's kind (importance 2 refuses): an important one
    // hangs below the anchor, an ordinary one stands on it; width is the list's.
    bool Setup(int importance, const CStr& text, const CVector2& anchor, float width);
    // Adds the milliseconds and steps the state: shown, fading (with the fade applied), finished.
    void Update(int milliseconds);
    // Starts the fade now unless it already runs.
    void StartFading();

    int GetState() const { return m_state; }
    int GetElapsed() const { return m_elapsed; }

private:
    void Fade();

    int m_state = kShown;
    int m_elapsed = 0;
    int m_important = FadingMsgList::kNotInitialised;
};

// The parameters of a game message by its kind (the event's first int): a text (the quest's
// brief, an impulse's name, the event's text, the interface string or the localised name the
// text names) or an object id (the event's second int); none for the other kinds.
tkx::Vector<tkx::AIParam> FadingMessageParams(const tkx::ApplicationEvent& event);
// The fade's alpha after the milliseconds of fading: 255 down to 1, never 0.
int FadingAlpha(int elapsed, int fadeTime);
// Every "@" followed by at least eight characters gets the alpha as its first two digits; a
// shorter tail stays as it is.
CStr ApplyAlphaToColourCodes(const CStr& caption, int alpha);
