// The window icon from an image file's bytes, on an offscreen window.
#include "platform/window/WindowSystem.h"
#include "support/GlTestEnvironment.h"
#include "tools/texgen/DemoTextures.h"
#include "tools/texgen/ImageFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowIcon, AnImageOfIconSizeIsTakenAndAnythingElseRefused)
{
    std::unique_ptr<platform::WindowSystem> windows = platform::CreateWindowSystem();
    // Fatal on failure, because each later step goes through this pointer.
    ASSERT_TRUE(windows);
    void* window = windows->CreateMainWindow("icon", 64, 64, false);
    ASSERT_TRUE(window);
    testsupport::PinLoadedLibraries();

    const std::vector<uint8_t> icon = texgen::MakeWindowIconTga();
    EXPECT_TRUE(windows->SetWindowIcon(window, icon.data(), icon.size()));
    const auto white = [](int, int) { return 0xFFFFFFFFu; };
    // The limit is inclusive: a side of exactly kMaxIconSide passes and one pixel more is refused,
    // so the two images pin the boundary from both sides.
    const std::vector<uint8_t> largest = texgen::MakeTga(platform::WindowSystem::kMaxIconSide, 8, white);
    EXPECT_TRUE(windows->SetWindowIcon(window, largest.data(), largest.size()));
    const std::vector<uint8_t> wide = texgen::MakeTga(platform::WindowSystem::kMaxIconSide + 1, 8, white);
    EXPECT_FALSE(windows->SetWindowIcon(window, wide.data(), wide.size()));
    // Bytes that are no image end in a plain false, just as an image that is too large does.
    const std::string text = "not an image";
    EXPECT_FALSE(windows->SetWindowIcon(window, text.data(), text.size()));
    // A size of 0 is refused both with a valid pointer and with null.
    EXPECT_FALSE(windows->SetWindowIcon(window, icon.data(), 0));
    EXPECT_FALSE(windows->SetWindowIcon(window, nullptr, 0));
}

}  // namespace
