/*
 * Checks that a lock has one holder at a time, where its file is placed, and that a link in the
 * file's place is refused.
 */
#include "platform/InstanceLock.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(InstanceLock, OneHolderAtATime)
{
    test::TempFolder folder;
    setenv("XDG_RUNTIME_DIR", folder.path().string().c_str(), 1);
    {
        platform::InstanceLock first, second;
        // The fallback folder does not exist, so success shows that XDG_RUNTIME_DIR was preferred.
        EXPECT_TRUE(first.Acquire("lock", "/nonexistent"));
        EXPECT_FALSE(second.Acquire("lock", "/nonexistent"));
        EXPECT_FALSE(second.IsHeld());
    }
    // Both earlier locks are destroyed by now, which frees the name.
    platform::InstanceLock again;
    EXPECT_TRUE(again.Acquire("lock", "/nonexistent"));
    EXPECT_EQ(platform::InstanceLock::PathFor("lock", "/x"), folder.path().string() + "/lock.lock");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(platform::InstanceLock::PathFor("lock", "/x"), "/x/lock.lock");
}

TEST(InstanceLock, ALinkInPlaceOfTheFileIsRefused)
{
    test::TempFolder folder;
    const std::string target = folder.Write("target", "keep");
    std::filesystem::create_symlink(target, folder / "lock.lock");
    platform::InstanceLock lock;
    EXPECT_FALSE(lock.Acquire("lock", folder.path().string()));
    // The refusal must also leave the link's target unwritten.
    EXPECT_EQ(test::ReadWholeFile(target), "keep");
}

}  // namespace
