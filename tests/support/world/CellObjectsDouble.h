// Doubles of the game's objects as the collision cells see them (Engine/landscape/
// CollisionCells.h): objects whose state the test sets and that count their cell activations,
// found by id; one id answers "not a PhysicObj", every other unknown id is missing.
#pragma once
#include "Engine/landscape/CollisionCells.h"

#include <map>

namespace test {

struct FakeCellObject : ICellObject {
    bool awake = false;
    bool sleepingWithCollision = false;
    int activations = 0;
    bool IsAwakeInPhysics() const override { return awake; }
    bool IsSleepingWithCollision() const override { return sleepingWithCollision; }
    void OnCellActivated() override { ++activations; }
    void OnCellDeactivated() override { --activations; }
};

struct FakeCellObjects : ICellObjects {
    static constexpr int32_t kNotPhysicObjId = 99;

    FakeCellObjects() { SetCellObjects(this); }
    ~FakeCellObjects()
    {
        if (GetCellObjects() == this)
            SetCellObjects(nullptr);
    }
    Lookup Find(int32_t id, ICellObject*& object) override
    {
        const auto found = objects.find(id);
        if (found == objects.end())
            return id == kNotPhysicObjId ? Lookup::kNotPhysicObj : Lookup::kMissing;
        object = found->second;
        return Lookup::kPhysicObj;
    }
    std::map<int32_t, FakeCellObject*> objects;
};

}  // namespace test
