#include "Engine/impulses/GameImpulse.h"

#include "Engine/impulses/IImpulseHost.h"
#include "Engine/impulses/KeyCodes.h"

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

KeySet Without(KeySet keys, int key)
{
    keys.erase(key);
    return keys;
}

}  // namespace

int GameImpulse::OnKey(int key, bool pressed, bool motion, int16_t x, int16_t y, int16_t dx, int16_t dy,
                       Wnd* context)
{
    if (!m_initialized)
        return 0;
    const int mode = m_host ? m_host->GetControlMode() : -1;
    BindingTable* table = FindTable(mode);
    if (!table)
        return 0;
    if (!CombineModifiers(key, pressed))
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
