// The vivisector: one instance at a time, and "vivisect" writing the current world's grass to
// the test file, doing nothing without a world or once the instance is gone.
#include "Core/console/IConsole.h"
#include "Engine/EngineConsole.h"
#include "Engine/landscape/Grass.h"
#include "Game/vivisectionBlock.h"
#include "GameFixture.h"

#include <filesystem>

namespace vivisectortest {
namespace {

namespace fs = std::filesystem;

class Vivisection : public gametest::GameTest {
protected:
    Vivisection()
    {
        // Whatever an earlier media start-up left.
        Vivisector::Destroy();
        fs::create_directories(folder.path() / "data");
    }
    ~Vivisection() override { Vivisector::Destroy(); }

    static void Vivisect() { tkx::EngineConsole()->ExecuteCommand(CStr("/vivisect")); }
    bool Written() const { return fs::exists(folder.path() / Grass::kTestFile); }
};

TEST_F(Vivisection, OneInstanceAtATime)
{
    EXPECT_TRUE(Vivisector::Create());
    Vivisector* first = Vivisector::Get();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(Vivisector::Create());
    EXPECT_EQ(Vivisector::Get(), first);
    EXPECT_EQ(log.LetterOf("Vivisector is already initialized..."), 'W');
    EXPECT_TRUE(Vivisector::Destroy());
    EXPECT_EQ(Vivisector::Get(), nullptr);
    EXPECT_TRUE(Vivisector::Create());
}

TEST_F(Vivisection, TheCommandWritesTheWorldsGrass)
{
    ASSERT_TRUE(Vivisector::Create());
    Vivisect();
    EXPECT_FALSE(Written()) << "no world";

    game.UseWorld(true);
    Vivisect();
    ASSERT_TRUE(Written());
    EXPECT_GT(fs::file_size(folder.path() / Grass::kTestFile), 0u);
    EXPECT_EQ(log.LetterOf("vivisect: grass written to data/testGrass.xml"), 'I');

    // Gone with its instance: the console's handler does nothing.
    fs::remove(folder.path() / Grass::kTestFile);
    Vivisector::Destroy();
    Vivisect();
    EXPECT_FALSE(Written());
}

TEST_F(Vivisection, TheMediaMakeAndReleaseTheInstance)
{
    StartMedia();
    EXPECT_NE(Vivisector::Get(), nullptr);
    game.DoneMedia();
    EXPECT_EQ(Vivisector::Get(), nullptr);
}

}  // namespace
}  // namespace vivisectortest
