// A live world whose bodies have models: an application over the recording device whose
// animated-models server holds the generator's test models (prim3, zerosphere, skins5,
// boundsonly, written into a temporary folder), a scene world whose graph takes the bodies' nodes,
// and the crate world (support/CrateWorld.h) on a 4 x 4 grid with a factory the test may extend.
// The models and the scene outlive the objects; the assertion recorder replaces the application's
// handler while the test runs.
#pragma once
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "dxrender9/CDevice.h"
#include "Engine/scene/servers/ServerRequests.h"
#include "Engine/skelModel/ModelFileReader.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "LiveWorldFixture.h"
#include "support/HeadlessApplication.h"
#include "support/SceneWorldDouble.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "tools/modelgen/DemoModels.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bodyworld {

struct BodyModels {
    BodyModels()
    {
        application = std::make_unique<testsupport::DeviceApplication>(device.Get(), "Skidrail.log");
        server = std::make_unique<AnimatedModelsServer>(std::make_unique<tkx::ModelFileReader>(), nullptr);
        application->SetServer(tkx::tkxApplication::kAnimatedModelsServer, server.get());
        sceneWorld = std::make_unique<testsupport::SceneWorldDouble>();
        std::string descriptor = "<AnimatedModels>";
        const std::pair<const char*, draftwriter::Model> models[] = {
            {"prim3", modelgen::MakePrim3()},
            {"zerosphere", modelgen::MakeZeroSphere()},
            {"skins5", modelgen::MakeSkins5()},
            {"boundsonly", modelgen::MakeBoundsOnly()},
        };
        for (const auto& [id, model] : models) {
            const std::string path = modelFolder / (std::string(id) + ".sam");
            draftwriter::Encode(model).Write(path);
            descriptor += "<model id=\"" + std::string(id) + "\" file=\"" + path + "\"/>";
        }
        const std::string list = modelFolder.Write("TestModels.xml", descriptor + "</AnimatedModels>");
        servertest::ReadRequests(*server, {"prim3", "zerosphere", "skins5", "boundsonly"}, ("file:" + list).c_str());
    }
    ~BodyModels()
    {
        sceneWorld.reset();
        application->SetServer(tkx::tkxApplication::kAnimatedModelsServer, nullptr);
        server.reset();
    }
    BodyModels(const BodyModels&) = delete;
    BodyModels& operator=(const BodyModels&) = delete;

    int Item(const char* id) const { return server->GetItemByName(CStr(id), true); }
    // The model shared by the item's nodes.
    tkx::AnimatedModel* Model(const char* id) const { return server->GetEntry(Item(id))->models[0].get(); }

    testsupport::RecordingDevice device;
    std::unique_ptr<testsupport::DeviceApplication> application;
    std::unique_ptr<AnimatedModelsServer> server;
    std::unique_ptr<testsupport::SceneWorldDouble> sceneWorld;
    test::TempFolder modelFolder;
};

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
