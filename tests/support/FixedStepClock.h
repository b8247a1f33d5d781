// The kernel timer on a fixed step while it lives, advanced by the test one frame step at a
// time.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "support/CVarOverride.h"

namespace test {

class FixedStepClock {
public:
    // One frame step of the milliseconds given.
    void Advance(int milliseconds)
    {
        CVAR(timer_timestepvalue).SetInt(milliseconds, true);
        tkx::g_Kernel->GetTimer()->Tick();
    }

private:
    CVarOverride m_fixed{CVAR(timer_fixedtimestep), "yes"};
    CVarOverride m_step{CVAR(timer_timestepvalue), "40"};
};

}  // namespace test
