// The player's transparency policy over nodes standing between the camera and the vehicle:
// 10 000 ComputeTransparency calls on boxes spread over the screen (a third covering the
// vehicle's point, a third near its disc, a third far from it), against the bare cost of
// projecting the same nine points (the box's eight corners and the vehicle) through
// CDevice::ProjectToViewport 10 000 times, in the same run. The counter "allocations" is the
// kernel heap's allocations during the calls; any is an error.
//
//   build/bench/transparency          (SKIDRAIL_BUILD_EXTRAS=ON, target transparency)
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "Engine/CameraParams.h"
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/Objects/PlayerVehicleTransparency.h"
#include "dxrender9/CDevice.h"
#include "support/HeadlessApplication.h"
#include "support/KernelAllocationCount.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr int kCalls = 10000;
constexpr int kBoxes = 30;
const CVector kVehicle(0.0f, 0.0f, 20.0f), kVehicleSize(2.5f, 2.0f, 5.0f);

class BoxNode final : public SgNode {
public:
    void ComputeLocalBounds(CVector& min, CVector& max) override
    {
        min.Set(-1.0f, -2.0f, -1.0f);
        max.Set(1.0f, 2.0f, 1.0f);
    }
    void Place(const CVector& position)
    {
        SetOrigin(position);
        SetBoundsDirty();
        Update(false, true);
        CopyToRenderState();
    }
};

// The camera at the origin looks along +z at the vehicle; the boxes stand 10 units ahead,
// 0 to 29 units to the side.
struct Scene {
    Scene()
    {
        const D3DVIEWPORT9 viewport{0, 0, 1024, 768, 0.0f, 1.0f};
        device.SetViewport(viewport);
        CameraParams& camera = app.GetRenderCamera();
        camera.WorldOrigin = CVector(0.0f, 0.0f, 0.0f);
        camera.RotYaw = camera.RotPitch = camera.RotRoll = 0.0f;
        camera.FovY = 60.0f;
        CMatrix view;
        camera.GetViewMatrix(view);
        device.SetViewMatrix(&view);
        const CMatrix projection = CMatrix::Perspective(1.0f, 4.0f / 3.0f, 1.0f, 1000.0f);
        device.SetProjectionMatrix(&projection);
        app.cameraMode = ai::PlayerVehicleTransparency::kRaceCameraMode;
        app.gameMode = 0;
        policy.SetVehicle(kVehicle, kVehicleSize);
        // A node's first transparency makes its rare block: made here, as the scene's nodes have it
        // after their first see-through frame.
        for (int i = 0; i < kBoxes; ++i) {
            boxes[size_t(i)].Place(CVector(float(i), 0.0f, 10.0f));
            boxes[size_t(i)].SetTransparency(1.0f);
        }
    }

    tkx::CDevice device;
    testsupport::DeviceApplication app{&device, "transparency.log"};
    ai::PlayerVehicleTransparency policy;
    std::array<BoxNode, kBoxes> boxes;
};

void Report(benchmark::State& state, long allocations, int decided)
{
    state.counters["allocations"] = double(allocations);
    state.counters["decided"] = double(decided);
    state.SetItemsProcessed(int64_t(state.iterations()) * kCalls);
    if (allocations != 0)
        state.SkipWithError("the calls allocated");
}

void ComputeTransparency(benchmark::State& state)
{
    Scene scene;
    testsupport::KernelAllocationCount count;
    long allocations = 0;
    int decided = 0;
    for (auto _ : state) {
        decided = 0;
        const long before = count.Total();
        for (int call = 0; call < kCalls; ++call) {
            BoxNode& box = scene.boxes[size_t(call % kBoxes)];
            decided += scene.policy.ComputeTransparency(&box, 0.5f) ? 1 : 0;
        }
        allocations += count.Total() - before;
        benchmark::DoNotOptimize(decided);
    }
    Report(state, allocations, decided);
}
BENCHMARK(ComputeTransparency);

void ProjectNinePoints(benchmark::State& state)
{
    Scene scene;
    testsupport::KernelAllocationCount count;
    long allocations = 0;
    float sum = 0.0f;
    for (auto _ : state) {
        const long before = count.Total();
        for (int call = 0; call < kCalls; ++call) {
            const BoxNode& box = scene.boxes[size_t(call % kBoxes)];
            const CMatrix& matrix = box.GetRenderMatrix();
            const CVector& low = box.GetLocalMin();
            const CVector& high = box.GetLocalMax();
            CVector screen;
            for (int corner = 0; corner < 8; ++corner) {
                const CVector local((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                                    (corner & 4) ? high.z : low.z);
                const CVector world = matrix.TransformNormal(local) + CVector(matrix.m41, matrix.m42, matrix.m43);
                scene.device.ProjectToViewport(&screen, &world);
                sum += screen.x;
            }
            scene.device.ProjectToViewport(&screen, &kVehicle);
            sum += screen.y;
        }
        allocations += count.Total() - before;
        benchmark::DoNotOptimize(sum);
    }
    Report(state, allocations, 0);
}
BENCHMARK(ProjectNinePoints);

}  // namespace

BENCHMARK_MAIN();
