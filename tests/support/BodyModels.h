// The generator's test models (prim3, zerosphere, skins5, boundsonly, swing, gappedgun,
// tools/modelgen), the demo props (demo_bollard, demo_shard, demo_crate, demo_barrel, demo_pole,
// demo_crate_broken, demo_rope, demo_tie_rope, demo_logos), the demo rag doll (demo_ragdoll),
// the walking figure demo_humanoid and the demo vehicles' part models (hauler_chassis,
// hauler_cabin, hauler_basket, hauler_wheel, hauler_shock_absorber, fivewheeler_chassis,
// fivewheeler_cabin, dmgCabin, hauler_cannon, hauler_cannongun, hauler_flag), the metal arm boss (boss_metal_arm),
// the submarine (demo_submarine), the walking platform boss (boss_walker_platform, boss_walker_arm)
// and the path-flying bosses' models (boss04_core, boss04_fin, boss04_station, boss04_drone,
// boss03_body, boss03_cab, boss03_wing) for tests
// and benchmarks of game objects with scene nodes: an application over the recording device
// whose animated-models server holds them (written once a process into a temporary folder) and a scene world
// whose graph takes the nodes. Users link the generator's model library (demomodels).
#pragma once
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/ServerRequests.h"
#include "Engine/skelModel/ModelFileReader.h"
#include "dxrender9/CDevice.h"
#include "support/HeadlessApplication.h"
#include "support/SceneWorldDouble.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "tools/modelgen/BossModels.h"
#include "tools/modelgen/DemoModels.h"
#include "tools/modelgen/FlyingBossModels.h"
#include "tools/modelgen/HaulerModels.h"
#include "tools/modelgen/WalkingBossModels.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The models written into the folder, and the server's request that reads them under their ids.
struct WrittenModels {
    std::vector<const char*> ids;
    std::string request;
};

inline WrittenModels WriteModelFiles(const TempFolder& folder, const char* listName,
                                     const std::vector<std::pair<const char*, draftwriter::Model>>& models)
{
    std::string descriptor = "<AnimatedModels>";
    WrittenModels written;
    for (const auto& [id, model] : models) {
        const std::string path = folder / (std::string(id) + ".sam");
        draftwriter::Encode(model).Write(path);
        descriptor += "<model id=\"" + std::string(id) + "\" file=\"" + path + "\"/>";
        written.ids.push_back(id);
    }
    written.request = "file:" + folder.Write(listName, descriptor + "</AnimatedModels>");
    return written;
}

// The models written into the folder and read by the animated-models server under their ids.
inline void WriteModels(TempFolder& folder, AnimatedModelsServer& server, const char* listName,
                        const std::vector<std::pair<const char*, draftwriter::Model>>& models)
{
    const WrittenModels written = WriteModelFiles(folder, listName, models);
    servertest::ReadRequests(server, written.ids, written.request.c_str());
}

// The body models' files, made and written once for the process (making and encoding them took
// most of each fixture's set-up under the sanitizers); every fixture's own server reads them.
inline const WrittenModels& SharedBodyModels()
{
    static const TempFolder folder;
    static const WrittenModels written = [] {
        const std::vector<std::pair<const char*, draftwriter::Model>> models = {
            {"prim3", modelgen::MakePrim3()},
            {"zerosphere", modelgen::MakeZeroSphere()},
            {"skins5", modelgen::MakeSkins5()},
            {"boundsonly", modelgen::MakeBoundsOnly()},
            {"swing", modelgen::MakeSwing()},
            {"demo_bollard", modelgen::MakeBollard()},
            {"demo_shard", modelgen::MakeShard()},
            {"demo_crate", modelgen::MakeCrate()},
            {"demo_barrel", modelgen::MakeBarrel()},
            {"demo_pole", modelgen::MakePole()},
            {"demo_crate_broken", modelgen::MakeBrokenCrate()},
            {"demo_rope", modelgen::MakeRope()},
            {"demo_tie_rope", modelgen::MakeTieRope()},
            {"demo_logos", modelgen::MakeLogos()},
            {"demo_ragdoll", modelgen::MakeRagDoll()},
            {"demo_humanoid", modelgen::MakeHumanoid()},
            {"gappedgun", modelgen::MakeGappedGun()},
            {"hauler_chassis", modelgen::MakeHaulerChassis()},
            {"hauler_cabin", modelgen::MakeHaulerCabin()},
            {"hauler_basket", modelgen::MakeHaulerBasket()},
            {"hauler_wheel", modelgen::MakeHaulerWheel()},
            {"hauler_shock_absorber", modelgen::MakeHaulerShockAbsorber()},
            {"fivewheeler_chassis", modelgen::MakeFiveWheelerChassis()},
            {"fivewheeler_cabin", modelgen::MakeFiveWheelerCabin()},
            {"dmgCabin", modelgen::MakeDamageCabin()},
            {"hauler_cannon", modelgen::MakeHaulerCannon()},
            {"hauler_cannongun", modelgen::MakeHaulerCannonGun()},
            {"hauler_flag", modelgen::MakeHaulerFlag()},
            {"boss_metal_arm", modelgen::MakeMetalArm()},
            {"demo_submarine", modelgen::MakeSubmarine()},
            {"boss_walker_platform", modelgen::MakeWalkerPlatform()},
            {"boss_walker_arm", modelgen::MakeWalkerArm()},
            {"boss04_core", modelgen::MakeBoss04Core()},
            {"boss04_fin", modelgen::MakeBoss04Fin()},
            {"boss04_station", modelgen::MakeBoss04Station()},
            {"boss04_drone", modelgen::MakeBoss04Drone()},
            {"boss03_body", modelgen::MakeBoss03Body()},
            {"boss03_cab", modelgen::MakeBoss03Cab()},
            {"boss03_wing", modelgen::MakeBoss03Wing()},
        };
        return WriteModelFiles(folder, "TestModels.xml", models);
    }();
    return written;
}

struct BodyModels {
    BodyModels()
    {
        // Made before the application, the graph has no device: it loads no shaders, which the
        // bodies' nodes do not draw with.
        sceneWorld = std::make_unique<testsupport::SceneWorldDouble>();
        application = std::make_unique<testsupport::DeviceApplication>(device.Get(), "Skidrail.log");
        server = std::make_unique<AnimatedModelsServer>(std::make_unique<tkx::ModelFileReader>(), nullptr);
        application->SetServer(tkx::tkxApplication::kAnimatedModelsServer, server.get());
        servertest::ReadRequests(*server, SharedBodyModels().ids, SharedBodyModels().request.c_str());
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

}  // namespace test
