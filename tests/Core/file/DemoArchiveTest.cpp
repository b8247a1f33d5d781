// The game folder's demo archive: the build packs it from tools/gdppack/demo, and the game's
// data-sources list reaches its texts.
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "tools/gdppack/ArchiveWriter.h"

#include "support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

using namespace tkx;
using testing_support::TempFolder;

namespace {
// Tests run in build/tests; the game folder is build/game.
const std::filesystem::path kGameFolder = std::filesystem::current_path().parent_path() / "game";

// Without the environment variable, the path is relative to the current folder.
std::filesystem::path DemoSources()
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    return std::filesystem::path(source ? source : "") / "tools/gdppack/demo";
}

// Directory iteration has no fixed order, so the paths are sorted; the order of the entries
// decides the bytes of the archive.
std::vector<std::filesystem::path> DemoFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DemoSources()))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

TEST(DemoArchive, IsRegeneratedByteForByte)
{
    std::vector<gdppack::ArchiveEntry> entries;
    for (const auto& file : DemoFiles()) {
        const std::string text = TempFolder::Read(file.string());
        // Names are taken relative to the demo folder with forward slashes, then put through
        // ArchiveName, and each entry asks for compression. The packing step must do the same for
        // the bytes to match.
        entries.push_back({gdppack::ArchiveName(file.lexically_relative(DemoSources()).generic_string()),
                           {text.begin(), text.end()}, true});
    }
    // An empty list would make the comparison below say nothing about the texts.
    ASSERT_FALSE(entries.empty());
    const std::vector<uint8_t> built = gdppack::BuildArchive(entries);
    EXPECT_EQ(TempFolder::Read((kGameFolder / "data/demo.gdp").string()), std::string(built.begin(), built.end()));
}

TEST(DemoArchive, GameDataSourcesReadTheArchivedTexts)
{
    const auto previous = std::filesystem::current_path();
    // The data-sources list is named relative to the game folder. kGameFolder was made absolute at
    // start-up, so this change does not affect it.
    std::filesystem::current_path(kGameFolder);
    {
        // The block destroys the server before the previous folder is restored.
        std::unique_ptr<FileServer> server(CreateFileServer());
        ASSERT_EQ(server->LoadDataSources("data\\datasources.txt"), 0);
        EXPECT_TRUE(server->GetMapFiles());
        for (const auto& file : DemoFiles()) {
            // The name goes in as the platform spells it, without ArchiveName, so the lookup has
            // to match it to the stored form.
            const std::string name = file.lexically_relative(DemoSources()).string();
            std::unique_ptr<IFile> entry(server->CreateFile());
            ASSERT_TRUE(entry->Open(name.c_str(), FILE_READ)) << name;
            std::string text(entry->GetSize(), '\0');
            text.resize(entry->Read(text.data(), entry->GetSize()));
            EXPECT_EQ(text, TempFolder::Read(file.string())) << name;
        }
    }
    std::filesystem::current_path(previous);
}
