// The save list of a profile with 200 save folders (SavesManager::LoadInfos: listing, information
// files read, records made), against the bare work under it: the same folder listing and an XML
// parse of the same 200 files through the engine's reader.
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/xml/XmlRead.h"
#include "Game/UiMisc/SavesManager.h"
#include "platform/fs/FileSystem.h"
#include "support/ProfileGameLogic.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSaves = 200;
// A relative path: it resolves only while the WorkingFolder of Profile is in force.
constexpr const char* kSavesFolder = "data/profiles/tester/saves";

struct Profile {
    Profile()
    {
        logic.SelectNewProfile("tester");
        for (int i = 0; i < kSaves; ++i) {
            // Odd numbers get the quick-save form and even ones the plain form: 0 becomes
            // "00000000" and 1 becomes "quick_00000001".
            const std::string name = FormatStr(i % 2 ? "quick_%08d" : "%08d", i).c_str();
            folder.Write(std::string(kSavesFolder) + "/" + name + "/SaveInfo.xml",
                         "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n"
                         "<SaveInfo Name=\"Demo valley Quick save " + std::to_string(i) +
                             "\" LevelName=\"demo\" CheckPointDifficulty=\"1\">\n"
                             "\t<GameTime Seconds=\"37688832145761\" Seconds0=\"37688832000000\" "
                             "TimeFromGameStart=\"001:02:03\" />\n</SaveInfo>\n");
        }
    }
    // The order of these members matters. The working folder is set from the temporary folder's
    // path, and the game logic is built after both; destruction runs the other way, so the
    // temporary folder goes last.
    test::TempFolder folder;
    test::WorkingFolder working{folder.path()};
    test::ProfileGameLogic logic;
};

// Built on the first call and kept until the process ends, so both benchmarks read the same 200
// folders and writing them is never timed.
Profile& TheProfile()
{
    static Profile profile;
    return profile;
}

void LoadInfosOf200Saves(benchmark::State& state)
{
    TheProfile();
    ref_ptr<SavesManager> saves(new SavesManager);
    // An untimed first load fills the records for the counter, which should show 200. The timed
    // loads repeat on the same manager.
    saves->LoadInfos();
    state.counters["records"] = double(saves->GetSaveInfos().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(saves->LoadInfos());
}
BENCHMARK(LoadInfosOf200Saves)->Unit(benchmark::kMicrosecond);

void ListingAndParseOf200Saves(benchmark::State& state)
{
    TheProfile();
    for (auto _ : state) {
        // Made anew in each iteration, so growing the list is part of the measured time.
        std::vector<platform::fs::DirectoryEntry> entries;
        platform::fs::ListFolder(kSavesFolder, "*.*", entries);
        for (const platform::fs::DirectoryEntry& entry : entries) {
            const std::string path = std::string(kSavesFolder) + "/" + entry.name + "/SaveInfo.xml";
            // Each path is handed to the file server before the reader opens it, and this cost
            // counts towards the bare side too.
            tkx::g_Kernel->GetFileServer()->AddFile(path.c_str());
            benchmark::DoNotOptimize(tkx::cmn::ReadXmlDocument(path.c_str()).document);
        }
    }
}
BENCHMARK(ListingAndParseOf200Saves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
