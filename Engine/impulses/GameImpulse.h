// The impulse system turns input events into impulses: named actions of the game such as
// accelerating, firing a weapon group or opening the map. Keys, mouse buttons, mouse motion, the
// wheel and game-controller buttons are bound to impulses, alone or in combinations of up to
// three keys, separately for each input mode of the game (Engine/impulses/BindingTable.h).
//
// The interface root hands every key, mouse and controller-button event to OnEvent after its
// windows had it; the event becomes a key code (left and right Ctrl, Alt and Shift merged into
// KEY_CONTROL, KEY_ALT and KEY_SHIFT), the current mode's table picks the impulse of the held
// combination, and each change of an impulse's on/off state goes to OnImpulse. The game also
// asks the states directly each frame (IsImpulseOn, ConsumeImpulse).
//
// GameImpulse knows no impulse or mode names: the game derives its class from it and supplies
// the name translations, the handling of dispatched impulses and the current profile's folder.
// Init publishes the object to scripts as the global object "IMPULSES"; key-binding files are
// written as Lua calling its methods and read back as data (Engine/impulses/KeyBindingFile.h).
// Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Core/stringtkx.h"
#include "Engine/impulses/BindingTable.h"
#include "Engine/impulses/ImpulseRecord.h"

class Wnd;

namespace tkx {

class IImpulseHost;
struct ApplicationEvent;

class GameImpulse : public Object {
public:
    GameImpulse();
    ~GameImpulse() override;
    GameImpulse(const GameImpulse&) = delete;
    GameImpulse& operator=(const GameImpulse&) = delete;

    // Binding by names; every failure logs its reason and gives 0. Keys left out are empty
    // names; equal codes collapse.
    virtual int BindKey1(const CStr& mode, const CStr& key, const CStr& impulse);
    virtual int BindKey2(const CStr& mode, const CStr& key1, const CStr& key2, const CStr& impulse);
    virtual int BindKey3(const CStr& mode, const CStr& key1, const CStr& key2, const CStr& key3,
                         const CStr& impulse);
    virtual int UnbindKey1(const CStr& mode, const CStr& key, const CStr& impulse);
    virtual int UnbindKey2(const CStr& mode, const CStr& key1, const CStr& key2, const CStr& impulse);
    virtual int UnbindKey3(const CStr& mode, const CStr& key1, const CStr& key2, const CStr& key3,
                           const CStr& impulse);
    // Removes every table, state and held key.
    virtual void UnbindAll();

    // Publishes the object as "IMPULSES"; 0 when already initialised.
    virtual int Init();
    // UnbindAll and withdraws "IMPULSES".
    virtual int Done();

    // Key-binding files (KeyBindingFile.cpp): the defaults and the profile's own, each followed
    // by the script bindings.
    virtual int LoadFromDefaults();
    virtual int LoadFromProfile();
    virtual int SaveToDefaults();
    virtual int SaveToProfile();

    // Stores the record's state and dispatches it when it changed; 0 for an impulse that was
    // never bound.
    virtual int ProcessImpulse(const ImpulseRecord& record, Wnd* context);
    // The state; a FireImpulse latch switches it off once it has been read. A key press let go
    // again before the impulse was asked for (a tap shorter than a frame) reads on once.
    virtual bool IsImpulseOn(int impulse);
    // The state, after which the impulse is switched off.
    virtual bool ConsumeImpulse(int impulse);
    // Sets the state off without dispatching.
    virtual void ResetImpulse(int impulse);
    // Every state off without dispatching; clearHeldKeys also forgets the held keys.
    virtual void ResetAllImpulses(bool clearHeldKeys);
    // Switches the impulse on until the next IsImpulseOn.
    virtual void FireImpulse(const ImpulseRecord& record);

    // An input event routed by the interface to the window context; nonzero when handled.
    virtual int OnEvent(const ApplicationEvent& event, Wnd* context);

    // -1 for an empty or unknown name (and while not initialised).
    virtual int KeyCodeFromName(const CStr& name);
    // Empty for a code without a name (and while not initialised).
    virtual CStr KeyName(int code);

    // The game's names of impulses and modes; -1 / empty when unknown.
    virtual int ImpulseFromName(const CStr& name) = 0;
    virtual CStr ImpulseName(int impulse) = 0;
    virtual int ModeFromName(const CStr& name) = 0;
    virtual CStr ModeName(int mode) = 0;

    // The key combinations of the impulse in the mode, each in ascending code order.
    virtual void GetBindings(Vector<Vector<int>>& bindings, int impulse, int mode);
    // The impulse bound to exactly this set of keys in the mode; -1 when none.
    virtual int FindImpulseByKeys(const Vector<int>& keys, int mode);

    // Every dispatched record; the result is ProcessImpulse's.
    virtual int OnImpulse(const ImpulseRecord& record, Wnd* context) = 0;
    // The current profile's folder; empty when there is none.
    virtual CStr GetProfilePath() = 0;

    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Binds the key names of keyText (separated by blanks, commas, semicolons, parentheses or
    // tabs; the first three count) to the Lua text script in every mode that has a table.
    int BindKeysToScript(const CStr& keyText, const CStr& script);

    // Reads a bindings file and makes its calls; unbindFirst clears the bindings before it when
    // there are any.
    int LoadFromFile(const CStr& path, bool unbindFirst);
    // Writes the current bindings, script bindings left out.
    int SaveToFile(const CStr& path);

    // Feeds one translated key event to the current mode's table (OnEvent's second half).
    int OnKey(int key, bool pressed, bool motion, int16_t x, int16_t y, int16_t dx, int16_t dy,
              Wnd* context);

    void SetHost(IImpulseHost* host) { m_host = host; }
    bool IsInitialized() const { return m_initialized; }
    bool IsLoading() const { return m_loading; }
    const Map<int, BindingTable>& GetTables() const { return m_tables; }
    const Map<int, bool>& GetImpulseStates() const { return m_states; }
    const KeySet& GetHeldKeys() const { return m_heldKeys; }
    const CStr& GetFileName() const { return m_fileName; }

private:
    int ChangeBinding(const CStr& mode, const CStr& key1, const CStr& key2, const CStr& key3,
                      const CStr& impulse, bool bind);
    // The codes of the names; false (logged) when none is valid.
    bool KeySetFromNames(const CStr& key1, const CStr& key2, const CStr& key3, KeySet& keys);
    BindingTable* FindTable(int mode);
    // Switches the impulses bound within keys to on, largest combinations first.
    void SetRemainingImpulses(KeySet keys, bool on, int mode, Wnd* context);
    // The context of records that state queries make: the interface root unless a modal window
    // runs.
    Wnd* QueryContext();
    void PostBindingsChanged(int impulse);
    // Runs the Lua text of a script binding.
    void RunBindingScript(const CStr& script);
    CStr ProfileBindingsPath();

    IImpulseHost* m_host = nullptr;
    bool m_initialized = false;
    bool m_hasBindings = false;
    bool m_loading = false;
    Map<int, BindingTable> m_tables;
    Map<int, bool> m_states;
    Map<int, bool> m_latched;
    // The impulses switched on by a key press since their last query.
    Set<int> m_unreadPresses;
    KeySet m_heldKeys;
    CStr m_fileName;
};

}  // namespace tkx
