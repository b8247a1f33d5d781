// A MortarVolleyLauncher is a mortar (Mortar.h) whose trigger fires one shell from every barrel
// at once: the first barrel waits for the firing interval, the others follow in the same call.
// Objects come from its prototypes only (MortarPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Guns/Mortar.h"

namespace ai {

class MortarVolleyLauncher : public Mortar {
public:
    using Mortar::Mortar;

    // On only while CanFire. A shot from each barrel in turn, from the first, until one fails;
    // true when all were made, and the interval starts again. Otherwise the time since the last
    // shot is as it was before the volley.
    bool SetFiring(bool on) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

}  // namespace ai
