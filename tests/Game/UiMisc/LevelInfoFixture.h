// The level information manager on a window station of doubles with a render device on the
// recording backend: level-info folders and level files written by the test, the current level
// and the player's vehicle set by the test, and a brush icon whose blue channel is a gradient
// (texel (x, y) holds 16 x, capped at 255: it changes along its rows only).
#pragma once
#include "Core/ref_ptr.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "dxrender9/CDevice.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace levelinfotest {

// The size of the test's brush icon.
constexpr int kBrushIconSize = 32;

class TestLevels final : public LevelInfoManager {
public:
    CStr CurrentLevelName() const override { return level; }
    bool PlayerVehiclePosition(CVector& position) const override
    {
        if (vehicle)
            position = *vehicle;
        return vehicle.has_value();
    }
    int FindIcon(const char*) const override { return brush; }

    CStr level;
    std::optional<CVector> vehicle;
    int brush = -1;
};

class LevelInfoTest : public ::testing::Test {
protected:
    LevelInfoTest()
    {
        ui.host.device = device.Get();
        ui.host.sendTo = &ui.station;
    }
    ~LevelInfoTest() override
    {
        levels.reset();
        if (brush >= 0)
            device.Get()->ReleaseTexture(brush);
    }

    // A level file of the name and size in blocks of 128; its path.
    std::string LevelFile(const std::string& name, int blocks)
    {
        return folder.Write("maps/" + name + ".ssl", "<Ini><Section name=\"LEVEL\"><Key name=\"LEVELNAME\">" + name +
                                                         "</Key><Key name=\"LEVELSIZE\">" + std::to_string(blocks) +
                                                         "</Key></Section></Ini>");
    }
    // A description element of the level and its file, with further attributes.
    std::string Description(const std::string& name, const std::string& file, const std::string& more = "")
    {
        return "<LevelInfo name=\"" + name + "\" file=\"" + file + "\" " + more + "/>";
    }
    void WriteInfos(const std::string& fileName, const std::string& elements)
    {
        folder.Write("info/" + fileName, "<LevelInfoResource>" + elements + "</LevelInfoResource>");
    }
    std::string InfoFolder() const { return (folder.path() / "info").string() + "/"; }
    // The manager made and read from the info folder and the checkpoint file.
    TestLevels& Make(const std::string& checkpoints = "<CheckpointInfoResource/>")
    {
        const std::string checkpointFile = folder.Write("checkpoints.xml", checkpoints);
        std::filesystem::create_directories(folder.path() / "info");
        levels.reset(new TestLevels);
        levels->brush = Brush();
        initResult = levels->Init(CStr(InfoFolder().c_str()), CStr(checkpointFile.c_str()));
        return *levels;
    }
    int Brush()
    {
        if (brush >= 0)
            return brush;
        device.Get()->CreateTexture(&brush, "brush", kBrushIconSize, kBrushIconSize, 1);
        std::vector<uint32_t> pixels(kBrushIconSize * kBrushIconSize);
        for (int y = 0; y < kBrushIconSize; ++y)
            for (int x = 0; x < kBrushIconSize; ++x)
                pixels[size_t(x + y * kBrushIconSize)] = 0xff000000u | uint32_t(std::min(255, 16 * x));
        device.Get()->WriteTexturePixels(brush, kBrushIconSize, kBrushIconSize, pixels.data(), 4, 0);
        return brush;
    }
    // The application events posted of the type.
    size_t Posted(int type) const
    {
        return size_t(std::count_if(ui.host.log.begin(), ui.host.log.end(),
                                    [type](const dlgtest::Posted& posted) { return posted.type == type; }));
    }

    test::TempFolder folder;
    testsupport::RecordingDevice device;
    dlgtest::UiBench ui;
    int brush = -1;
    ref_ptr<TestLevels> levels;
    bool initResult = false;
};

}  // namespace levelinfotest
