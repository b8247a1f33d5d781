// Doubles for the cinematic's tests: an application that keeps the game speed the cinematic
// sets, the game's physic objects by id, a sloping terrain, and path files in a folder.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/GameInterface.h"
#include "Engine/PhysicObjLookup.h"
#include "Engine/scene/ISceneLandscape.h"
#include "support/HeadlessApplication.h"
#include "support/SceneWorldDouble.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cinematictest {

// Stands in for the application and keeps the last speed set, so a test can check that the
// cinematic put it back to 1.
class SpeedApplication final : public testsupport::HeadlessApplication {
public:
    SpeedApplication() : HeadlessApplication("Skidrail.log") {}
    void SetGameSpeed(float speed) override
    {
        gameSpeed = speed;
        // Counts calls, including those that set the speed it already has.
        ++speedChanges;
    }
    float GetGameSpeed() override { return gameSpeed; }

    float gameSpeed = 1.0f;
    int speedChanges = 0;
};

// Registers itself in the global game interface for as long as it lives. Two at once would
// conflict: the second replaces the first, and whichever is destroyed first clears the pointer for
// both.
class PhysicObjects final : public IPhysicObjLookup {
public:
    PhysicObjects() { tkx::GetGameInterface().physicObjects = this; }
    ~PhysicObjects() override { tkx::GetGameInterface().physicObjects = nullptr; }

    // For an id not in placements it returns false and leaves both outputs untouched.
    bool GetPlacement(int objectId, CVector& position, Quaternion& rotation) override
    {
        const auto found = placements.find(objectId);
        if (found == placements.end())
            return false;
        position = found->second.first;
        rotation = found->second.second;
        return true;
    }

    std::map<int, std::pair<CVector, Quaternion>> placements;
};

// Height 5 + x / 2 everywhere.
class SlopeLandscape final : public ISceneLandscape {
public:
    static float Height(float x) { return 5.0f + 0.5f * x; }
    // Depends on x alone: at x = 10 the height is 10, whatever the other arguments are.
    float GetHeightClamped(float x, float, int, int) override { return Height(x); }
    void MoveNodeCollision(SgNode*) override {}
    void FitBoxHeight(AABB&, float) override {}
    void UnlinkNodeCollision(SgNode*, int, int, bool) override {}
    void GetCellHeightBounds(float&, float&, int, int) const override {}
    bool TraceCell(float&, int, int, const CVector&, const CVector&, bool) const override { return false; }
    SgNode* GetTerrainNode() override { return nullptr; }
    void RenderShadowMapCells(tkx::Vector<int32_t>) override {}
};

// The fields are strings because they go into the file as written. A test can give just the coord,
// as in {"70 0 0"}, and keep the other defaults.
struct PointText {
    std::string coord;
    std::string rotation = "0 0 0 1";
    std::string zoom = "1";
    std::string speed = "1";
};

// Values are inserted without escaping, so they must already be valid attribute text.
inline std::string PathElement(const std::string& name, const std::string& fullTime,
                               const std::vector<PointText>& points)
{
    std::string text = "<Path Name=\"" + name + "\" FullTime=\"" + fullTime + "\">\n";
    for (const PointText& point : points)
        text += "<Point coord=\"" + point.coord + "\" rotation=\"" + point.rotation + "\" zoom=\"" + point.zoom +
                "\" speed=\"" + point.speed + "\"/>\n";
    return text + "</Path>\n";
}

// Each entry is a complete element, as PathElement returns it.
inline std::string PathsFile(const std::vector<std::string>& paths)
{
    std::string text = "<?xml version=\"1.0\" ?>\n<Paths>\n";
    for (const std::string& path : paths)
        text += path;
    return text + "</Paths>\n";
}

// The application's cinematic, the object doubles and a folder for path files.
class CinematicTest : public ::testing::Test {
protected:
    CinematicTest() : cinematic(*application.GetCinematic()) {}

    // Frames of dt seconds until the time has passed.
    void Run(float seconds, float dt)
    {
        // The small margin absorbs rounding in the summed dt; without it, a sum that ends just
        // below the requested time would run one frame too many.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            cinematic.Update(camera, dt);
    }

    // Must stay declared before the cinematic, which is a reference obtained from this application
    // in the constructor.
    SpeedApplication application;
    Cinematic& cinematic;
    PhysicObjects objects;
    CameraParams camera;
    test::TempFolder folder;
};

}  // namespace cinematictest
