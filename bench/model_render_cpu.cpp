// The CPU side of the animated-model renderer and of the shadow-map fitting, without drawing.
// GatherAndSort lists the visible meshes of 2000 model nodes of 6 meshes each (three materials)
// with AnimatedModelsServer::GatherVisibleMeshes and orders them with the instancing key, in
// four calls of 500 nodes (a call holds at most 5000 meshes); its baseline std::stable_sorts
// index arrays of the same sizes by a trivial int key. FitSplit clips 300 model-sized boxes to a
// view slice and fits the light matrix around the points (ClipBoxesToViewSlice, FitLightMatrix:
// the work of SceneGraph::FitShadowSplit after its gathering); its baseline takes the
// TransformedBoxBounds of the same boxes. Run both pairs in one run and compare the ratios.
#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/ShadowSplitFit.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/tkxapp.h"
#include "dxrender9/CDevice.h"
#include "support/HeadlessApplication.h"
#include "support/SceneWorldDouble.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// The gather loop passes a full 500 nodes every time, so kNodes must stay a multiple of
// kNodesPerCall or the last call would read past the node list. A call covers up to 500 * 6 = 3000
// meshes, below its limit of 5000.
constexpr int kNodes = 2000;
constexpr int kMeshesPerModel = 6;
constexpr int kNodesPerCall = 500;
constexpr int kBoxes = 300;

// Answers the two camera queries from one fixed point, so no window or graphics context is needed
// for them. The returned pointer is valid as long as the device lives.
class CameraDevice final : public tkx::CDevice {
public:
    const CVector* GetEyePosition() override { return &camera; }
    const CVector* GetCameraPosition() override { return &camera; }
    CVector camera{0.0f, 10.0f, 0.0f};
};

// Six rigid meshes on the root over three materials.
class SixMeshReader final : public tkx::IModelFileReader {
public:
    // Ignores the file name and fills the model in code, so the "six.sam" named in the descriptor
    // does not have to exist.
    bool Load(tkx::AnimatedModel& model, const char*) override
    {
        tkx::ModelNode root;
        root.index = 0;
        model.m_Nodes.push_back(root);
        model.m_BoundsMin = CVector(-1.0f, 0.0f, -1.0f);
        model.m_BoundsMax = CVector(1.0f, 2.0f, 1.0f);
        model.m_NoPhysicsData = true;
        // One skin of three materials with one binding each; the meshes' material numbers 0 to 2
        // index into it.
        model.m_Skins.resize(1);
        model.m_Skins[0].resize(3);
        for (tkx::MeshMaterial& material : model.m_Skins[0])
            material.bindings.resize(1);
        for (int i = 0; i < kMeshesPerModel; ++i) {
            tkx::ModelMesh mesh;
            mesh.kind = tkx::ModelMesh::RIGID;
            mesh.node = 0;
            mesh.index = i;
            // Materials go 0, 1, 2, 0, 1, 2, so neighbouring meshes differ and the sort has real
            // work to bring equal ones together.
            mesh.material = i % 3;
            model.m_Meshes.push_back(std::move(mesh));
        }
        // One configuration that shows every mesh.
        tkx::ConfigurationGroup group;
        for (int i = 0; i < kMeshesPerModel; ++i)
            group.meshes.push_back(i);
        group.largest = group.smallest = kMeshesPerModel;
        model.m_ConfigurationGroups.assign(1, group);
        // These three calls come last, once the meshes and the configuration group are in the
        // model.
        model.GenerateConfigurationVariants();
        model.AssignMeshConfigurationGroups();
        model.CountConfigurations();
        return true;
    }
};

// Members are built in the order declared: the device must come before the application, which
// takes its address.
struct ModelScene {
    ModelScene()
    {
        // Keeps rendering work on the calling thread, the one being measured.
        CVAR(mt_render_in_separate_thread).SetFromString("no", true);
        app.SetServer(tkx::tkxApplication::kAnimatedModelsServer, &server);
        const std::string descriptor =
            folder.Write("models.xml", "<AnimatedModels><model id=\"six\" file=\"six.sam\"/></AnimatedModels>");
        const int item = server.LoadItem(("file:" + descriptor).c_str(), CStr("six"));
        // The fixed seed gives the same layout in every run of the same build, so timings can be
        // compared.
        std::mt19937 random(55);
        std::uniform_real_distribution<float> coordinate(-280.0f, 280.0f);
        for (int i = 0; i < kNodes; ++i) {
            auto* node = new SgAnimatedModelNode;
            world.graph.GetRoot()->AddChild(node);
            node->SetParam(SgNode::kServerItemParam, &item);
            node->SetOrigin(CVector(coordinate(random), 0.0f, coordinate(random)));
            // Plain pointers beside the graph's own tree, in one flat array that GatherAndSort can
            // cut into runs of 500.
            nodes.push_back(node);
        }
        // Done once after the last node is added and before any gathering, so the graph's update
        // and the server's sync stay out of the timings.
        world.graph.Purge();
        world.graph.Update(false);
        server.SyncForRender();
    }

    test::TempFolder folder;
    testsupport::SceneWorldDouble world;
    CameraDevice device;
    testsupport::DeviceApplication app{&device, "model_render_cpu.log"};
    AnimatedModelsServer server{std::make_unique<SixMeshReader>(), nullptr};
    std::vector<SgNode*> nodes;
};

// Built on the first call and then shared: the library may call a benchmark function several times
// while it settles on an iteration count.
ModelScene& Scene()
{
    static ModelScene scene;
    return scene;
}

void GatherAndSort(benchmark::State& state)
{
    ModelScene& scene = Scene();
    // Allocated once ahead of the loop, so the allocation is not timed.
    auto lists = std::make_unique<ModelDrawLists>();
    const ModelRenderParams params;
    int meshes = 0;
    for (auto _ : state) {
        // Cleared every iteration, so the counter reports one pass. It is 12000 when every mesh is
        // gathered; a lower figure means that some were left out and the sort had less to do than
        // the baseline.
        meshes = 0;
        for (int first = 0; first < kNodes; first += kNodesPerCall) {
            scene.server.GatherVisibleMeshes(scene.nodes.data() + first, kNodesPerCall, params, *lists);
            // Must follow its gather directly, because the next call uses the same lists.
            SortByInstancingKey(lists->meshes.data(), lists->meshOrder.data(), lists->meshCount);
            meshes += lists->meshCount;
        }
        benchmark::DoNotOptimize(lists->meshOrder.data());
    }
    state.counters["meshes"] = meshes;
}
BENCHMARK(GatherAndSort)->Unit(benchmark::kMicrosecond);

void StableSortBaseline(benchmark::State& state)
{
    const int perCall = kNodesPerCall * kMeshesPerModel;
    std::vector<int32_t> keys(perCall);
    // The product wraps modulo 2^32, which is well defined for unsigned values, and the remainder
    // scatters the keys over 0 to 96: the first three are 0, 12 and 86. With 3000 entries many
    // keys are equal, so stability matters.
    for (int i = 0; i < perCall; ++i)
        keys[size_t(i)] = int32_t((uint32_t(i) * 2654435761u) % 97u);
    std::vector<int32_t> order(perCall);
    for (auto _ : state) {
        // Four sorts of 3000 indices, the same 12000 entries as a full gather.
        for (int call = 0; call < kNodes / kNodesPerCall; ++call) {
            // Puts the indices back in rising order before each sort; otherwise all sorts after
            // the first would get input that is already sorted.
            for (int i = 0; i < perCall; ++i)
                order[size_t(i)] = i;
            // Only the indices move; the comparison looks up their keys, and equal keys keep their
            // index order.
            std::stable_sort(order.begin(), order.end(),
                             [&keys](int32_t a, int32_t b) { return keys[size_t(a)] < keys[size_t(b)]; });
        }
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(StableSortBaseline)->Unit(benchmark::kMicrosecond);

// The same 300 boxes and view for FitSplit and its baseline, made from a fixed seed so that both
// work on equal data.
struct FitBoxes {
    FitBoxes()
    {
        std::mt19937 random(101);
        std::uniform_real_distribution<float> coordinate(-300.0f, 300.0f), turn(-3.0f, 3.0f);
        for (int i = 0; i < kBoxes; ++i) {
            ShadowFitBox box;
            box.min = CVector(-2.0f, 0.0f, -3.0f);
            box.max = CVector(2.0f, 3.0f, 3.0f);
            // The rotation is assigned first because it replaces the whole matrix; the translation
            // is then written into its last row.
            box.world = CMatrix::RotationY(turn(random));
            box.world.m41 = coordinate(random);
            // Shifts z from -300..300 to 0..600, in front of the camera, which stands at z = -20
            // and looks towards positive z.
            box.world.m43 = coordinate(random) + 300.0f;
            boxes.push_back(box);
        }
    }
    tkx::Vector<ShadowFitBox> boxes;
    const CMatrix view = CMatrix::LookAt(CVector(0.0f, 60.0f, -20.0f), CVector(0.0f, 0.0f, 200.0f), CVector(0, 1, 0));
};

void FitSplit(benchmark::State& state)
{
    const FitBoxes fit;
    // Declared outside the loop so that the counter can read the last iteration's points after it
    // ends.
    tkx::Vector<CVector> points;
    ShadowSplitParams params;
    for (auto _ : state) {
        // Without this the points of earlier iterations would still be in the list when the next
        // clip adds its own.
        points.clear();
        ClipBoxesToViewSlice(fit.boxes, fit.view, 10.0f, 600.0f, 600.0f, 450.0f, CMatrix::Identity(), points);
        const CMatrix light =
            FitLightMatrix(points, CVector(0.3f, -0.9f, 0.3f).Normalized(), {1, 0, 0}, {0, 0, 1}, 200.0f, params);
        benchmark::DoNotOptimize(light);
    }
    // The number of points left by the clipping, which is how many the light matrix was fitted
    // around.
    state.counters["points"] = double(points.size());
}
BENCHMARK(FitSplit)->Unit(benchmark::kMicrosecond);

void TransformedBoundsBaseline(benchmark::State& state)
{
    const FitBoxes fit;
    // Gathers one bound of each box so that the results are used and the calls cannot be optimised
    // away; the total itself has no meaning.
    float sum = 0.0f;
    for (auto _ : state) {
        for (const ShadowFitBox& box : fit.boxes) {
            float bounds[6];
            // The matrix goes from box space through the world to the view, and its product is
            // part of the timed work, one per box.
            TransformedBoxBounds(bounds, box, CMatrix::Multiply(box.world, fit.view));
            sum += bounds[2];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(TransformedBoundsBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
