// Model playback and skinning on the CPU. One frame steps and evaluates 1000 instances of a
// 3-bone model with 6 animations (Update, then AnimatedModel::Animate with the vertex copy
// skipped), against a baseline loop that does the same number of quaternion interpolations and
// 4x4 builds on flat arrays, in the same run. SkinMesh deforms a 5000-vertex mesh with four
// influences per vertex, against a memcpy of the block plus a raw four-influence loop. The
// counters give milliseconds per frame and vertices per millisecond, in the thread's CPU time.
#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "support/ThreadCpuClock.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A frame poses 1000 instances of 3 bones, so 3000 bones; the flat baseline sizes its arrays from
// the same two constants, and a change here keeps both sides equal.
constexpr int kInstances = 1000;
constexpr int kBones = 3;
constexpr int kAnimations = 6;
constexpr int kFrames = 30;
constexpr int kFrameStep = 16;
constexpr int kVertices = 5000;
// The vertex block is 5000 x 32 = 160000 bytes. The raw loop writes 24 bytes of each vertex, a
// position and a normal, and leaves the last 8 as copied.
constexpr int kStride = 32;

// Call it after the timing loop, when state.iterations() holds the full count: 500 ms over 1000
// iterations gives 0.5.
void ReportFrames(benchmark::State& state, double milliseconds)
{
    state.counters["ms_per_frame"] = milliseconds / double(state.iterations());
}

// A rate, so higher is better, unlike ms_per_frame: 2000 iterations in 100 ms give 2000 * 5000 /
// 100 = 100000.
void ReportVertices(benchmark::State& state, double milliseconds)
{
    state.counters["vertices_per_ms"] = double(state.iterations()) * kVertices / milliseconds;
}

const char* const kAnimationNames[kAnimations] = {"STAND1", "MOVE1", "MOVE2", "ATTACK1", "PAIN1", "BLOCK1"};

// A unit quaternion for a turn about the Y axis, from the sine and cosine of half the angle, with
// w last: Turn(0) is (0, 0, 0, 1).
Quaternion Turn(float angle)
{
    return Quaternion(0.0f, std::sin(angle * 0.5f), 0.0f, std::cos(angle * 0.5f));
}

// Builds the model in memory, with no file read. The caller owns it and must keep it alive while
// instances use the plain pointer given to SetModel.
std::unique_ptr<tkx::AnimatedModel> BenchModel()
{
    auto model = std::make_unique<tkx::AnimatedModel>();
    for (int bone = 0; bone < kBones; ++bone) {
        tkx::ModelNode node;
        node.index = bone;
        // The bones form one chain: bone 0 gets parent -1 and is the root, bone 1 hangs on 0 and
        // bone 2 on 1. Each parent comes before its child.
        node.parent = bone - 1;
        node.position = CVector(bone ? 1.0f : 0.0f, 0.0f, 0.0f);
        model->m_Nodes.push_back(node);
    }
    for (int a = 0; a < kAnimations; ++a) {
        tkx::ModelAnimation animation;
        std::strncpy(animation.name, kAnimationNames[a], sizeof animation.name - 1);
        animation.frameCount = kFrames;
        // Frame times run 30, 35, up to 55, so the six animations do not reach their keys in step.
        animation.frameTime = int16_t(30 + a * 5);
        animation.trackCount = kBones;
        // Keys are stored frame by frame with the bones inside each frame, so a key's index is
        // frame * 3 + bone. Frame 2 of bone 1 is key 7, with y = 0.02 and a turn of 0.05 * 2 * 2 =
        // 0.2 radians.
        for (int frame = 0; frame < kFrames; ++frame)
            for (int bone = 0; bone < kBones; ++bone)
                animation.keys.push_back({int16_t(bone), CVector(bone ? 1.0f : 0.0f, 0.01f * frame, 0.0f),
                                          Turn(0.05f * float(frame * (bone + 1)))});
        model->m_Animations.push_back(std::move(animation));
    }
    // Runs after the loop, so that all six animations are in the model.
    model->BindAnimationsToActions(false);
    return model;
}

void UpdateAndAnimate(benchmark::State& state)
{
    auto model = BenchModel();
    // Declared after the model so that the instances are destroyed before the model they point to.
    std::vector<std::unique_ptr<tkx::AnimatedModelInstance>> instances;
    for (int i = 0; i < kInstances; ++i) {
        instances.push_back(std::make_unique<tkx::AnimatedModelInstance>());
        instances.back()->SetModel(model.get());
        // Spreads the animations evenly: 1000 = 166 * 6 + 4, so the first four get 167 instances
        // and the last two 166.
        instances.back()->SetAnimation(i % kAnimations);
    }
    tkx::Timer* timer = tkx::g_Kernel->GetTimer();
    const double start = testsupport::ThreadCpuMilliseconds();
    for (auto _ : state) {
        // One tick per frame, ahead of the updates, so that all 1000 instances are stepped within
        // the same timer frame.
        timer->Tick();
        for (auto& instance : instances) {
            instance->Update(kFrameStep);
            model->Animate(*instance, true, nullptr);
        }
    }
    ReportFrames(state, testsupport::ThreadCpuMilliseconds() - start);
}
// The fixed count makes this and the baseline average over the same number of frames, one million
// instance steps each.
BENCHMARK(UpdateAndAnimate)->Iterations(1000)->Unit(benchmark::kMillisecond);

// The same interpolations and matrix builds on plain arrays: per instance and frame one
// interpolation and one local matrix per bone, each multiplied by its parent's.
void FlatBaseline(benchmark::State& state)
{
    // Declarators are initialised from left to right, so keysB can already take its size from
    // keysA: 12000 floats each, and 48000 for the matrices.
    std::vector<float> keysA(size_t(kInstances) * kBones * 4), keysB(keysA.size()), matrices(size_t(kInstances) * kBones * 16);
    for (size_t i = 0; i < keysA.size(); i += 4) {
        // Each pair of keys is 0.1 radians apart, and the starting angle grows with the index, so
        // no two bones interpolate the same pair.
        const Quaternion a = Turn(0.001f * float(i)), b = Turn(0.001f * float(i) + 0.1f);
        // Copies a quaternion as 16 raw bytes, which relies on four packed floats in the order the
        // constructor takes when the loop reads them back.
        std::memcpy(&keysA[i], &a, 16);
        std::memcpy(&keysB[i], &b, 16);
    }
    float t = 0.0f;
    const double start = testsupport::ThreadCpuMilliseconds();
    for (auto _ : state) {
        // The blend factor stays within 0 to 1: it grows by 0.05 only from 0.9 or less, so it ends
        // at 0.95 at most before it starts again from 0.
        t = t > 0.9f ? 0.0f : t + 0.05f;
        for (int instance = 0; instance < kInstances; ++instance) {
            for (int bone = 0; bone < kBones; ++bone) {
                const size_t k = (size_t(instance) * kBones + bone) * 4;
                const Quaternion a(keysA[k], keysA[k + 1], keysA[k + 2], keysA[k + 3]);
                const Quaternion b(keysB[k], keysB[k + 1], keysB[k + 2], keysB[k + 3]);
                const Quaternion q = tkx::PoseSlerp(a, b, t);
                CMatrix local;
                local.SetRotationTranslation(q, CVector(1.0f, t, 0.0f));
                float* out = &matrices[(size_t(instance) * kBones + bone) * 16];
                // The parent's matrix lies 16 floats back and is already finished, since the bones
                // go in rising order. The root must skip this: for instance 0 it would read before
                // the array, for others it would take the previous instance's last bone.
                if (bone) {
                    CMatrix parent;
                    std::memcpy(&parent, out - 16, 64);
                    // Local first, then parent: vectors are rows here, with the translation in the
                    // last row, as the raw skinning loop also assumes.
                    local = CMatrix::Multiply(local, parent);
                }
                std::memcpy(out, &local, 64);
            }
        }
        benchmark::DoNotOptimize(matrices.data());
    }
    ReportFrames(state, testsupport::ThreadCpuMilliseconds() - start);
}
BENCHMARK(FlatBaseline)->Iterations(1000)->Unit(benchmark::kMillisecond);

// Gives both skinning benchmarks the same mesh, weights and pose. The model is declared before the
// instance, so the instance is destroyed first. Neither benchmark steps the animation, so the pose
// stays as the constructor leaves it.
struct SkinFixture {
    std::unique_ptr<tkx::AnimatedModel> model = BenchModel();
    tkx::AnimatedModelInstance instance;

    SkinFixture()
    {
        tkx::ModelMesh mesh;
        mesh.kind = tkx::ModelMesh::SKINNED;
        mesh.node = 0;
        mesh.vertexFormat = 7;
        mesh.vertexStride = kStride;
        mesh.vertexCount = mesh.drawVertexCount = kVertices;
        mesh.vertices.assign(size_t(kVertices) * kStride, 0);
        mesh.skinWeights.resize(kVertices);
        for (int v = 0; v < kVertices; ++v) {
            tkx::SkinWeights& weights = mesh.skinWeights[size_t(v)];
            weights.count = 4;
            for (int i = 0; i < 4; ++i) {
                tkx::SkinWeights::Influence& influence = weights.influences[i];
                // The four influences use nodes 0, 1, 2 and 0, so node 0 carries half the weight.
                // The weights add up to 4 * 0.25 = 1.
                influence.node = int16_t(i % kBones);
                influence.weight = 0.25f;
                // Each influence has its own position and normal, which the raw loop puts straight
                // through that node's matrix.
                influence.position[0] = float(v % 100);
                influence.position[1] = float(i);
                influence.normal[1] = 1.0f;
            }
        }
        // The mesh goes in before SetModel because the benchmark then takes the instance's skinned
        // block 0, which nothing else here sets up.
        model->m_Meshes.push_back(std::move(mesh));
        instance.SetModel(model.get());
        instance.SetAnimation(1);
    }
};

void SkinMesh(benchmark::State& state)
{
    SkinFixture fixture;
    const tkx::ModelMesh& mesh = fixture.model->m_Meshes[0];
    // A reference to the instance's own block, so each iteration overwrites the same memory.
    tkx::Vector<uint8_t>& block = fixture.instance.m_SkinnedVertices[0];
    const double start = testsupport::ThreadCpuMilliseconds();
    for (auto _ : state) {
        fixture.model->SkinMesh(fixture.instance, mesh, block, false);
        benchmark::DoNotOptimize(block.data());
    }
    ReportVertices(state, testsupport::ThreadCpuMilliseconds() - start);
}
BENCHMARK(SkinMesh)->Unit(benchmark::kMicrosecond);

// The block copied, then four influences per vertex through three flat 4x4 matrices.
void RawSkinBaseline(benchmark::State& state)
{
    SkinFixture fixture;
    const tkx::ModelMesh& mesh = fixture.model->m_Meshes[0];
    std::vector<uint8_t> block(size_t(kVertices) * kStride);
    float matrices[kBones][16];
    for (int bone = 0; bone < kBones; ++bone)
        std::memcpy(matrices[bone], &fixture.instance.m_Pose[size_t(bone)].matrix, 64);
    const double start = testsupport::ThreadCpuMilliseconds();
    for (auto _ : state) {
        // The copy supplies the 8 bytes of each vertex that the loop below does not write.
        std::memcpy(block.data(), mesh.vertices.data(), block.size());
        for (int v = 0; v < kVertices; ++v) {
            const tkx::SkinWeights& weights = mesh.skinWeights[size_t(v)];
            // Three position and three normal components, cleared for each vertex because the
            // influences are summed into them.
            float out[6] = {};
            for (int i = 0; i < 4; ++i) {
                const tkx::SkinWeights::Influence& influence = weights.influences[i];
                const float* m = matrices[influence.node];
                const float* p = influence.position;
                const float* n = influence.normal;
                const float w = influence.weight;
                for (int c = 0; c < 3; ++c) {
                    // The translation is weighted too, so with weights that sum to 1 it is applied
                    // once in full. The normal below takes the rotation part only and is not
                    // normalised again.
                    out[c] += w * (p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c]);
                    out[3 + c] += w * (n[0] * m[c] + n[1] * m[4 + c] + n[2] * m[8 + c]);
                }
            }
            std::memcpy(&block[size_t(v) * kStride], out, sizeof out);
        }
        benchmark::DoNotOptimize(block.data());
    }
    ReportVertices(state, testsupport::ThreadCpuMilliseconds() - start);
}
BENCHMARK(RawSkinBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
