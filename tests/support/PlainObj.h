// A game object with nothing of its own and its prototype record, for the tests and benchmarks
// that make objects from prototypes; MakePlainRecord serves a prototype manager as its factory,
// one record kind for every class name.
#pragma once
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace test {

class PlainObj final : public ai::Obj {
public:
    using ai::Obj::Obj;
};

class PlainObjPrototypeInfo final : public ai::PrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new PlainObj(this); }
};

inline ai::PrototypeInfo* MakePlainRecord(const CStr&)
{
    return new PlainObjPrototypeInfo;
}

}  // namespace test
