// A small family of registered classes for tests of objects and the class registry:
// Vehicle (concrete) with the subclasses Truck and Boat, and the abstract Part. Every instance
// counts itself in Alive() while it exists.
#pragma once
#include "Core/Object.h"

namespace test {

inline int& Alive()
{
    static int alive = 0;
    return alive;
}

class Vehicle : public Object {
public:
    Vehicle() { ++Alive(); }
    Vehicle(const Vehicle& other) : Object(other) { ++Alive(); }
    ~Vehicle() override { --Alive(); }
    Object* Clone() const override { return new Vehicle(*this); }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class* StaticClass() { return &s_class; }
    static tkx::Class s_class;
};

class Truck : public Vehicle {
public:
    Object* Clone() const override { return new Truck(*this); }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class* StaticClass() { return &s_class; }
    static tkx::Class s_class;
};

class Boat : public Vehicle {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class* StaticClass() { return &s_class; }
    static tkx::Class s_class;
};

class Part : public Object {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class* StaticClass() { return &s_class; }
    static tkx::Class s_class;
};

inline tkx::Class Vehicle::s_class = {"Vehicle", sizeof(Vehicle), tkx::CreateInstanceOf<Vehicle>, &Object::StaticClass};
inline tkx::Class Truck::s_class = {"Truck", sizeof(Truck), tkx::CreateInstanceOf<Truck>, &Vehicle::StaticClass};
inline tkx::Class Boat::s_class = {"Boat", sizeof(Boat), tkx::CreateInstanceOf<Boat>, &Vehicle::StaticClass};
inline tkx::Class Part::s_class = {"Part", sizeof(Part), nullptr, &Object::StaticClass};

}  // namespace test
