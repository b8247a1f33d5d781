// A SpecialWare is a ware (Ware.h) in every respect (durability, price, repositories, drop lists)
// whose prototype also names an aid for the local player's vehicle: fuel, health or the parts'
// durability, as a percentage of the vehicle's maximum. ApplyToPlayerVehicle gives it and posts
// the application event that plays the aid's sound. Objects come only from prototypes.
#pragma once
#include "GameLogic/Objects/Ware.h"

namespace ai {

class SpecialWarePrototypeInfo;

// Application events of the aids given.
constexpr int AE_FUEL_ADDED = 66580;
constexpr int AE_HEALTH_ADDED = 66581;
constexpr int AE_DURABILITY_ADDED = 66582;

class SpecialWare : public Ware {
public:
    explicit SpecialWare(const SpecialWarePrototypeInfo* prototype);
    ~SpecialWare() override;
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // Gives the prototype's aid to the local player's vehicle: true when given. Fuel and health
    // are refused while the vehicle has its maximum (as whole numbers); durability never is. The
    // cabin and the basket gain together, what overflows one going to the other; every other part
    // gains its own share.
    bool ApplyToPlayerVehicle() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const SpecialWarePrototypeInfo* GetSpecialWarePrototype() const;
};

}  // namespace ai
