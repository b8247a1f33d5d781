// The fog-of-war map of a level of 8192 units (64 x 64 cells, a 512 x 512 texture) on a
// recording render device. Flush: the 4096 cells of a fully revealed saved grid stamped into
// the texture, one whole-texture upload per stamped cell (each cell revealed and flushed on its
// own, as a flush that uploads after every stamp does) against stamping all and uploading once
// (the map's flush after loading the save), in the same run. Frame: the manager's frame event
// with the map following the player's vehicle, against the same event on a level without map.
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "dxrender9/CDevice.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/ui/UiDoubles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCells = 64 * 64;
constexpr int kBrushIconSize = 32;

class BenchLevels final : public LevelInfoManager {
public:
    CStr CurrentLevelName() const override { return level; }
    bool PlayerVehiclePosition(CVector& position) const override
    {
        position = CVector(4000, 0, 4000);
        return true;
    }
    int FindIcon(const char*) const override { return brush; }
    CStr level = "big";
    int brush = -1;
};

// The manager on a station of doubles, the level "big" described, a fully revealed grid saved.
class Setup {
public:
    Setup()
    {
        ui.host.device = device.Get();
        const std::string level = folder.Write(
            "big.ssl", "<Ini><Section name=\"LEVEL\"><Key name=\"LEVELNAME\">big</Key>"
                       "<Key name=\"LEVELSIZE\">64</Key></Section></Ini>");
        folder.Write("info/levels.xml",
                     "<LevelInfoResource><LevelInfo name=\"big\" file=\"" + level + "\" /></LevelInfoResource>");
        const std::string checkpoints = folder.Write("checkpoints.xml", "<CheckpointInfoResource/>");
        device.Get()->CreateTexture(&brush, "brush", kBrushIconSize, kBrushIconSize, 1);
        std::vector<uint32_t> pixels(kBrushIconSize * kBrushIconSize, 0xff000080u);
        device.Get()->WriteTexturePixels(brush, kBrushIconSize, kBrushIconSize, pixels.data(), 4, 0);
        levels = ref_ptr<BenchLevels>(new BenchLevels);
        levels->brush = brush;
        levels->Init(CStr((folder.path() / "info").string().c_str()) + "/", CStr(checkpoints.c_str()));
        save = ref_ptr<tkx::cmn::XmlFile>(tkx::g_Kernel->CreateXmlFile());
        grid = ref_ptr<tkx::cmn::XmlNode>(save->CreateNode(tkx::cmn::XML_ELEMENT, "Level"));
        std::string cells;
        for (int i = 0; i < kCells; ++i)
            cells += i ? " 1" : "1";
        grid->SetAttribute("LevelName", "big");
        grid->SetAttribute("GridSize", "64.000 64.000");
        grid->SetAttribute("Grid", cells.c_str());
    }
    ~Setup()
    {
        levels.reset();
        device.Get()->ReleaseTexture(brush);
    }
    bool Ready() const { return device.Get() && levels->GetLevelSize("big") == 8192.0f; }

    test::TempFolder folder;
    testsupport::RecordingDevice device;
    dlgtest::UiBench ui;
    int brush = -1;
    ref_ptr<BenchLevels> levels;
    ref_ptr<tkx::cmn::XmlFile> save;
    ref_ptr<tkx::cmn::XmlNode> grid;
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

// The flush that uploads after every stamp: each cell's brush taken off the alpha down the
// texture's columns, then the whole texture written.
void BM_FlushUploadingEachCell(benchmark::State& state)
{
    Setup& setup = TheSetup();
    VisibilityMap* map = setup.levels->GetVisibilityMap("big");
    if (!setup.Ready() || !map) {
        state.SkipWithError("no recording device or level");
        return;
    }
    const int size = map->GetTextureSize(), brush = map->GetBrushSize();
    std::vector<uint32_t> image(size_t(brush) * size_t(brush));
    setup.device.Get()->ReadTexturePixelsScaled(image.data(), setup.brush, brush, brush);
    std::vector<uint32_t> pixels;
    for (auto _ : state) {
        pixels.assign(size_t(size) * size_t(size), VisibilityMap::kFogColour);
        for (int cell = 0; cell < kCells; ++cell) {
            const int cx = (cell % 64) * 8 + 4, cy = (cell / 64) * 8 + 4;
            size_t j = 0;
            for (int x = cx - brush / 2; x < cx + brush / 2; ++x)
                for (int y = cy - brush / 2; y < cy + brush / 2; ++y, ++j) {
                    if (x < 0 || x >= size || y < 0 || y >= size)
                        continue;
                    uint32_t& pixel = pixels[size_t(x) + size_t(y) * size_t(size)];
                    const int alpha = std::max(0, int(pixel >> 24) - int(uint8_t(image[j])));
                    pixel = (pixel & 0x00ffffffu) | (uint32_t(alpha) << 24);
                }
            setup.device.Get()->WriteTexturePixels(map->GetTexture(), size, size, pixels.data(), 4, 0);
        }
    }
    state.counters["uploads"] = kCells;
}
BENCHMARK(BM_FlushUploadingEachCell)->Unit(benchmark::kMillisecond);

void BM_FlushUploadingOnce(benchmark::State& state)
{
    Setup& setup = TheSetup();
    if (!setup.Ready()) {
        state.SkipWithError("no recording device or level");
        return;
    }
    VisibilityMap map(*setup.levels);
    for (auto _ : state) {
        state.PauseTiming();
        map.LoadFromXml(setup.save.get(), setup.grid.get());
        state.ResumeTiming();
        map.FlushPending();
    }
    state.counters["uploads"] = 1;
}
BENCHMARK(BM_FlushUploadingOnce)->Unit(benchmark::kMillisecond);

// The manager's frame event: the current level's map follows the vehicle (on a cell revealed
// already, as in most frames), against the same event on a level without a map.
void FrameEvent(benchmark::State& state, const char* level)
{
    Setup& setup = TheSetup();
    if (!setup.Ready() || !setup.levels->GetVisibilityMap("big")) {
        state.SkipWithError("no map");
        return;
    }
    setup.levels->level = level;
    setup.levels->OnInterfaceEvent(UIE_FRAME, {});
    for (auto _ : state) {
        setup.levels->OnInterfaceEvent(UIE_FRAME, {});
        benchmark::ClobberMemory();
    }
}

void BM_FrameUpdate(benchmark::State& state) { FrameEvent(state, "big"); }
BENCHMARK(BM_FrameUpdate);

void BM_EmptyFrameHandler(benchmark::State& state) { FrameEvent(state, "nomap"); }
BENCHMARK(BM_EmptyFrameHandler);

}  // namespace

BENCHMARK_MAIN();
