// The temporary-maps folder of the current profile, made on request below the working folder.
#include "Game/UiMisc/SavesManager.h"
#include "GameFixture.h"

#include <filesystem>

namespace savesmanagertest {

class TemporaryMaps : public gametest::GameTest {};

TEST_F(TemporaryMaps, NoProfileNoFolder)
{
    // The order matters: this call has to come before the game logic is made, since the next lines
    // cover the case with a logic but no profile.
    EXPECT_STREQ(SavesManager::GetPathForTemporaryMaps().c_str(), "") << "no game logic";
    test::ProfileGameLogic logic;
    EXPECT_STREQ(SavesManager::GetPathForTemporaryMaps().c_str(), "") << "no current profile";
}

TEST_F(TemporaryMaps, TheFolderIsMadeInTheProfileWhenMissing)
{
    test::ProfileGameLogic logic;
    logic.SelectNewProfile("tester");
    const std::filesystem::path made = folder.path() / "data/profiles/tester/__temp_maps";
    // Selecting a profile does not make the folder, so its later presence is the work of the call
    // under test.
    ASSERT_FALSE(std::filesystem::exists(made));
    // The returned path is relative to the working folder, with backslashes and a closing one,
    // while the folder on disk is checked through the absolute path.
    EXPECT_STREQ(SavesManager::GetPathForTemporaryMaps().c_str(), R"(data\profiles\tester\__temp_maps\)");
    EXPECT_TRUE(std::filesystem::is_directory(made));
    // The second call finds the folder in place and gives the same path.
    EXPECT_STREQ(SavesManager::GetPathForTemporaryMaps().c_str(), R"(data\profiles\tester\__temp_maps\)");
}

TEST_F(TemporaryMaps, AFolderThatCannotBeMadeIsLoggedAndGivesNoPath)
{
    test::ProfileGameLogic logic;
    logic.SelectNewProfile("tester");
    // A plain file under the folder's name makes the creation fail.
    folder.Write("data/profiles/tester/__temp_maps", "a file in the way");
    EXPECT_STREQ(SavesManager::GetPathForTemporaryMaps().c_str(), "");
    // The line has to be logged at the error level, letter E.
    EXPECT_EQ(log.LetterOf(R"(SavesManager::GetPathForTemporaryMaps error - cannot create folder data\profiles\tester\__temp_maps\)"),
              'E');
}

}  // namespace savesmanagertest
