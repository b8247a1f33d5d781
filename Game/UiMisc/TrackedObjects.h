// The live game objects of nine classes ("Vehicle", "DynamicQuest", "Town", "Location",
// "StaticAutoGun" and the four bosses' classes; a name not registered is left out), by class.
// The interface manager keeps one and hands it every object added to and killed in the world. An
// object is listed under its own class and each ancestor that is tracked; a killed one leaves the
// first of those sets that exists, so readers resolve every id and skip the dead. Main thread only.
#pragma once
#include <map>
#include <set>
#include <vector>

namespace tkx {
struct Class;
}
namespace ai {
class Obj;
}

class TrackedObjects {
public:
    // The tracked classes looked up again; the lists stay.
    void Init();
    // The class is one of the tracked classes or below one.
    bool IsTrackedClass(const tkx::Class* cl) const;
    bool OnObjectAdded(const ai::Obj* object);
    bool OnObjectRemoved(const ai::Obj* object);
    // The lists emptied; the classes stay.
    void Clear() { m_objects.clear(); }
    // The ids of that exact class; null for none.
    const std::set<int>* GetObjectIds(const tkx::Class* cl) const;

private:
    std::vector<const tkx::Class*> m_classes;
    std::map<const tkx::Class*, std::set<int>> m_objects;
};
