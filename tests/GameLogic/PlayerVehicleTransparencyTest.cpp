// The player's transparency policy: installed by a new player, the camera and game modes it fades
// in, the fade by the relative distance and by the gap to the vehicle's disc, the answers without
// a vehicle or a disc, the radius, and the node screen size.
#include "PlayerWorldFixture.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "Engine/CameraParams.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/INodeServer.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/PlayerVehicleTransparency.h"
#include "dxrender9/CDevice.h"
#include "support/CVarOverride.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace playervehicletransparencytest {
namespace {

using ai::PlayerVehicleTransparency;

// Answers the model parameter with its model.
struct ModelServer : INodeServer {
    bool GetItemParam(int, int id, void* out) override
    {
        if (id != model_item::kModel)
            return false;
        *static_cast<tkx::AnimatedModel**>(out) = &model;
        return true;
    }
    bool SetItemParam(int, int, const void*) override { return false; }
    tkx::AnimatedModel model;
};

// A node of a fixed local box, placed and copied to the render side at once.
class BoxNode : public SgNode {
public:
    BoxNode(const CVector& low, const CVector& high) : m_low(low), m_high(high) {}
    void ComputeLocalBounds(CVector& min, CVector& max) override
    {
        min = m_low;
        max = m_high;
    }
    INodeServer* GetServer() override { return server; }
    void Place(const CVector& position)
    {
        SetOrigin(position);
        SetBoundsDirty();
        Update(false, true);
        CopyToRenderState();
    }
    INodeServer* server = nullptr;

private:
    CVector m_low, m_high;
};

ai::Obj* g_playerVehicle = nullptr;

// The camera looks along +z at the vehicle 20 units ahead.
constexpr float kVehicleDistance = 20.0f;
constexpr float kNodeDistance = 10.0f;
// A unit square facing the camera: 10 units ahead it is 51.2 pixels from its centre to an edge.
const CVector kSquareLow(-1.0f, -1.0f, 0.0f), kSquareHigh(1.0f, 1.0f, 0.0f);
constexpr float kSquareHalfPixels = 51.2f;

class SeeThrough : public playerworld::PlayerWorld {
protected:
    SeeThrough()
    {
        vehicle = NewHauler();
        g_playerVehicle = vehicle;
        ai::GetLiveWorldServices().playerVehicle = [] { return g_playerVehicle; };
        at = vehicle->GetPosition();
        tkx::CDevice& d3d = *device.Get();
        const D3DVIEWPORT9 viewport{0, 0, 1024, 768, 0.0f, 1.0f};
        d3d.SetViewport(viewport);
        CameraParams& camera = application->GetRenderCamera();
        camera.WorldOrigin = at - CVector(0.0f, 0.0f, kVehicleDistance);
        camera.RotYaw = camera.RotPitch = camera.RotRoll = 0.0f;
        camera.FovY = 60.0f;
        CMatrix view;
        camera.GetViewMatrix(view);
        d3d.SetViewMatrix(&view);
        const CMatrix projection = CMatrix::Perspective(1.0f, 4.0f / 3.0f, 1.0f, 1000.0f);
        d3d.SetProjectionMatrix(&projection);
        application->cameraMode = 6;
        application->gameMode = 0;
        policy.Update();
        disc = application->GetRenderProjectedSize(at, 0.8f * vehicle->GetSize().x);
    }
    ~SeeThrough() override
    {
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        g_playerVehicle = nullptr;
    }
    // The square 10 units ahead, its nearer edge that far from the vehicle's screen point along x
    // (0 covers the point).
    void PlaceSquare(float edgePixels)
    {
        const float shift = edgePixels > 0.0f ? 1.0f + edgePixels / kSquareHalfPixels : 0.0f;
        square.Place(at - CVector(-shift, 0.0f, kVehicleDistance - kNodeDistance));
        square.SetTransparency(1.0f);
    }

    ai::Vehicle* vehicle = nullptr;
    CVector at;
    PlayerVehicleTransparency policy;
    BoxNode square{kSquareLow, kSquareHigh};
    float disc = 0.0f;
};

TEST_F(SeeThrough, ANewPlayerInstallsItsPolicyIntoTheSceneGraph)
{
    NewPlayer();
    EXPECT_NE(dynamic_cast<PlayerVehicleTransparency*>(sceneWorld->graph.GetTransparencyPolicy()), nullptr);
}

TEST_F(SeeThrough, OnlyTheTurretAndRaceCamerasOfARunningGameFade)
{
    const struct {
        int cameraMode, gameMode;
        bool fades;
    } cases[] = {{6, 0, true}, {2, 0, true}, {1, 0, false}, {4, 0, false}, {3, 0, false}, {6, 1, false}, {2, 2, false}};
    PlaceSquare(0.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cameraMode) + " " + std::to_string(c.gameMode));
        application->cameraMode = c.cameraMode;
        application->gameMode = c.gameMode;
        square.SetTransparency(1.0f);
        EXPECT_EQ(policy.ComputeTransparency(&square, 0.5f), c.fades);
        EXPECT_FLOAT_EQ(square.GetTransparency(), c.fades ? 0.4f : 1.0f);
    }
}

TEST_F(SeeThrough, TheFadeFollowsTheDistanceRampAndTheGapToTheVehiclesDisc)
{
    ASSERT_GT(disc, 10.0f);
    const struct {
        float relativeDistance;
        float edgeInDiscs;  // 0 covers the vehicle's point
        bool decided;
        float transparency;
    } cases[] = {
        {0.5f, 0.0f, true, 0.4f}, {0.8f, 0.0f, true, 0.4f}, {0.9f, 0.0f, true, 0.7f}, {1.0f, 0.0f, true, 1.0f},
        // Inside the disc, then halfway from its rim to the end of the fade.
        {0.5f, 0.5f, true, 0.4f}, {0.5f, 1.5f, true, 0.9f}, {0.9f, 1.5f, true, 1.0f},
        // Two disc radii away the scene graph decides.
        {0.5f, 2.1f, false, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.relativeDistance) + " " + std::to_string(c.edgeInDiscs));
        PlaceSquare(c.edgeInDiscs * disc);
        EXPECT_EQ(policy.ComputeTransparency(&square, c.relativeDistance), c.decided);
        EXPECT_NEAR(square.GetTransparency(), c.transparency, 0.002f);
    }
}

TEST_F(SeeThrough, WithoutAVehicleOrItsDiscNothingFades)
{
    PlaceSquare(0.0f);
    EXPECT_FLOAT_EQ(policy.GetRadius(), kVehicleDistance + 0.5f * vehicle->GetSize().z);
    const CVector camera = application->GetRenderCamera().WorldOrigin;
    const struct {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"no vehicle", [&] { g_playerVehicle = nullptr; }},
        // A vehicle at the camera has no point on the screen, nor its disc a size.
        {"a vehicle at the camera", [&] { vehicle->SetPosition(camera); }},
        // Measured from a render camera on the vehicle, the disc has no size.
        {"a render camera on the vehicle", [&] { application->GetRenderCamera().WorldOrigin = at; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        policy.Update();
        square.SetTransparency(1.0f);
        EXPECT_FALSE(policy.ComputeTransparency(&square, 0.5f));
        EXPECT_FLOAT_EQ(square.GetTransparency(), 1.0f);
        g_playerVehicle = vehicle;
        vehicle->SetPosition(at);
        application->GetRenderCamera().WorldOrigin = camera;
    }
    g_playerVehicle = nullptr;
    policy.Update();
    EXPECT_FALSE(policy.HasVehicle());
    EXPECT_EQ(policy.GetRadius(), 0.0f);
}

TEST_F(SeeThrough, TheScreenSizeComesFromTheModelsWidthUnlessMultisampled)
{
    ModelServer server;
    server.model.m_BoundsMin = CVector(-1.5f, 0.0f, -1.0f);
    server.model.m_BoundsMax = CVector(1.5f, 12.0f, 1.0f);
    const float factor = 3.0f * 768.0f / (2.0f * std::tan(30.0f * 0.017453292f));
    const struct {
        const char* samples;
        bool withModel;
        bool sized;
    } cases[] = {{"0", true, true}, {"2", true, true}, {"4", true, false}, {"0", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.samples) + (c.withModel ? " model" : " none"));
        test::CVarOverride samples(CVAR(r_multiSamplesNum), c.samples);
        BoxNode node(kSquareLow, kSquareHigh);
        node.server = c.withModel ? &server : nullptr;
        node.SetServerItem(0);
        EXPECT_EQ(policy.CheckNode(&node), c.sized);
        EXPECT_FLOAT_EQ(node.GetObjectWidth(), c.sized ? 3.0f : 0.0f);
        EXPECT_NEAR(node.GetTransparencyStartDistance(), c.sized ? factor : 10000.0f, 0.01f);
    }
}

}  // namespace
}  // namespace playervehicletransparencytest
