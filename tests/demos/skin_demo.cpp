// skin_demo [OUT_FOLDER]
//
// A two-bone bar skinned on the CPU and drawn with AnimatedModel::RenderMeshes at three poses of
// its MOVE1 animation (the second bone straight, bent by 45 and by 90 degrees), each written as
// a TGA screenshot OUT_FOLDER/skin_0.tga .. skin_2.tga (default build/test-out). The bar runs
// along x: vertices in its first half follow the root bone, those of the second half the tip
// bone, and those at the joint both by half. Headless machines run it with
// SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelConfiguration.h"
#include "dxrender9/CDevice.h"
#include "support/CVarOverride.h"
#include "support/demos/DemoDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Width and height are equal, which keeps the square orthographic view in SetCamera free of
// stretching.
constexpr int kSize = 256;
constexpr float kBoneLength = 10.0f;
// Must stay even so that one pair of vertices lands exactly on the joint: with 8, section 4 gives
// x = 10. An odd count would leave no vertex blended between the two bones.
constexpr int kSections = 8;  // quads along the bar
constexpr float kHalfWidth = 1.5f;
constexpr int kStride = 32;   // VERTEX_XYZNT1

// The angle is in radians. A unit quaternion holds the sine and cosine of half the angle, so a
// quarter turn gives z = w = 0.7071.
Quaternion ZTurn(float angle)
{
    return Quaternion(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
}

// x and y are measured from the bone that the influence names, not from the bar's start, and are
// stored unscaled by the weight.
tkx::SkinWeights::Influence Influence(int node, float weight, float x, float y)
{
    tkx::SkinWeights::Influence influence;
    influence.node = int16_t(node);
    influence.weight = weight;
    influence.position[0] = x;
    influence.position[1] = y;
    influence.normal[2] = -1.0f;
    return influence;
}

// Two bones along x and one skinned strip over them; MOVE1 turns the tip bone by 0, 45, 90 and
// 90 degrees in its four frames.
std::unique_ptr<tkx::AnimatedModel> BarModel(tkx::IDevice& device)
{
    auto model = std::make_unique<tkx::AnimatedModel>();
    for (int bone = 0; bone < 2; ++bone) {
        tkx::ModelNode node;
        node.index = bone;
        // The root gets parent -1, the tip bone gets 0.
        node.parent = bone - 1;
        node.position = CVector(bone * kBoneLength, 0.0f, 0.0f);
        model->m_Nodes.push_back(node);
    }
    tkx::ModelAnimation move;
    std::strcpy(move.name, "MOVE1");
    move.frameCount = 4;
    move.frameTime = 500;
    move.trackCount = 2;
    // Keys go in frame by frame, root track before tip track, making 4 * 2 = 8. The min holds the
    // last frame at the 90 degrees of frame 2.
    for (int frame = 0; frame < 4; ++frame) {
        move.keys.push_back({0, CVector(0.0f, 0.0f, 0.0f), Quaternion()});
        move.keys.push_back({1, CVector(kBoneLength, 0.0f, 0.0f), ZTurn(0.7853982f * float(std::min(frame, 2)))});
    }
    model->m_Animations.push_back(std::move(move));
    model->BindAnimationsToActions(false);

    tkx::ModelMesh bar;
    bar.kind = tkx::ModelMesh::SKINNED;
    bar.node = 0;
    bar.vertexFormat = 7;
    bar.vertexStride = kStride;
    bar.vertexCount = bar.drawVertexCount = (kSections + 1) * 2;
    // The vertex bytes stay zero here; the bar's shape is carried by the skin weights filled in
    // below.
    bar.vertices.assign(size_t(bar.vertexCount) * kStride, 0);
    for (int i = 0; i <= kSections; ++i) {
        // x runs from 0 to 20 in steps of 2.5.
        const float x = 2.0f * kBoneLength * float(i) / kSections;
        for (int side = 0; side < 2; ++side) {
            const float y = side ? kHalfWidth : -kHalfWidth;
            tkx::SkinWeights weights;
            // Comparing 2 * i with the section count keeps the test in integers: i = 3 gives 6 < 8
            // (root), i = 4 is the joint, i = 5 gives 10 > 8 (tip).
            if (2 * i < kSections) {
                weights.count = 1;
                weights.influences[0] = Influence(0, 1.0f, x, y);
            } else if (2 * i > kSections) {
                weights.count = 1;
                // Moves the point into the tip bone's space: x = 15 along the bar is 5 along the
                // tip bone.
                weights.influences[0] = Influence(1, 1.0f, x - kBoneLength, y);
            } else {
                // Both influences name the same point at rest, x = 10 from the root and 0 from the
                // tip, and their weights add up to 1.
                weights.count = 2;
                weights.influences[0] = Influence(0, 0.5f, x, y);
                weights.influences[1] = Influence(1, 0.5f, 0.0f, y);
            }
            bar.skinWeights.push_back(weights);
        }
        // Vertex 2 * i is the lower edge and 2 * i + 1 the upper. Section 3 yields 6, 7, 8 and 8,
        // 7, 9. The last pair starts no quad, since its indices would run past vertex 17; the
        // total is 48 indices, 16 triangles.
        if (i < kSections)
            for (const int corner : {0, 1, 2, 2, 1, 3})
                bar.indices.push_back(uint16_t(2 * i + corner));
    }
    bar.indexCount = int(bar.indices.size());
    bar.triangleCount = bar.indexCount / 3;
    bar.indexBuffer = device.AddIbPoolField(bar.indexCount);
    if (uint16_t* indices = device.LockIbPoolField(bar.indexBuffer)) {
        std::memcpy(indices, bar.indices.data(), bar.indices.size() * sizeof(uint16_t));
        device.UnlockIbPoolField(bar.indexBuffer);
    }
    // The move empties bar, so its counts and index buffer have to be complete before this.
    model->m_Meshes.push_back(std::move(bar));
    model->m_ConfigurationGroups.push_back({"bar", {0}, 1, 1, {}});
    model->GenerateConfigurationVariants();
    model->CountConfigurations();
    return model;
}

// An orthographic view of 40 x 40 units around (10, 8).
void SetCamera(tkx::CDevice& device)
{
    // The translation sits in the fourth row, as for row vectors. Point (10, 8, 0) lands at the
    // centre with view depth 10, which the projection scales to 0.1, inside the 0 to 1 depth
    // range.
    CMatrix view = CMatrix::Identity();
    view.m41 = -10.0f;
    view.m42 = -8.0f;
    view.m43 = 10.0f;
    CMatrix projection = CMatrix::Identity();
    projection.m11 = projection.m22 = 2.0f / 40.0f;
    projection.m33 = 1.0f / 100.0f;
    device.SetViewMatrix(&view);
    device.SetProjectionMatrix(&projection);
}

bool Run(const std::string& folder)
{
    const test::CVarOverride tga(CVAR(r_screenshotTGA), "yes");
    testsupport::DemoDevice demo(kSize, kSize, "skin_demo");
    tkx::CDevice* device = demo.Get();
    if (!device)
        return false;
    auto model = BarModel(*device);
    tkx::AnimatedModelInstance instance;
    instance.SetModel(model.get());
    tkx::ModelConfiguration configuration;
    configuration.SetModel(model.get());
    configuration.SyncRenderList();
    instance.SetAction(2);
    bool ok = true;
    for (int pose = 0; pose < 3 && ok; ++pose) {
        // Positions 0, 0.25 and 0.5 of the four frames select frames 0, 1 and 2, hence 0, 45 and
        // 90 degrees.
        instance.SetAnimationPosition(0.25f * float(pose));
        tkx::g_Kernel->GetTimer()->Tick();
        model->Animate(instance, false, &configuration);
        ok = device->BeginScene();
        if (!ok)
            break;
        device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff202830u);
        SetCamera(*device);
        device->PushAndSetLighting(false);
        // With culling off the strip shows whichever way its triangles wind.
        device->PushAndSetCullMode(tkx::kCullNone);
        device->PushAndSetTextureFactor(int32_t(0xffe08a30u));
        device->SetTextureOp(0, 1, 3);
        device->SetTextureOp(0, 2, 3);
        model->RenderMeshes(CMatrix::Identity(), instance, configuration, 0);
        device->SetTextureOp(0, 1, 4);
        // The pops mirror the pushes in reverse order, so the next pose starts from the same
        // state.
        device->PopTextureFactor();
        device->PopCullMode();
        device->PopLighting();
        device->EndScene();
        const std::string path = folder + "/skin_" + std::to_string(pose) + ".tga";
        ok = device->Screenshot(path.c_str(), kSize, kSize);
        std::printf("%s: %s\n", ok ? "written" : "failed", path.c_str());
    }
    // The instance refers to the model, so it lets go before the model is destroyed, while the
    // device still exists.
    instance.Release();
    model.reset();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string folder = std::filesystem::absolute(argc > 1 ? argv[1] : "build/test-out").string();
    std::error_code error;
    // This overload reports through the error code instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(folder, error);
    const bool ok = Run(folder);
    tkx::g_Kernel->m_log->Close();
    return ok ? 0 : 1;
}
