// A binding table holds the key bindings of one input mode: for each impulse the key combinations
// that raise it, and for each script binding the one combination that runs its script. The
// impulse system keeps one table per mode; it changes bindings through Bind, Unbind,
// BindToScript and Clear, and for every key event asks Search which binding the held keys
// trigger. Search prefers the largest combination that contains the new key, so Ctrl+W can raise
// another impulse than W alone.
//
// A key set holds distinct key codes (platform/input/KeyCodes.h) in ascending order; bindings
// never make a set of more than three codes. A record may lose its last set and stays in the
// table; records keep the order in which they were made and sets the order in which they were
// bound.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

namespace tkx {

using KeySet = Set<int>;

// The set without the key.
inline KeySet Without(KeySet keys, int key)
{
    keys.erase(key);
    return keys;
}

// The impulse id of a binding that runs a script instead of raising an impulse.
inline constexpr int kScriptImpulse = -1000;

struct BindingRecord {
    Vector<KeySet> m_keySets;
    int m_impulse = -1;
    CStr m_script;
};

class BindingTable : public KernelHeap {
public:
    // The first record of the impulse, or null.
    BindingRecord* FindRecordByImpulse(int impulse);
    const BindingRecord* FindRecordByImpulse(int impulse) const;
    // The first record holding a set equal to keys, or null; the set found becomes the matched
    // set.
    BindingRecord* FindExact(const KeySet& keys);

    // Moves the combination to the impulse: every other record holding it loses all its copies.
    // Binding it to the same impulse twice makes the record hold it twice.
    void Bind(const KeySet& keys, int impulse);
    // Removes the first equal set from the impulse's record; nothing when it has none.
    void Unbind(int impulse, const KeySet& keys);
    // A record of its own {keys, kScriptImpulse, script}; an earlier script record of the same
    // combination goes, an impulse record loses the set.
    void BindToScript(const KeySet& keys, const CStr& script);
    void Clear();

    // The binding triggered by the held keys: with newKey (one of the held keys, just pressed or
    // being released) the combinations that contain it; with -1 each held key in turn from the
    // highest code down. Gives the impulse (kScriptImpulse for a script binding) with the
    // combination in matched and the binding's script in script, or -1 with script untouched.
    int Search(const KeySet& held, int newKey, KeySet& matched, CStr& script);

    const Vector<BindingRecord>& GetRecords() const { return m_records; }
    // The largest number of codes of any set ever bound; never decreases.
    int GetMaxKeys() const { return m_maxKeys; }

private:
    // A combination containing key whose other codes come from others.
    BindingRecord* FindBinding(const KeySet& others, int key);
    // Whether some bound combination holds key and otherwise only codes of others.
    bool HasBindingWithin(const KeySet& others, int key) const;
    void NoteSize(const KeySet& keys);

    Vector<BindingRecord> m_records;
    const KeySet* m_matched = nullptr;
    int m_maxKeys = 0;
};

}  // namespace tkx
