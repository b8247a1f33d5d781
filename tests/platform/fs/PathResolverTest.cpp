/*
 * Runs the path resolver against real temporary folders. The resolving tests create entries with a
 * known spelling, ask for them and expect the spelling on disk back, so they need a file system
 * that tells upper and lower case apart.
 */
#include "platform/fs/PathResolver.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using platform::fs::ResolvePath;
using testing_support::TempFolder;

TEST(PathResolver, FindsMixedCaseEntriesByAnySpellingAndSeparator)
{
    TempFolder folder;
    folder.Write("Data/Models/Truck.GAM", "x");
    const std::string real = folder / "Data/Models/Truck.GAM";
    EXPECT_EQ(ResolvePath((folder / "data/models/truck.gam").c_str()), real);
    EXPECT_EQ(ResolvePath((folder.Path() + "\\DATA\\MODELS\\TRUCK.gam").c_str()), real);
    EXPECT_EQ(ResolvePath(real.c_str()), real);
}

TEST(PathResolver, MissingPartsKeepTheSpellingGiven)
{
    TempFolder folder;
    folder.Write("Profiles/.keep", "");
    // Only the folder that exists is corrected, from profiles to Profiles. The parts after it
    // match nothing on disk and pass through unchanged, so a path for a new file stays usable.
    EXPECT_EQ(ResolvePath((folder / "profiles/NewPlayer/Save.xml").c_str()), folder / "Profiles/NewPlayer/Save.xml");
}

TEST(PathResolver, ExactSpellingWinsOverOtherCases)
{
    TempFolder folder;
    folder.Write("a.txt", "small");
    folder.Write("A.txt", "capital");
    EXPECT_EQ(ResolvePath((folder / "A.txt").c_str()), folder / "A.txt");
    EXPECT_EQ(ResolvePath((folder / "a.txt").c_str()), folder / "a.txt");
}

TEST(PathResolver, SeesEntriesCreatedAfterAScan)
{
    TempFolder folder;
    folder.Write("First.txt", "");
    // This lookup makes the resolver look through the folder once, so a listing remembered from
    // here must not hide the entry added next.
    ASSERT_EQ(ResolvePath((folder / "first.txt").c_str()), folder / "First.txt");
    folder.Write("Second.txt", "");
    EXPECT_EQ(ResolvePath((folder / "second.txt").c_str()), folder / "Second.txt");
}

TEST(PathResolver, AbsoluteMeansALeadingSeparator)
{
    EXPECT_TRUE(platform::fs::IsAbsolutePath("/tmp/x"));
    EXPECT_TRUE(platform::fs::IsAbsolutePath("\\tmp\\x"));
    EXPECT_FALSE(platform::fs::IsAbsolutePath("data\\x.txt"));
    EXPECT_FALSE(platform::fs::IsAbsolutePath(":data\\x.txt"));
}
