/*
 * Exercises the file layer against real temporary folders: handles that read, write, map and date
 * files, then listing, copying, deleting and links. Paths are matched without regard to case, and
 * failures come back as Windows error numbers although the tests run on POSIX calls. Results are
 * cross-checked with stat, chmod and direct reads, so the layer is not tested merely against
 * itself.
 */
#include "platform/fs/FileErrors.h"
#include "platform/fs/FileHandle.h"
#include "platform/fs/FileSystem.h"

#include "support/TempFolder.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = platform::fs;
using test::TempFolder;

// A missing file gives 2, file not found; opening a folder as a file gives 5, access denied.
TEST(FileHandle, MissingFileReportsWindowsFileNotFound)
{
    TempFolder folder;
    int error = 0;
    EXPECT_EQ(fs::OpenFile((folder / "missing.txt").c_str(), fs::Access::Read, error), fs::kInvalidFile);
    EXPECT_EQ(error, 2);
    EXPECT_EQ(fs::OpenFile(folder.path().string().c_str(), fs::Access::Read, error), fs::kInvalidFile);
    EXPECT_EQ(error, 5);
}

TEST(FileHandle, WritesReadsMapsAndDatesAFile)
{
    TempFolder folder;
    int error = 0;
    const std::string path = folder / "Bytes.bin";
    const int output = fs::OpenFile(path.c_str(), fs::Access::Write, error);
    ASSERT_NE(output, fs::kInvalidFile);
    EXPECT_EQ(fs::WriteFile(output, "abcdef", 6, error), 6);
    EXPECT_EQ(fs::CloseFile(output), 0);

    // The name differs in case from the one written, so the open has to find the existing entry.
    const int input = fs::OpenFile((folder / "bytes.BIN").c_str(), fs::Access::Read, error);
    ASSERT_NE(input, fs::kInvalidFile);
    EXPECT_EQ(fs::FileSize(input, error), 6);
    // Three bytes go into four zeroed ones, which leaves the terminator that the string comparison
    // needs.
    char text[4] = {};
    EXPECT_EQ(fs::ReadFileAt(input, 2, text, 3, error), 3);
    EXPECT_STREQ(text, "cde");
    // Reading at an offset must not move the file position, which is still 0.
    EXPECT_EQ(fs::SeekFile(input, 0, fs::Origin::Current, error), 0);
    const void* view = fs::MapFile(input, 6);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::memcmp(view, "abcdef", 6), 0);
    fs::UnmapFile(view, 6);

    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Windows counts 100-nanosecond steps from 1601 and POSIX seconds from 1970; 11644473600
    // seconds lie between. The nanoseconds are divided by 100, so 250 of them add 2 steps.
    const uint64_t expected = (static_cast<uint64_t>(info.st_mtim.tv_sec) + 11644473600ULL) * 10000000ULL
                              + static_cast<uint64_t>(info.st_mtim.tv_nsec) / 100;
    EXPECT_EQ(fs::FileTime(input), expected);
    EXPECT_EQ(fs::CloseFile(input), 0);
}

// Opening for writing must put a new file in place of the old one. Truncating in place would
// change the bytes under a live mapping, and touching pages past the new end would raise a bus
// error.
TEST(FileHandle, WriteOpenLeavesAMappingOfTheOldFileIntact)
{
    TempFolder folder;
    const std::string path = folder.Write("mapped.txt", std::string(8192, 'o'));
    chmod(path.c_str(), 0600);
    int error = 0;
    const int input = fs::OpenFile(path.c_str(), fs::Access::Read, error);
    const auto* view = static_cast<const char*>(fs::MapFile(input, 8192));
    ASSERT_NE(view, nullptr);

    const int output = fs::OpenFile(path.c_str(), fs::Access::Write, error);
    ASSERT_NE(output, fs::kInvalidFile);
    EXPECT_EQ(fs::WriteFile(output, "new", 3, error), 3);
    EXPECT_EQ(fs::CloseFile(output), 0);
    // The first and last byte of the view still come from the old file, while the path already
    // leads to the new content.
    EXPECT_EQ(view[0], 'o');
    EXPECT_EQ(view[8191], 'o');
    EXPECT_EQ(test::ReadWholeFile(path), "new");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The replacement takes over the permission bits of the file it replaces.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    fs::UnmapFile(view, 8192);
    fs::CloseFile(input);

    chmod(path.c_str(), 0400);
    // Replacing a directory entry needs write access to the folder alone, so this checks that the
    // file's own read-only mode still counts. Root is not held back by mode bits, and the check is
    // skipped for it.
    if (geteuid() != 0) {
        EXPECT_EQ(fs::OpenFile(path.c_str(), fs::Access::Write, error), fs::kInvalidFile);
        EXPECT_EQ(test::ReadWholeFile(path), "new");
    }
}

TEST(FileSystem, ListsWithCaseBlindMasks)
{
    TempFolder folder;
    folder.Write("List/B.TXT", "");
    folder.Write("List/a.txt", "");
    folder.Write("List/noext", "");
    folder.Write("List/Sub/c.txt", "");
    std::vector<fs::DirectoryEntry> entries;
    // Four entries means that the dot entries are left out. Names sort by byte value, capitals
    // first: B.TXT, Sub, a.txt, noext.
    ASSERT_EQ(fs::ListFolder((folder / "list").c_str(), "*.*", entries), 0);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "B.TXT");
    EXPECT_EQ(entries[3].name, "noext");
    EXPECT_EQ(entries[1].name, "Sub");
    EXPECT_EQ(entries[1].kind, fs::EntryKind::Folder);
    // The same vector is passed again; a size of 2 shows that the old entries are replaced, not
    // added to.
    ASSERT_EQ(fs::ListFolder((folder / "list").c_str(), "*.txt", entries), 0);
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_EQ(fs::ListFolder((folder / "none").c_str(), "*.*", entries), 2);
}

TEST(FileSystem, AMaskEndingInDotStarTakesNamesWithoutADot)
{
    TempFolder folder;
    // Each name becomes a folder, since the file x is written inside it; the masks therefore apply
    // to folders as well.
    for (const char* name : {"quick_00000003", "QUICK_00000001", "quick_1.bak", "check_00000000", "auto", "notes.txt"})
        folder.Write(std::string("saves/") + name + "/x", "");
    const struct {
        const char* mask;
        std::vector<std::string> names;
    } cases[] = {
        {"quick_*.*", {"QUICK_00000001", "quick_00000003", "quick_1.bak"}},
        {"*.*", {"QUICK_00000001", "auto", "check_00000000", "notes.txt", "quick_00000003", "quick_1.bak"}},
        {"check_*.*", {"check_00000000"}},
        {"*.txt", {"notes.txt"}},
        {"a*.*", {"auto"}},
    };
    for (const auto& c : cases) {
        std::vector<fs::DirectoryEntry> entries;
        ASSERT_EQ(fs::ListFolder((folder / "saves").c_str(), c.mask, entries), 0) << c.mask;
        std::vector<std::string> names;
        for (const fs::DirectoryEntry& entry : entries)
            names.push_back(entry.name);
        EXPECT_EQ(names, c.names) << c.mask;
    }
}

TEST(FileSystem, TheLocalFileTimeIsTheFileTimeShiftedByTheLocalOffset)
{
    TempFolder folder;
    const std::string path = folder.Write("Info.xml", "x");
    int error = 0;
    const int file = fs::OpenFile(path.c_str(), fs::Access::Read, error);
    ASSERT_NE(file, fs::kInvalidFile);
    const uint64_t universal = fs::FileTime(file);
    fs::CloseFile(file);
    // Turns the file time back into POSIX seconds, so that the offset is the one in force on the
    // file's date, with summer time if it applied then.
    const time_t seconds = time_t(universal / 10'000'000 - 11'644'473'600ULL);
    struct tm local {};
    ASSERT_NE(localtime_r(&seconds, &local), nullptr);
    // The unsigned difference wraps for zones west of Greenwich, and the cast makes it negative
    // again. One hour east is 3600 * 10,000,000 = 36,000,000,000 steps.
    EXPECT_EQ(int64_t(fs::LocalFileTime((folder / "info.XML").c_str()) - universal), int64_t(local.tm_gmtoff) * 10'000'000);
    EXPECT_EQ(fs::LocalFileTime((folder / "missing.xml").c_str()), 0u);
}

TEST(FileSystem, FolderOperationsReportWindowsCodes)
{
    TempFolder folder;
    EXPECT_EQ(fs::MakeFolder((folder / "New").c_str()), 0);
    // 183 is "already exists": new and New are the same folder here.
    EXPECT_EQ(fs::MakeFolder((folder / "new").c_str()), 183);
    folder.Write("New/file.txt", "payload");
    // 145 is "folder not empty"; the file must survive for the copy that follows.
    EXPECT_EQ(fs::RemoveFolder((folder / "new").c_str()), 145);
    EXPECT_EQ(fs::CopyFile((folder / "new/FILE.txt").c_str(), (folder / "Copy.txt").c_str()), 0);
    EXPECT_EQ(test::ReadWholeFile(folder / "Copy.txt"), "payload");
    EXPECT_EQ(fs::DeleteFile((folder / "missing").c_str()), 2);
}

TEST(FileSystem, LinksAreReportedAndRemovedNotFollowed)
{
    TempFolder folder;
    folder.Write("Target/keep.txt", "kept");
    std::filesystem::create_directory_symlink(folder / "Target", folder / "Link");
    // The kind describes the link itself, while IsFolder looks through to its target. Deleting
    // must take the link and leave the target's files alone.
    EXPECT_EQ(fs::GetEntryKind((folder / "link").c_str()), fs::EntryKind::Link);
    EXPECT_TRUE(fs::IsFolder((folder / "link").c_str()));
    EXPECT_EQ(fs::DeleteFile((folder / "link").c_str()), 0);
    EXPECT_EQ(test::ReadWholeFile(folder / "Target/keep.txt"), "kept");
}

TEST(FileSystem, ClearReadOnlyGivesTheOwnerWriteAccess)
{
    TempFolder folder;
    const std::string path = folder.Write("locked.txt", "x");
    // Mode 0444 denies writing to everybody; afterwards the owner's write bit must be set,
    // whatever the other bits are.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(fs::ClearReadOnly(path.c_str()), 0);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IWUSR);
}
