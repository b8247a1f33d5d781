// A crate (support/Crate.h) of a class named "Vehicle", for the tests and benchmarks of code that
// finds or accepts vehicles by their class name (locations, passages), and its prototype record.
#pragma once
#include "support/Crate.h"

namespace test {

class Rover : public Crate {
public:
    using Crate::Crate;
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class Rover::s_class = {"Vehicle", sizeof(Rover), nullptr, &Crate::StaticClass};

class RoverPrototypeInfo : public CratePrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Rover(this); }
};

}  // namespace test
