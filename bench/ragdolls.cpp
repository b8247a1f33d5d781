// 100 rag dolls of the demo model demo_ragdoll (four members and an extra member each) in a live
// world. BM_RagDollUpdate: JointedObj::Update of every rag doll per frame (bounds, skeleton pose
// from the members, skinned-mesh rebuild, rest test), held in the air so that none comes to rest,
// against AnimatedModel::UpdateSkinnedMeshes alone on the same instances. BM_RagDollStep: the
// layer's world step of the live world with them against a bare dWorldQuickStep of a copy of the
// same bodies and joints in a world of the library's own. Each reports both per-frame times and
// their ratio (targets: at most 1.5 each).
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/RagDollObj.h"
#include "Physics/PhysicsLibrary.h"
#include "Physics/World.h"
#include "support/BodyModels.h"
#include "support/CrateWorld.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <ode/ode.h>
#include <vector>

namespace {

constexpr int kDolls = 100;
constexpr float kStep = 0.04f;

using Clock = std::chrono::steady_clock;

ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    return className == "GeomObj" || className == "RagDollObj" ? ai::CreatePrototypeInfo(className) : nullptr;
}

// The live world with its rag dolls, activated, ten rows of ten 5 apart, 20 above the ground.
struct RagDollWorld : test::BodyModels, test::CrateWorld {
    RagDollWorld() : test::CrateWorld(4, &MakeRecord)
    {
        const std::string prototypesPath = folder.Write(
            "RagDolls.xml", "<Prototypes><Item Class='GeomObj' Name='Member'/><Item Class='RagDollObj' "
                            "Name='RagDoll'/></Prototypes>");
        prototypes.LoadFromFile(prototypesPath.c_str());
        const int prototype = prototypes.GetPrototypeIdByName("RagDoll");
        for (int i = 0; i < kDolls; ++i) {
            auto* doll = static_cast<ai::RagDollObj*>(
                container->GetEntityByObjId(container->CreateNewObject(prototype, "", ai::INVALID_ID, -1)));
            const CVector spot(100.0f + 5.0f * float(i % 10), 20.0f, 100.0f + 5.0f * float(i / 10));
            doll->CreateFromModel("demo_ragdoll", spot, Quaternion(), 80.0f, nullptr, 1.0f);
            container->AddToPendingList(doll);
            dolls.push_back(doll);
        }
        container->ApplyPendingChanges();
    }
    ~RagDollWorld() { container->Clear(true); }

    std::vector<ai::RagDollObj*> dolls;
};

// The members' bodies and joints copied into a world of the library's own.
struct BareWorld {
    explicit BareWorld(const std::vector<ai::RagDollObj*>& dolls)
    {
        phys::StartLibrary();
        world = dWorldCreate();
        dWorldSetGravity(world, 0, -10, 0);
        for (const ai::RagDollObj* doll : dolls)
            for (dJointID joint : doll->GetMemberJoints())
                CopyJoint(joint);
    }
    ~BareWorld() { dWorldDestroy(world); }

    dBodyID Copy(dBodyID body)
    {
        if (!body)
            return nullptr;
        for (const auto& [from, to] : copies)
            if (from == body)
                return to;
        const dBodyID copy = dBodyCreate(world);
        dMass mass;
        dBodyGetMass(body, &mass);
        dBodySetMass(copy, &mass);
        const dReal* p = dBodyGetPosition(body);
        dBodySetPosition(copy, p[0], p[1], p[2]);
        dBodySetQuaternion(copy, dBodyGetQuaternion(body));
        dBodySetLinearDamping(copy, 0.3 * kStep);
        dBodySetAngularDamping(copy, 0.5 * kStep);
        copies.emplace_back(body, copy);
        return copy;
    }
    void CopyJoint(dJointID joint)
    {
        const dJointID copy = dJointCreateUniversal(world, nullptr);
        dJointAttach(copy, Copy(dJointGetBody(joint, 0)), Copy(dJointGetBody(joint, 1)));
        dVector3 v;
        dJointGetUniversalAnchor(joint, v);
        dJointSetUniversalAnchor(copy, v[0], v[1], v[2]);
        dJointGetUniversalAxis1(joint, v);
        dJointSetUniversalAxis1(copy, v[0], v[1], v[2]);
        dJointGetUniversalAxis2(joint, v);
        dJointSetUniversalAxis2(copy, v[0], v[1], v[2]);
        for (int parameter : {int(dParamLoStop), int(dParamHiStop), int(dParamLoStop2), int(dParamHiStop2),
                              int(dParamStopERP), dParamStopERP + dParamGroup})
            dJointSetUniversalParam(copy, parameter, dJointGetUniversalParam(joint, parameter));
    }

    dWorldID world = nullptr;
    std::vector<std::pair<dBodyID, dBodyID>> copies;
};

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_RagDollUpdate(benchmark::State& state)
{
    RagDollWorld live;
    Clock::duration update{}, skinning{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (ai::RagDollObj* doll : live.dolls)
            doll->Update(0.0f, 0);
        const Clock::time_point middle = Clock::now();
        for (ai::RagDollObj* doll : live.dolls) {
            tkx::AnimatedModelInstance* instance = doll->GetInstance();
            instance->m_Model->UpdateSkinnedMeshes(
                *instance, true,
                ModelNodeParam<tkx::ModelConfiguration*>(doll->GetNode(), model_node::kConfiguration, nullptr));
        }
        update += middle - start;
        skinning += Clock::now() - middle;
    }
    const double frames = double(state.iterations());
    state.counters["update_us"] = 1e6 * Seconds(update) / frames;
    state.counters["skinning_us"] = 1e6 * Seconds(skinning) / frames;
    state.counters["ratio"] = Seconds(update) / Seconds(skinning);
}
BENCHMARK(BM_RagDollUpdate)->Unit(benchmark::kMicrosecond);

// Both worlds start in the same pose and fall side by side; after a second of frames they are
// built again, so that neither comes to rest on the ground.
void BM_RagDollStep(benchmark::State& state)
{
    std::unique_ptr<RagDollWorld> live;
    std::unique_ptr<BareWorld> bare;
    Clock::duration layer{}, library{};
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 25 == 0) {
            state.PauseTiming();
            bare.reset();
            live.reset();
            live = std::make_unique<RagDollWorld>();
            bare = std::make_unique<BareWorld>(live->dolls);
            state.ResumeTiming();
        }
        const Clock::time_point start = Clock::now();
        phys::WorldQuickStep(ai::g_World, kStep);
        const Clock::time_point middle = Clock::now();
        dWorldQuickStep(bare->world, kStep);
        layer += middle - start;
        library += Clock::now() - middle;
    }
    const double frames = double(state.iterations());
    state.counters["layer_us"] = 1e6 * Seconds(layer) / frames;
    state.counters["library_us"] = 1e6 * Seconds(library) / frames;
    state.counters["ratio"] = Seconds(layer) / Seconds(library);
}
BENCHMARK(BM_RagDollStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
