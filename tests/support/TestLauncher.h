// A launcher for the tests and the headless checks of the guns, of class "TestLauncher": a gun
// that makes no shells. Each shot records the barrel it left from, is counted in the statistics
// (Gun::CountShot), as a launcher does before making its shells, and calls onFire when the test
// set one. Its record makes one from a gun prototype of any launcher class.
#pragma once
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

#include <functional>
#include <vector>

namespace test {

class TestLauncher : public ai::Gun {
public:
    using Gun::Gun;
    void Fire() override
    {
        barrels.push_back(GetCurrentBarrel());
        CountShot();
        if (onFire)
            onFire();
    }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
    // The barrel of each shot, in order.
    std::vector<int> barrels;
    std::function<void()> onFire;
};
inline tkx::Class TestLauncher::s_class = {"TestLauncher", sizeof(TestLauncher), nullptr, &ai::Gun::StaticClass};

class TestLauncherRecord : public ai::GunPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new TestLauncher(this); }
};

}  // namespace test
