#include "tools/mkvideo/DemoVideos.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace demovideostest {

// The encoders and the muxer run bit-exact: the shipped clips come out byte for byte again.
TEST(DemoVideos, TheGeneratorWritesTheShippedClipsAgain)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    test::TempFolder folder;
    ASSERT_TRUE(mkvideo::WriteDemoVideos(folder.path().string()));
    for (const char* name : {"video/demo.wmv", "video/frame640.wmv"}) {
        const std::string written = test::ReadWholeFile(folder / name);
        EXPECT_FALSE(written.empty()) << name;
        EXPECT_TRUE(written == test::ReadWholeFile((std::filesystem::path(source) / "data" / name).string())) << name;
    }
}

}  // namespace demovideostest
