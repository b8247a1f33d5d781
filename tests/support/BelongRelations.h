// A relationship table for tests: belong 1 and 2 are enemies, 3 is neutral to both, 4 an ally of
// 1, and every belong is its own.
#pragma once
#include "GameLogic/Objects/Base/ObjServices.h"

namespace test {

struct BelongRelations : ai::IRelationTable {
    int GetRelation(int a, int b) override
    {
        if (a == b)
            return 4;
        if (a == 3 || b == 3)
            return 2;
        if ((a == 1 && b == 4) || (a == 4 && b == 1))
            return 3;
        return 1;
    }
    float GetTolerance(int a, int b) override { return float(GetRelation(a, b)); }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(ai::Obj*, float) override {}
};

}  // namespace test
