/*
 * Turns names of modes, keys and impulses into table entries and keeps the on/off state that the
 * game reads back. The bind and unbind calls all end in ChangeBinding, which edits the mode's
 * table and gives the impulse its entry in m_states; ProcessImpulse turns away impulses without
 * one and passes real changes to OnImpulse. Queries combine that state with two side records, the
 * latch left by FireImpulse and the presses not yet read. Init has to come first, since binding,
 * processing and queries refuse to work before it.
 */
#include "Engine/impulses/GameImpulse.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/impulses/IImpulseHost.h"
#include "Engine/impulses/ImpulseScriptMethods.h"
#include "Engine/impulses/KeyNames.h"

#include <algorithm>

namespace tkx {

// Abstract: the game registers and creates its own class derived from this one.
tkx::Class GameImpulse::s_class = {"GameImpulse", sizeof(GameImpulse), nullptr, &Object::StaticClass, -1,
                                   g_gameImpulseMethods};

namespace {

constexpr const char* kGlobalName = "IMPULSES";

void Report(const CStr& text) { LogLine(LOG_INFO, text); }

}  // namespace

GameImpulse::GameImpulse() : m_fileName("KeyBindings.lua") {}

GameImpulse::~GameImpulse() { Done(); }

int GameImpulse::Init()
{
    if (m_initialized) {
        Report("Key bindings: fail to init because already is inited");
        return 0;
    }
    // Drops an earlier holder of the name first, so scripts reach this object from here on.
    g_Kernel->UnregisterGlobalObject(kGlobalName);
    g_Kernel->RegisterGlobalObject(this, kGlobalName);
    m_initialized = true;
    Report("Key bindings: were inited successfully");
    return 1;
}

int GameImpulse::Done()
{
    // Has to run while m_initialized is still set, because UnbindAll returns at once without it.
    // After an earlier Done the destructor's call therefore clears nothing and posts nothing to
    // the host.
    UnbindAll();
    // Another object may hold the name by now; only this object's entry is withdrawn.
    if (g_Kernel->FindGlobalObject(kGlobalName) == this)
        g_Kernel->UnregisterGlobalObject(kGlobalName);
    m_initialized = false;
    Report("Key bindings: is done");
    return 1;
}

int GameImpulse::BindKey1(const CStr& mode, const CStr& key, const CStr& impulse)
{
    if (!m_initialized) {
        Report("Key bindings: error bind key cause impulses were not inited");
        return 0;
    }
    return BindKey3(mode, key, CStr(), CStr(), impulse);
}

int GameImpulse::BindKey2(const CStr& mode, const CStr& key1, const CStr& key2, const CStr& impulse)
{
    if (!m_initialized) {
        Report("Key bindings: error bind key cause impulses were not inited");
        return 0;
    }
    return BindKey3(mode, key1, key2, CStr(), impulse);
}

int GameImpulse::BindKey3(const CStr& mode, const CStr& key1, const CStr& key2, const CStr& key3,
                          const CStr& impulse)
{
    return ChangeBinding(mode, key1, key2, key3, impulse, true);
}

int GameImpulse::UnbindKey1(const CStr& mode, const CStr& key, const CStr& impulse)
{
    if (!m_initialized) {
        Report("Key bindings: error bind key cause impulses were not inited");
        return 0;
    }
    return UnbindKey3(mode, key, CStr(), CStr(), impulse);
}

int GameImpulse::UnbindKey2(const CStr& mode, const CStr& key1, const CStr& key2, const CStr& impulse)
{
    if (!m_initialized) {
        Report("Key bindings: error bind key cause impulses were not inited");
        return 0;
    }
    return UnbindKey3(mode, key1, key2, CStr(), impulse);
}

int GameImpulse::UnbindKey3(const CStr& mode, const CStr& key1, const CStr& key2, const CStr& key3,
                            const CStr& impulse)
{
    return ChangeBinding(mode, key1, key2, key3, impulse, false);
}

// Mode, keys and impulse are all resolved before anything is changed, so a call that fails leaves
// tables and states as they were.
int GameImpulse::ChangeBinding(const CStr& modeName, const CStr& key1, const CStr& key2, const CStr& key3,
                               const CStr& impulseName, bool bind)
{
    if (!m_initialized) {
        Report("Key bindings: error unbind key cause impulses were not inited");
        return 0;
    }
    const int mode = ModeFromName(modeName);
    if (mode == -1) {
        Report(CStr("UnbindKey failed because invalid game mode was specified: ") + modeName);
        return 0;
    }
    KeySet keys;
    if (!KeySetFromNames(key1, key2, key3, keys))
        return 0;
    const int impulse = ImpulseFromName(impulseName);
    if (impulse == -1) {
        Report(CStr("UnbindKey failed because invalid impulse was specified: ") + impulseName);
        return 0;
    }
    // A file being loaded makes many of these calls; m_loading holds back an event for each of
    // them.
    if (!m_loading)
        PostBindingsChanged(impulse);
    // Creates the mode's table on first use, even for an unbind. BindKeysToScript reaches only
    // modes that have got a table this way.
    BindingTable& table = m_tables[mode];
    if (bind) {
        table.Bind(keys, impulse);
        m_hasBindings = true;
    } else {
        table.Unbind(impulse, keys);
    }
    // The assignment also creates the entry that makes the impulse known to ProcessImpulse and
    // IsImpulseOn. An impulse that was on goes off here without a call of OnImpulse.
    m_states[impulse] = false;
    m_latched[impulse] = false;
    return 1;
}

bool GameImpulse::KeySetFromNames(const CStr& key1, const CStr& key2, const CStr& key3, KeySet& keys)
{
    // Empty and unknown names are skipped, not refused: a valid name, an unknown one and another
    // valid one give a set of two codes. The call fails only when no name is valid.
    for (const CStr* name : {&key1, &key2, &key3}) {
        const int code = KeyCodeFromName(*name);
        if (code != -1)
            keys.insert(code);
    }
    if (!keys.empty())
        return true;
    Report(CStr("UnbindKey failed because not any valid keys were specified: ") + key1 + " " + key2 + " " + key3);
    return false;
}

void GameImpulse::UnbindAll()
{
    if (!m_initialized)
        return;
    m_tables.clear();
    m_states.clear();
    m_latched.clear();
    m_unreadPresses.clear();
    m_heldKeys.clear();
    m_hasBindings = false;
    // -1 stands in for the impulse id, as no single impulse is concerned.
    if (!m_loading)
        PostBindingsChanged(-1);
    Report("Key bindings: unbind all is done");
}

int GameImpulse::BindKeysToScript(const CStr& keyText, const CStr& script)
{
    if (!m_initialized) {
        Report("Key bindings: error unbind key cause impulses were not inited");
        return 0;
    }
    Vector<CStr> names;
    SplitString(keyText.c_str(), names, kListSeparators);
    // Pads the list so that names[0] to names[2] exist: one name becomes that name and two empty
    // ones, while five names stay five and the last two go unread.
    names.resize(std::max<size_t>(names.size(), 3));
    KeySet keys;
    if (!KeySetFromNames(names[0], names[1], names[2], keys))
        return 0;
    for (auto& [mode, table] : m_tables)
        table.BindToScript(keys, script);
    // Script bindings share this one state entry, whatever their keys or mode.
    m_states[kScriptImpulse] = false;
    m_latched[kScriptImpulse] = false;
    m_hasBindings = true;
    return 1;
}

int GameImpulse::ProcessImpulse(const ImpulseRecord& record, Wnd* context)
{
    if (!m_initialized)
        return 0;
    auto state = m_states.find(record.m_impulse);
    if (state == m_states.end())
        return 0;
    if (state->second == record.m_on)
        return 1;
    // Stored before the dispatch, so OnImpulse already sees the new state and a nested call with
    // the same value returns 1 instead of recursing. The iterator is not used afterwards, so
    // OnImpulse may change the bindings.
    state->second = record.m_on;
    return OnImpulse(record, context);
}

bool GameImpulse::IsImpulseOn(int impulse)
{
    if (!m_initialized)
        return false;
    auto state = m_states.find(impulse);
    if (state == m_states.end())
        return false;
    // The erase uses the press up: after a tap that ended before this query the state is false,
    // yet this call gives true and the next one false.
    const bool pressedUnread = m_unreadPresses.erase(impulse) > 0;
    const bool on = state->second || pressedUnread;
    bool& latched = m_latched[impulse];
    if (latched) {
        if (on)
            ProcessImpulse(ImpulseRecord(impulse, false, -1, 0, 0, 0, 0), QueryContext());
        // Looked up anew instead of written through the reference: ProcessImpulse may run game
        // code that calls UnbindAll, and clearing the map would leave the reference dangling.
        m_latched[impulse] = false;
    }
    return on;
}

bool GameImpulse::ConsumeImpulse(int impulse)
{
    if (!m_initialized)
        return false;
    // Read before switching off, or the answer would be lost. If a latch already switched the
    // impulse off in this call, ProcessImpulse finds the state unchanged and does not dispatch
    // twice.
    const bool on = IsImpulseOn(impulse);
    ProcessImpulse(ImpulseRecord(impulse, false, -1, 0, 0, 0, 0), QueryContext());
    return on;
}

void GameImpulse::ResetImpulse(int impulse)
{
    auto state = m_states.find(impulse);
    if (state != m_states.end())
        state->second = false;
    // Without this the next query would still report the earlier press as on.
    m_unreadPresses.erase(impulse);
}

void GameImpulse::ResetAllImpulses(bool clearHeldKeys)
{
    for (auto& [impulse, on] : m_states) {
        on = false;
        m_latched[impulse] = false;
    }
    m_unreadPresses.clear();
    if (clearHeldKeys)
        m_heldKeys.clear();
}

void GameImpulse::FireImpulse(const ImpulseRecord& record)
{
    ImpulseRecord on = record;
    on.m_on = true;
    ProcessImpulse(on, QueryContext());
    // Set after the dispatch, so a query made inside OnImpulse does not use the latch up. The
    // first IsImpulseOn afterwards gives true and dispatches the off record, the second gives
    // false. Using find keeps an impulse that was never bound without a latch.
    auto latched = m_latched.find(record.m_impulse);
    if (latched != m_latched.end())
        latched->second = true;
}

int GameImpulse::KeyCodeFromName(const CStr& name)
{
    return m_initialized ? FindKeyCode(name.c_str()) : -1;
}

CStr GameImpulse::KeyName(int code)
{
    return m_initialized ? CStr(FindKeyName(code)) : CStr();
}

void GameImpulse::GetBindings(Vector<Vector<int>>& bindings, int impulse, int mode)
{
    bindings.clear();
    // The output is already empty here, so an unknown mode or impulse gives no combinations. One
    // record is enough for an ordinary impulse, because Bind reuses the record it finds.
    const BindingTable* table = FindTable(mode);
    const BindingRecord* record = table ? table->FindRecordByImpulse(impulse) : nullptr;
    if (!record)
        return;
    for (const KeySet& keys : record->m_keySets)
        bindings.emplace_back(keys.begin(), keys.end());
}

int GameImpulse::FindImpulseByKeys(const Vector<int>& keys, int mode)
{
    BindingTable* table = FindTable(mode);
    if (!table)
        return -1;
    // Building the set sorts the codes and drops duplicates, so the caller's order does not
    // matter. Smaller combinations are not tried, unlike in Search. A script binding gives
    // kScriptImpulse, which is -1000, so callers must compare with -1 rather than test for a
    // negative value.
    const BindingRecord* record = table->FindExact(KeySet(keys.begin(), keys.end()));
    return record ? record->m_impulse : -1;
}

BindingTable* GameImpulse::FindTable(int mode)
{
    // Uses find so that a mere question creates no table, which would then take script bindings
    // too.
    auto table = m_tables.find(mode);
    return table == m_tables.end() ? nullptr : &table->second;
}

Wnd* GameImpulse::QueryContext()
{
    if (!m_host || m_host->HasModal())
        return nullptr;
    return m_host->GetUiRoot();
}

void GameImpulse::PostBindingsChanged(int impulse)
{
    if (m_host)
        m_host->PostEvent(AE_KEY_BINDINGS_CHANGED, impulse);
}

}  // namespace tkx
