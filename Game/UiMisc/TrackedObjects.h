// The game objects the map and the radar follow. The interface manager keeps one; it hears of
// every object added to and killed in the world. The tracked classes come with the map windows;
// until then no class is tracked.
#pragma once

class Object;

class TrackedObjects {
public:
    bool IsTrackedClass(const Object*) const { return false; }
    void OnObjectAdded(Object*) {}
    void OnObjectRemoved(int) {}
    void Clear() {}
};
