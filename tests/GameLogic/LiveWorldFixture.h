// A live world for the physical-object tests: the crate world (support/CrateWorld.h) on a 4 x 4
// grid of collision cells, with the class "Crate" registered.
#pragma once
#include "Core/Kernel.h"
#include "Engine/landscape/CollisionCell.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"
#include "Physics/Geom.h"
#include "support/AssertRecorder.h"
#include "support/CrateWorld.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <ode/ode.h>

namespace livetest {

using test::Crate;
using test::CratePrototypeInfo;

inline void RegisterOnce(tkx::Class* cl)
{
    if (!tkx::g_Kernel->FindClass(cl->m_name))
        tkx::g_Kernel->RegisterClass(cl);
}

// The class registered for the scope when it is not registered yet. The kernel numbers a class by
// the count of classes registered before it: a class registered for good within the scope takes
// an id that the next registration after the scope takes again.
class ScopedClass {
public:
    explicit ScopedClass(tkx::Class* cl) : m_class(tkx::g_Kernel->FindClass(cl->m_name) ? nullptr : cl)
    {
        if (m_class)
            tkx::g_Kernel->RegisterClass(m_class);
    }
    ~ScopedClass()
    {
        if (m_class)
            tkx::g_Kernel->UnregisterClass(m_class);
    }
    ScopedClass(const ScopedClass&) = delete;
    ScopedClass& operator=(const ScopedClass&) = delete;

private:
    tkx::Class* m_class;
};

// The test log and the assertion recorder, there before the world is made and after it goes, and
// the crates' class, registered for good before any class of a scope.
struct LiveWorldRecorders {
    LiveWorldRecorders()
    {
        testlog::Open();
        RegisterOnce(&Crate::s_class);
    }
    test::AssertRecorder asserts;
};

class LiveWorld : public ::testing::Test, protected LiveWorldRecorders, protected test::CrateWorld {
protected:
    LiveWorld() : test::CrateWorld(4)
    {
        RegisterOnce(&Crate::s_class);
        crate->SetRadii(2.0f, 0.0f);
    }

    CollisionCell& Cell(int x, int z) { return *cells.GetCollisionCell(x, z); }
    void Tick(float step = 0.04f)
    {
        scene->Collide(step, ai::g_World);
        scene->Step(step, ai::g_World);
        cells.Update();
    }
};

}  // namespace livetest
