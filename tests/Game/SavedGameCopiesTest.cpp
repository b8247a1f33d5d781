// A save stopped after each of its steps on disk: a child process builds and commits a new copy
// as the game's save does and ends itself right after its n-th change of the disk (a rename, an
// unlink, a folder made or removed), counted by the test's own definitions of those calls, which
// the program's link takes before the C library's. Whatever the step, the next load finds a
// whole copy, the newest one there is, and the next save keeps it until its own copy is in place.
#include "Core/file/ReplacingFile.h"
#include "Game/SavedGameCopies.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The disk changes left before the process ends itself; negative: never.
int g_changesBeforeStop = -1;
constexpr int kStopped = 77;

int Counted(long result)
{
    if (g_changesBeforeStop > 0 && --g_changesBeforeStop == 0)
        _exit(kStopped);
    return static_cast<int>(result);
}

}  // namespace

extern "C" {
int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    return Counted(syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}
int rename(const char* from, const char* to)
{
    return Counted(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}
int unlink(const char* path)
{
    return Counted(syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}
int rmdir(const char* path)
{
    return Counted(syscall(SYS_unlinkat, AT_FDCWD, path, AT_REMOVEDIR));
}
int mkdir(const char* path, mode_t mode)
{
    return Counted(syscall(SYS_mkdirat, AT_FDCWD, path, mode));
}
}

namespace {

namespace fs = std::filesystem;

const CStr kSave("saves\\t1\\maps");

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's save: a fresh copy with the other map, currentmap.xml written last in one step,
// then the swap.
bool Save(const std::string& text)
{
    const CStr built = savedgame::BeginNewCopy(kSave);
    if (built.IsEmpty())
        return false;
    std::ofstream("saves/t1/maps.new/other.xml") << text;
    tkx::ReplacingFile output((built + "\\currentmap.xml").c_str());
    output.File().Write(text.data(), static_cast<uint32_t>(text.size()));
    if (output.Commit() != tkx::ReplacingFile::Result::Replaced)
        return false;
    return savedgame::CommitNewCopy(kSave);
}

// The save in a child that ends itself after its n-th change of the disk; true when it stopped.
bool SaveStoppedAfter(int changes, const std::string& text)
{
    const pid_t child = fork();
    if (child == 0) {
        g_changesBeforeStop = changes;
        _exit(Save(text) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the child saving after " << changes << " changes crashed";
    EXPECT_NE(WEXITSTATUS(status), 1) << "the save failed after " << changes << " changes";
    return WEXITSTATUS(status) == kStopped;
}

class SavedGameCopies : public testing::Test {
protected:
    // The text of the save as the next load finds it.
    static std::string Loaded()
    {
        savedgame::RecoverCopies(kSave);
        const std::string map = ReadText("saves/t1/maps/currentmap.xml");
        EXPECT_EQ(ReadText("saves/t1/maps/other.xml"), map) << "the other maps come from the same save";
        return map;
    }
    // The text of the newest whole copy on disk, by its name: the new one, else the save.
    static std::string NewestWritten()
    {
        for (const char* copy : {"saves/t1/maps.new/currentmap.xml", "saves/t1/maps/currentmap.xml"})
            if (fs::exists(copy))
                return ReadText(copy);
        return {};
    }
    static std::vector<std::string> Entries()
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator("saves/t1"))
            names.push_back(entry.path().filename().string());
        return names;
    }

    test::TempFolder folder;
    test::WorkingFolder working{folder.path()};
};

TEST_F(SavedGameCopies, ASaveStoppedAfterAnyStepLeavesTheOldOrTheNewSaveForTheNextLoadAndSave)
{
    fs::create_directories("saves/t1");
    ASSERT_TRUE(Save("first"));
    int changes = 1;
    for (; changes < 100 && SaveStoppedAfter(changes, "second"); ++changes) {
        SCOPED_TRACE("stopped after change " + std::to_string(changes));
        const bool secondWritten = NewestWritten() == "second";
        fs::copy("saves", "stopped", fs::copy_options::recursive);
        EXPECT_EQ(Loaded(), secondWritten ? "second" : "first");
        EXPECT_EQ(Entries(), std::vector<std::string>{"maps"});

        // The next save straight after the stop, with no load between.
        fs::remove_all("saves");
        fs::rename("stopped", "saves");
        EXPECT_TRUE(Save("third"));
        EXPECT_EQ(Loaded(), "third");
        EXPECT_EQ(Entries(), std::vector<std::string>{"maps"});
        ASSERT_TRUE(Save("first"));
    }
    EXPECT_GT(changes, 5) << "a save changes the disk in more steps than that";
    EXPECT_LT(changes, 100) << "the save never finished";
    EXPECT_EQ(Loaded(), "second");
}

TEST_F(SavedGameCopies, TheFirstSaveStoppedAfterAnyStepLeavesNothingOrTheWholeSave)
{
    fs::create_directories("saves/t1");
    for (int changes = 1; changes < 100 && SaveStoppedAfter(changes, "first"); ++changes) {
        SCOPED_TRACE("stopped after change " + std::to_string(changes));
        const bool written = !NewestWritten().empty();
        savedgame::RecoverCopies(kSave);
        EXPECT_EQ(savedgame::IsWholeCopy(kSave), written);
        fs::remove_all("saves/t1");
        fs::create_directories("saves/t1");
    }
}

}  // namespace
