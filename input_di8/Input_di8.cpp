// CInput_di8, the input device behind IInput. Input reaches it on the main thread through
// OnInputEvent; every operation runs there too, so the device needs no thread and no locks, and
// destruction has nothing running that could still touch its memory.
//
// The keyboard is kept as a device state (the keys as the platform reports them) and handled
// by state changes: each change compares the device state with the key snapshot and queues a
// press or a release for every key that differs. Auto-repeat runs on the injected clock: the
// last newly pressed key repeats every interval while it stays down, and the repeats that fell
// due are queued, with their due times, before the next key change and at every Update.
#include "input_di8/IInput.h"

#include "Core/Allocate.h"
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "platform/input/KeyCodes.h"
#include "input_di8/CodePage.h"
#include "input_di8/KeyboardLayout.h"
#include "platform/input/InputEvent.h"
#include "platform/input/SdlGameController.h"
#include "platform/input/SdlInputEvent.h"

#include <cstring>
#include <memory>

namespace tkx {

namespace {

constexpr int kRingSize = 4096;
constexpr int kDefaultRepeatInterval = 200;
constexpr int kMinRepeatInterval = 100;
constexpr int kMaxRepeatInterval = 1000;
constexpr uint8_t kKeyDown = 0x80;
// Lies outside the range of scan codes, so m_repeatKey must be tested against it before it serves
// as an index.
constexpr int kNoKey = -1;

struct KeyEvent {
    uint16_t keyWord;  // low byte the scan code, high byte the modifier flags
    double time;       // milliseconds
    int32_t pressed;   // 1 press or repeat, 0 release
};

// Ties a modifier key to its flag. PushKeyEvent looks up each entry in the key snapshot, so left
// and right keys stay distinct in the stored word.
struct ModifierKey {
    int scanCode;
    uint16_t flag;
};

constexpr ModifierKey kModifierKeys[] = {
    {KEY_LCONTROL, KEYWORD_LCONTROL}, {KEY_RCONTROL, KEYWORD_RCONTROL},
    {KEY_LSHIFT, KEYWORD_LSHIFT},     {KEY_RSHIFT, KEYWORD_RSHIFT},
    {KEY_LALT, KEYWORD_LALT},         {KEY_RALT, KEYWORD_RALT},
    {KEY_LWIN, KEYWORD_LWIN},         {KEY_RWIN, KEYWORD_RWIN},
};

// The character must not be 0, because TranslateKey takes 0 in m_specialKeys to mean that the key
// is not special.
struct SpecialKey {
    int scanCode;
    uint8_t character;
};

// Keys without a character of their own, and the keypad, have fixed engine characters; the
// control codes 1 to 31 are the engine's own.
constexpr SpecialKey kSpecialKeys[] = {
    {KEY_ESCAPE, KEYCHAR_ESCAPE},     {KEY_BACKSPACE, KEYCHAR_BACKSPACE}, {KEY_TAB, KEYCHAR_TAB},
    {KEY_RETURN, KEYCHAR_ENTER},      {KEY_LCONTROL, KEYCHAR_CONTROL},    {KEY_RCONTROL, KEYCHAR_CONTROL},
    {KEY_LALT, KEYCHAR_ALT},          {KEY_RALT, KEYCHAR_ALT},            {KEY_LSHIFT, KEYCHAR_SHIFT},
    {KEY_RSHIFT, KEYCHAR_SHIFT},      {KEY_CAPSLOCK, KEYCHAR_CAPSLOCK},   {KEY_F1, KEYCHAR_F1},
    {KEY_F2, KEYCHAR_F1 + 1},         {KEY_F3, KEYCHAR_F1 + 2},           {KEY_F4, KEYCHAR_F1 + 3},
    {KEY_F5, KEYCHAR_F1 + 4},         {KEY_F6, KEYCHAR_F1 + 5},           {KEY_F7, KEYCHAR_F1 + 6},
    {KEY_F8, KEYCHAR_F1 + 7},         {KEY_F9, KEYCHAR_F1 + 8},           {KEY_F10, KEYCHAR_F1 + 9},
    {KEY_F11, KEYCHAR_F11},           {KEY_F12, KEYCHAR_F12},             {KEY_NUMLOCK, KEYCHAR_NUMLOCK},
    {KEY_INSERT, KEYCHAR_INSERT},     {KEY_HOME, KEYCHAR_HOME},           {KEY_END, KEYCHAR_END},
    {KEY_LEFTARROW, KEYCHAR_LEFT},    {KEY_RIGHTARROW, KEYCHAR_RIGHT},    {KEY_UPARROW, KEYCHAR_UP},
    {KEY_DOWNARROW, KEYCHAR_DOWN},    {KEY_PGUP, KEYCHAR_PAGEUP},         {KEY_PGDN, KEYCHAR_PAGEDOWN},
    {KEY_DELETE, KEYCHAR_DELETE},     {KEY_NUMPAD7, '7'},                 {KEY_NUMPAD8, '8'},
    {KEY_NUMPAD9, '9'},               {KEY_NUMPAD4, '4'},                 {KEY_NUMPAD5, '5'},
    {KEY_NUMPAD6, '6'},               {KEY_NUMPAD1, '1'},                 {KEY_NUMPAD2, '2'},
    {KEY_NUMPAD3, '3'},               {KEY_NUMPAD0, '0'},                 {KEY_NUMPADPERIOD, '.'},
    {KEY_NUMPADSTAR, '*'},            {KEY_NUMPADMINUS, '-'},             {KEY_NUMPADPLUS, '+'},
    {KEY_NUMPADCOMMA, ','},           {KEY_NUMPADSLASH, '/'},             {KEY_SYSRQ, KEYCHAR_SYSRQ},
};

// Used when the constructor gets no clock. It reads g_Kernel at each call, so the kernel and its
// timer must exist whenever the device asks for the time.
double KernelTimerMilliseconds()
{
    return g_Kernel->GetTimer()->GetTime();
}

class CInput_di8;
// Set by the constructor and cleared by the destructor; CreateInputDevice tests it to keep to one
// device.
CInput_di8* g_device = nullptr;

class CInput_di8 final : public IInput, public KernelHeap {
public:
    explicit CInput_di8(InputClock clock);
    ~CInput_di8() override;
    // A copy would share m_ring, and both destructors would then release the same memory.
    CInput_di8(const CInput_di8&) = delete;
    CInput_di8& operator=(const CInput_di8&) = delete;

    int Release() override;
    int AddRef() override { return ++m_refCount; }
    int QueryOwner(int) override { return 0; }

    int Init() override;
    void Update() override;
    int SetKeyRepeatDelay(int milliseconds) override;
    int ResetKeyboard() override;
    bool GetLastKbdEvent(uint16_t& keyWord, int& scanCode, int& pressed, double& time,
                         bool consume) override;
    int GetMouseDeltaX() override { return GetParam(INPUT_MOUSE_DX); }
    int GetMouseDeltaY() override { return GetParam(INPUT_MOUSE_DY); }
    int GetWheelDelta() override { return GetParam(INPUT_WHEEL); }
    bool IsMouseButtonDown(int button) override;
    int GetParam(int index) override;
    int SetActive(int active) override;
    uint8_t GetKeyState(int scanCode) override;
    void ToggleInputLanguage() override { m_additionalLanguage = m_additionalLanguage ? 0 : 1; }
    void SetInputLanguage(int language) override { m_additionalLanguage = language; }
    int GetInputLanguage() override { return m_additionalLanguage; }
    bool HasJoystick() override { return m_controller != nullptr; }
    void OnInputEvent(const platform::InputEvent& event) override;

private:
    void OpenController();
    void LogControllerCaps(const platform::GameControllerCaps& caps);
    void InitKeyboardLayots();
    void ReadController();

    void OnKey(int scanCode, bool pressed);
    void OnKeyboardChange(double now);
    void QueueDueRepeats(double now);
    void PushKeyEvent(int scanCode, double time, bool pressed);
    uint8_t TranslateKey(uint16_t keyWord) const;
    const KeyboardLayout* TranslationLayout() const;

    int m_refCount = 0;
    InputClock m_clock;
    // Until Init sets this, OnInputEvent drops its events, Update queues no repeats and SetActive
    // only stores its flag.
    bool m_initialised = false;

    // The keys as of the last OnKeyboardChange. GetKeyState and the modifier flags of queued
    // events come from here, not from m_deviceKeys.
    uint8_t m_keySnapshot[kScanCodeCount] = {};
    // This array and the next hold x, y and wheel in the order of INPUT_MOUSE_DX, INPUT_MOUSE_DY
    // and INPUT_WHEEL, which lets Update fill m_values in one loop.
    int32_t m_latchedTotals[3] = {};
    int32_t m_runningTotals[3] = {};
    int32_t m_values[INPUT_PARAM_COUNT] = {};
    int m_active = 1;
    int m_additionalLanguage = 0;

    KeyEvent* m_ring = nullptr;
    // The next slot to fill, while m_readIndex is the oldest event; equal indexes mean an empty
    // ring.
    int m_writeIndex = 0;
    int m_readIndex = 0;
    int m_repeatInterval = kDefaultRepeatInterval;
    bool m_keyboardReset = false;
    uint8_t m_specialKeys[kScanCodeCount] = {};
    // Both layout pointers lead into the constant tables of KeyboardLayout.cpp and own nothing.
    const KeyboardLayout* m_baseLayout = nullptr;
    const KeyboardLayout* m_additionalLayout = nullptr;
    std::unique_ptr<platform::GameController> m_controller;

    // Keyboard reading.
    uint8_t m_deviceKeys[kScanCodeCount] = {};
    bool m_firstRead = true;
    int m_repeatKey = kNoKey;
    // Due time of the next repeat, meaningful only while m_repeatKey is not kNoKey.
    double m_nextRepeat = 0.0;
};

CInput_di8::CInput_di8(InputClock clock)
    : m_clock(clock ? clock : KernelTimerMilliseconds),
      m_ring(static_cast<KeyEvent*>(Allocate(sizeof(KeyEvent) * kRingSize)))
{
    // Keys missing from the table keep 0 and are translated through a keyboard layout instead.
    for (const SpecialKey& key : kSpecialKeys)
        m_specialKeys[key.scanCode] = key.character;
    g_device = this;
}

CInput_di8::~CInput_di8()
{
    m_controller.reset();
    // The qualified name selects the namespace's function for memory from Allocate. Inside the
    // class a plain Release would find the member, which takes no argument.
    tkx::Release(m_ring);
    m_ring = nullptr;
    g_device = nullptr;
}

int CInput_di8::Release()
{
    // The count goes into a local because no member may be touched after the deletion. Release on
    // a fresh device, without an AddRef before it, gives -1 and destroys the device too.
    const int count = --m_refCount;
    if (count <= 0)
        delete this;
    return count;
}

int CInput_di8::Init()
{
    Assert(g_Kernel->GetEngineCfg()->m_mainWnd != nullptr,
           "IsWindow( g_Kernel->GetEngineCfg().m_mainWnd )");
    OpenController();
    InitKeyboardLayots();
    // Language 1 may be set even when no additional layout was loaded; TranslationLayout then
    // falls back to the base layout.
    m_additionalLanguage = CVAR(input_defaultInputLanguageBase).GetB() ? 0 : 1;
    m_firstRead = true;
    m_initialised = true;
    return 1;
}

void CInput_di8::OpenController()
{
    m_controller = platform::GameController::OpenFirst();
    // A missing controller is no error: m_controller stays null, Update skips the reading and
    // HasJoystick gives false.
    if (!m_controller) {
        LogLine(LOG_INFO, "Joystick not found");
        return;
    }
    LogLine(LOG_INFO, "Joystick found");
    LogControllerCaps(m_controller->GetCaps());
}

void CInput_di8::LogControllerCaps(const platform::GameControllerCaps& caps)
{
    LogF(LOG_INFO, "input: dwAxis = %d", caps.axisCount);
    LogF(LOG_INFO, "input: dwButtons = %d", caps.buttonCount);
    LogF(LOG_INFO, "input: dwPOVs = %d", caps.povCount);
    if (caps.forceFeedback)
        LogLine(LOG_INFO, "Force feedback = yes");
    // Six flags in the order X, Y, Z, Rx, Ry, Rz.
    const bool* axis = caps.hasAxis;
    LogF(LOG_INFO, "input: Axes X:%d Y:%d Z:%d", axis[0], axis[1], axis[2]);
    LogF(LOG_INFO, "input: RotAxes Rx:%d Ry:%d Rz:%d", axis[3], axis[4], axis[5]);
    LogF(LOG_INFO, "input: NumSliders: %d", 0);
    LogF(LOG_INFO, "input: NumPOVS: %d", caps.povCount);
}

void CInput_di8::InitKeyboardLayots()
{
    const CStr& baseName = CVAR(input_baseKeyboardLayot).GetS();
    const CStr baseKlid = LayoutNameToKlid(baseName);
    m_baseLayout = FindKeyboardLayout(baseKlid);
    if (!m_baseLayout) {
        LogLine(LOG_INFO, CStr("CInput_di8::InitKeyboardLayots error: cannot load keyboard layot ") +
                              baseName + " for base language. Usse user default");
        // This id is in the layout table, so m_baseLayout is not null once Init has run.
        m_baseLayout = FindKeyboardLayout("00000400");
    }

    // Cleared before the early return below, so that a setting that names no second layout leaves
    // none from an earlier call.
    m_additionalLayout = nullptr;
    const CStr additionalKlid = LayoutNameToKlid(CVAR(input_additionalKeyboardLayot).GetS());
    // The ids are compared after the aliases are resolved: base "default" and additional
    // "00000400" both give "00000400", so no additional layout is kept.
    if (additionalKlid.IsEmpty() || additionalKlid.Equals(baseKlid))
        return;
    m_additionalLayout = FindKeyboardLayout(additionalKlid);
    if (!m_additionalLayout)
        LogLine(LOG_INFO, CStr("CInput_di8::InitKeyboardLayots error: cannot load keyboard layot ") +
                              additionalKlid + " for additional language.");
}

void CInput_di8::Update()
{
    // Takes the difference and moves the latch up to the total. With 130 running and 100 latched
    // the value is 30; a second call without motion gives 0. Calling this twice in a pass
    // therefore loses the motion for readers that come later.
    for (int axis = 0; axis < 3; ++axis) {
        m_values[INPUT_MOUSE_DX + axis] = m_runningTotals[axis] - m_latchedTotals[axis];
        m_latchedTotals[axis] = m_runningTotals[axis];
    }
    // While the application is inactive the controller values stay as last read.
    if (m_controller && m_active)
        ReadController();
    if (m_initialised)
        QueueDueRepeats(m_clock());
}

// A controller that is no longer attached keeps its last values.
void CInput_di8::ReadController()
{
    if (!m_controller->Poll())
        return;
    const platform::GameControllerState state = m_controller->Read();
    for (int axis = 0; axis < platform::kControllerAxisCount; ++axis)
        m_values[INPUT_JOY_X + axis] = state.axes[axis];
    m_values[INPUT_JOY_SLIDER0] = state.sliders[0];
    m_values[INPUT_JOY_SLIDER1] = state.sliders[1];
    // Indices 13 to 16 leave room for four controls; a larger count would write past m_values.
    for (int pov = 0; pov < platform::kControllerPovCount; ++pov)
        m_values[INPUT_JOY_POV0 + pov] = static_cast<int32_t>(state.povs[pov]);
    uint32_t buttons = 0;
    // The unsigned 1 keeps the shift defined for button 31. That button makes the stored value
    // negative, so readers should test bits rather than compare the number.
    for (int button = 0; button < platform::kControllerButtonCount; ++button)
        buttons |= state.buttons[button] ? 1u << button : 0u;
    m_values[INPUT_JOY_BUTTONS] = static_cast<int32_t>(buttons);
}

int CInput_di8::SetKeyRepeatDelay(int milliseconds)
{
    // 50 becomes 100 and 5000 becomes 1000. A repeat already scheduled keeps its due time; the new
    // interval counts from the one after it.
    m_repeatInterval = milliseconds < kMinRepeatInterval   ? kMinRepeatInterval
                       : milliseconds > kMaxRepeatInterval ? kMaxRepeatInterval
                                                           : milliseconds;
    return m_repeatInterval;
}

int CInput_di8::ResetKeyboard()
{
    m_writeIndex = 0;
    m_readIndex = 0;
    // Only noted here and acted on by the next OnKeyboardChange. The snapshot stays, so
    // GetKeyState still answers, and the repeat key stays too, so a held key goes on repeating.
    m_keyboardReset = true;
    return 0;
}

bool CInput_di8::GetLastKbdEvent(uint16_t& keyWord, int& scanCode, int& pressed, double& time,
                                 bool consume)
{
    // The output arguments are left untouched when the ring is empty.
    if (m_readIndex == m_writeIndex)
        return false;
    const KeyEvent& event = m_ring[m_readIndex];
    scanCode = event.keyWord & 0xFF;
    pressed = event.pressed;
    time = event.time;
    // The character is worked out at reading time, so a language switch also affects events still
    // in the ring. Left Shift with scan code 30 is stored as 0x201E; the US layout gives 'A'
    // (0x41), and the caller gets 0x2041.
    keyWord = static_cast<uint16_t>((event.keyWord & 0xFF00) | TranslateKey(event.keyWord));
    if (consume)
        m_readIndex = (m_readIndex + 1) % kRingSize;
    return true;
}

uint8_t CInput_di8::TranslateKey(uint16_t keyWord) const
{
    const int scanCode = keyWord & 0xFF;
    // Special keys are answered before any layout is asked, so the keypad and the control keys
    // give the same character in both languages.
    if (m_specialKeys[scanCode] != 0)
        return m_specialKeys[scanCode];
    const KeyboardLayout* layout = TranslationLayout();
    const int virtualKey = layout ? ScanCodeToVirtualKey(*layout, scanCode) : 0;
    // Covers a null layout as well as a key absent from the table, so the layout can be
    // dereferenced below.
    if (virtualKey == 0) {
        LogF(LOG_INFO, "CInput_di8::GetLastKbdEvent() error - cannot translate key wit scan code %u",
             static_cast<unsigned>(keyWord));
        return 0;
    }
    const bool shift = (keyWord & (KEYWORD_LSHIFT | KEYWORD_RSHIFT)) != 0;
    const uint8_t character = VirtualKeyToChar(*layout, virtualKey, shift);
    // A key can have a virtual key and still no character, as Scroll Lock (scan code 70) does; it
    // is logged and the event goes out with character 0.
    if (character == 0)
        LogF(LOG_INFO, "CInput_di8::GetLastKbdEvent() error - cannot translate key wit virtual key code %d",
             virtualKey);
    return character;
}

const KeyboardLayout* CInput_di8::TranslationLayout() const
{
    // Evaluated for each translation, so a changed setting acts on the next event read. "CP_UTF8"
    // gives 65001, a multi-byte page, and keeps the base layout; so does a language number other
    // than 0 or 1.
    if (m_additionalLanguage == 1 && m_additionalLayout &&
        IsSingleByteCodePage(CodePageFromName(CVAR(ui_codePageName).GetS())))
        return m_additionalLayout;
    return m_baseLayout;
}

bool CInput_di8::IsMouseButtonDown(int button)
{
    // The range check keeps the shift defined, and the shift binds tighter than the bitwise and.
    return button >= 0 && button < 32 && (GetParam(INPUT_MOUSE_BUTTONS) >> button & 1) != 0;
}

int CInput_di8::GetParam(int index)
{
    if (index < 0 || index >= INPUT_PARAM_COUNT) {
        LogF(LOG_INFO, "input: Invalid param query in GetParam(): %d", index);
        return 0;
    }
    return m_values[index];
}

// Input that came while the application was inactive was ignored, so on activation the device
// takes the keyboard and the mouse buttons as the platform has them now.
int CInput_di8::SetActive(int active)
{
    m_active = active;
    if (!m_initialised)
        return 1;
    if (!active) {
        // Otherwise a key held across the pause would deliver all the repeats that fell due
        // meanwhile.
        m_repeatKey = kNoKey;
        return 1;
    }
    const double now = m_clock();
    platform::ReadKeyboardState(m_deviceKeys);
    // A key let go during the pause now gets its release event. A key held throughout gives no new
    // press and does not resume repeating, unless a reset or the first read is pending.
    OnKeyboardChange(now);
    m_values[INPUT_MOUSE_BUTTONS] = platform::ReadMouseButtons();
    return 1;
}

uint8_t CInput_di8::GetKeyState(int scanCode)
{
    return scanCode >= 0 && scanCode < kScanCodeCount ? m_keySnapshot[scanCode] : 0;
}

void CInput_di8::OnInputEvent(const platform::InputEvent& event)
{
    if (!m_initialised || !m_active)
        return;
    switch (event.kind) {
    case platform::InputEventKind::Key:
        OnKey(event.scanCode, event.pressed);
        break;
    case platform::InputEventKind::MouseMotion:
        // Motion adds up over the events of a pass; Update later turns the total into a delta.
        m_runningTotals[0] += event.dx;
        m_runningTotals[1] += event.dy;
        break;
    case platform::InputEventKind::MouseWheel:
        m_runningTotals[2] += event.wheel;
        break;
    case platform::InputEventKind::MouseButton:
        if (event.button >= 0 && event.button < 8) {
            const int bit = 1 << event.button;
            // Changed at once, not latched by Update: a press and release between two reads of the
            // value leave no trace, whereas key changes are queued.
            int& buttons = m_values[INPUT_MOUSE_BUTTONS];
            buttons = event.pressed ? buttons | bit : buttons & ~bit;
        }
        break;
    }
}

void CInput_di8::OnKey(int scanCode, bool pressed)
{
    if (scanCode <= 0 || scanCode >= kScanCodeCount)
        return;
    const uint8_t state = pressed ? kKeyDown : 0;
    // Repeated presses that the platform sends for a held key end here, since the device makes its
    // own repeats. They also do not count as the key change that a pending reset waits for.
    if (m_deviceKeys[scanCode] == state)
        return;
    const double now = m_clock();
    // Must run before the state changes, so that older repeats enter the ring first, with the
    // modifiers held until now. With a repeat due at 1000 and the key's release handled at 1050,
    // the repeat is queued before the release.
    QueueDueRepeats(now);
    m_deviceKeys[scanCode] = state;
    OnKeyboardChange(now);
}

// Compares the device state with the snapshot and queues the differences in scan-code order,
// so that the highest newly pressed key becomes the repeat key. After a reset (and at the first
// change after Init) every key that is down counts as newly pressed.
void CInput_di8::OnKeyboardChange(double now)
{
    uint8_t previous[kScanCodeCount];
    std::memcpy(previous, m_keySnapshot, sizeof previous);
    if (m_keyboardReset) {
        m_keyboardReset = false;
        m_firstRead = true;
    }
    // Updated before the events are queued, because PushKeyEvent takes the modifiers from the
    // snapshot: the press of left Shift carries its own flag, its release does not.
    std::memcpy(m_keySnapshot, m_deviceKeys, sizeof m_keySnapshot);

    bool newRepeatKey = false;
    for (int scanCode = 0; scanCode < kScanCodeCount; ++scanCode) {
        const bool down = (m_deviceKeys[scanCode] & kKeyDown) != 0;
        // On a first read keys that are up give no release event, whatever the old snapshot held.
        const bool changed = m_firstRead ? down : m_deviceKeys[scanCode] != previous[scanCode];
        if (!changed)
            continue;
        PushKeyEvent(scanCode, now, down);
        if (down) {
            m_repeatKey = scanCode;
            newRepeatKey = true;
        }
    }
    // Only a new press restarts the timing; releasing some other key leaves the schedule alone.
    if (newRepeatKey)
        m_nextRepeat = now + m_repeatInterval;
    m_firstRead = false;
}

void CInput_di8::QueueDueRepeats(double now)
{
    // Catches up when several intervals have passed. With interval 200 and a press at 1000, a call
    // at 1650 queues repeats stamped 1200, 1400 and 1600 and leaves 1800 as the next.
    while (m_active && m_repeatKey != kNoKey && m_nextRepeat <= now) {
        // The release of the repeat key is noticed here, when its next repeat falls due. An older
        // key still held does not take over.
        if (!(m_deviceKeys[m_repeatKey] & kKeyDown)) {
            m_repeatKey = kNoKey;
            return;
        }
        PushKeyEvent(m_repeatKey, m_nextRepeat, true);
        m_nextRepeat += m_repeatInterval;
    }
}

// A full ring (4095 events) drops the new event.
void CInput_di8::PushKeyEvent(int scanCode, double time, bool pressed)
{
    uint16_t keyWord = static_cast<uint16_t>(scanCode);
    for (const ModifierKey& modifier : kModifierKeys) {
        if (GetKeyState(modifier.scanCode) != 0)
            keyWord |= modifier.flag;
    }
    const int next = (m_writeIndex + 1) % kRingSize;
    // One slot stays unused, since filling it would make the indexes equal and a full ring would
    // look empty.
    if (next == m_readIndex)
        return;
    m_ring[m_writeIndex] = KeyEvent{keyWord, time, pressed ? 1 : 0};
    m_writeIndex = next;
}

}  // namespace

IInput* CreateInputDevice(InputClock clock)
{
    // Assert hands back the condition, so a second request ends here and leaves the first device
    // as it is.
    if (!Assert(g_device == nullptr, "0 == g_device"))
        return nullptr;
    return new CInput_di8(clock);
}

}  // namespace tkx
