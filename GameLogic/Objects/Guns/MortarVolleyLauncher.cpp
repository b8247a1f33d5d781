#include "GameLogic/Objects/Guns/MortarVolleyLauncher.h"

#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Guns/MortarPrototypeInfo.h"

namespace ai {

tkx::Class MortarVolleyLauncher::s_class = {"MortarVolleyLauncher", sizeof(MortarVolleyLauncher),
                                            &CannotCreateDirectly, &Mortar::StaticClass};

namespace {

// Long enough for any interval: the barrels after the first do not wait.
constexpr float kIntervalPassed = 1000000.0f;

}  // namespace

Obj* MortarVolleyLauncherPrototypeInfo::CreateObject() const
{
    return new MortarVolleyLauncher(this);
}

// A shot that fails ends the volley: the first barrel's wait for the interval holds the rest
// back, and an emptied charge fires no more.
bool MortarVolleyLauncher::SetFiring(bool on)
{
    if (on && !CanFire())
        on = false;
    SetFiringFlag(on);
    if (!on)
        return false;
    SetCurrentBarrel(0);
    const float sinceLastShot = GetTimeSinceLastShot();
    bool all = true;
    for (int barrel = 0, count = GetNumBarrels(); barrel < count && all; ++barrel) {
        all = Shoot();
        SetTimeSinceLastShot(kIntervalPassed);
    }
    SetTimeSinceLastShot(all ? 0.0f : sinceLastShot);
    return all;
}

}  // namespace ai
