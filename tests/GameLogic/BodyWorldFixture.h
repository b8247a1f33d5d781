// A live world whose bodies have models: the test models and scene of support/BodyModels.h and
// the crate world (support/CrateWorld.h) on a 4 x 4 grid with a factory the test may extend.
// The models and the scene outlive the objects; the assertion recorder replaces the application's
// handler while the test runs.
#pragma once
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "LiveWorldFixture.h"
#include "support/BodyModels.h"

namespace bodyworld {

using test::BodyModels;

// The body classes registered before the live world is made, which finds them by name.
struct BodyClasses {
    livetest::ScopedClass physicBody{ai::PhysicBody::StaticClass()};
};

class BodyWorld : public ::testing::Test,
                  protected BodyModels,
                  protected livetest::LiveWorldRecorders,
                  protected BodyClasses,
                  protected test::CrateWorld {
protected:
    explicit BodyWorld(ai::PrototypeManager::RecordFactory factory = &test::MakeCrateRecord)
        : test::CrateWorld(4, factory)
    {
        livetest::RegisterOnce(&test::Crate::s_class);
        ai::PhysicBody::RegisterProperties();
    }

    SceneGraph& Graph() { return sceneWorld->graph; }
    void Tick(float step = 0.04f)
    {
        scene->Collide(step, ai::g_World);
        scene->Step(step, ai::g_World);
        cells.Update();
    }
};

}  // namespace bodyworld
