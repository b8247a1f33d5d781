#include "Engine/impulses/GameImpulse.h"

#include "Engine/ApplicationEvent.h"
#include "Engine/impulses/IImpulseHost.h"
#include "platform/input/KeyCodes.h"

namespace tkx {

namespace {

// Left and right keys of one modifier and the merged code that the tables see.
struct Modifier {
    int m_left;
    int m_right;
    int m_merged;
    bool m_leftHeld = false;
    bool m_rightHeld = false;
    bool m_mergedHeld = false;
};

// Shared by every instance: the keyboard is one, whichever object hears it.
Modifier g_modifiers[] = {
    {KEY_LSHIFT, KEY_RSHIFT, KEY_SHIFT},
    {KEY_LALT, KEY_RALT, KEY_ALT},
    {KEY_LCONTROL, KEY_RCONTROL, KEY_CONTROL},
};

// Turns a side key into its merged code; false when the merged state did not change, so that
// the second Shift pressed while the first is held produces nothing.
bool CombineModifiers(int& key, bool& pressed)
{
    for (Modifier& modifier : g_modifiers) {
        if (key != modifier.m_left && key != modifier.m_right)
            continue;
        (key == modifier.m_left ? modifier.m_leftHeld : modifier.m_rightHeld) = pressed;
        const bool merged = modifier.m_leftHeld || modifier.m_rightHeld;
        if (merged == modifier.m_mergedHeld)
            return false;
        modifier.m_mergedHeld = merged;
        key = modifier.m_merged;
        pressed = merged;
        return true;
    }
    return true;
}

// How an application event becomes a key event. Payload words are the 16-bit integers.
struct EventKey {
    int m_firstType;
    int m_lastType;
    int m_firstKey;      // the key of the first type, the next types the next keys; -1: the scan code
    int m_pressedWord;   // the word holding the button state; -1: pressed, -2: released
    bool m_position;     // words 0 and 1 hold the position
    int m_motionWords;   // words 2 and up holding the motion (dx, dy)
};

constexpr int kScanCode = -1;
constexpr int kPressed = -1;
constexpr int kReleased = -2;

constexpr EventKey kEventKeys[] = {
    {AE_KEY_DOWN, AE_KEY_DOWN, kScanCode, kPressed, false, 0},
    {AE_KEY_UP, AE_KEY_UP, kScanCode, kReleased, false, 0},
    {AE_MOUSE_MOVE, AE_MOUSE_MOVE, KEY_MOUSE_MOVE, kPressed, true, 2},
    {AE_LBUTTON, AE_MBUTTON, KEY_LBUTTON, 2, true, 0},
    {AE_MOUSE_WHEEL, AE_MOUSE_WHEEL, KEY_MWHEEL, kPressed, true, 1},
    {AE_JOY_BUTTON_0, AE_JOY_BUTTON_0 + 9, JOY_BUTTON_0, 0, false, 0},
    {AE_MOUSE_MOVE_ON_UI, AE_MOUSE_MOVE_ON_UI, KEY_MOUSE_MOVE_ON_UI, kPressed, true, 2},
};

const EventKey* FindEventKey(int type)
{
    for (const EventKey& row : kEventKeys)
        if (type >= row.m_firstType && type <= row.m_lastType)
            return &row;
    return nullptr;
}

}  // namespace

int GameImpulse::OnEvent(const ApplicationEvent& event, Wnd* context)
{
    if (!m_initialized)
        return 0;
    const EventKey* row = FindEventKey(event.m_type);
    if (!row)
        return FindTable(m_host ? m_host->GetControlMode() : -1) ? 1 : 0;
    const int16_t* words = event.m_payload.s;
    const int key =
        row->m_firstKey == kScanCode ? event.m_payload.b[3] : row->m_firstKey + event.m_type - row->m_firstType;
    const bool pressed =
        row->m_pressedWord == kPressed || (row->m_pressedWord >= 0 && words[row->m_pressedWord] != 0);
    const int16_t x = row->m_position ? words[0] : 0;
    const int16_t y = row->m_position ? words[1] : 0;
    const int16_t dx = row->m_motionWords >= 1 ? words[2] : 0;
    const int16_t dy = row->m_motionWords >= 2 ? words[3] : 0;
    return OnKey(key, pressed, row->m_motionWords > 0, x, y, dx, dy, context);
}

int GameImpulse::OnKey(int key, bool pressed, bool motion, int16_t x, int16_t y, int16_t dx, int16_t dy,
                       Wnd* context)
{
    if (!m_initialized)
        return 0;
    // The keyboard's state is followed in every mode, so that a key let go where the mode has no
    // table is not held any more when the next mode sees it.
    const bool merged = CombineModifiers(key, pressed);
    const int mode = m_host ? m_host->GetControlMode() : -1;
    BindingTable* table = FindTable(mode);
    if (!table) {
        if (!pressed && merged)
            m_heldKeys.erase(key);
        return 0;
    }
    if (!merged)
        return 1;
    KeySet matched;
    CStr script;
    if (pressed) {
        if (m_heldKeys.count(key))
            return 1;
        m_heldKeys.insert(key);
        const int impulse = table->Search(m_heldKeys, key, matched, script);
        if (impulse != -1) {
            SetRemainingImpulses(Without(matched, key), false, mode, context);
            ProcessImpulse(ImpulseRecord(impulse, true, mode, x, y, dx, dy), context);
            if (!motion)
                m_unreadPresses.insert(impulse);
        }
        if (!motion)
            return 1;
        // A handler may have rebound the keys.
        table = FindTable(mode);
        if (!table)
            return 1;
    }
    // Motion has no lasting press: it switches its impulse on and at once off again.
    if (!m_heldKeys.count(key))
        return 1;
    const int impulse = table->Search(m_heldKeys, key, matched, script);
    if (impulse != -1) {
        ProcessImpulse(ImpulseRecord(impulse, false, mode, x, y, dx, dy), context);
        SetRemainingImpulses(Without(matched, key), true, mode, context);
        if (!script.IsEmpty())
            RunBindingScript(script);
    }
    m_heldKeys.erase(key);
    return 1;
}

void GameImpulse::SetRemainingImpulses(KeySet keys, bool on, int mode, Wnd* context)
{
    if (!m_initialized || keys.empty())
        return;
    BindingTable* table = FindTable(mode);
    if (!table)
        return;
    KeySet matched;
    CStr script;
    while (!keys.empty()) {
        const int impulse = table->Search(keys, -1, matched, script);
        if (impulse == -1)
            return;
        ProcessImpulse(ImpulseRecord(impulse, on, mode, 0, 0, 0, 0), context);
        for (int key : matched)
            keys.erase(key);
        // A handler may have rebound the keys.
        table = FindTable(mode);
        if (!table)
            return;
    }
}

}  // namespace tkx
