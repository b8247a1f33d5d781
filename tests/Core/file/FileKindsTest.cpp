// The reading rules that every kind of file shares, run against each kind: a mapped disk file,
// an unmapped one, a stored entry of a mapped archive and a compressed entry of a read archive.
#include "Core/file/ArchiveFile.h"
#include "Core/file/MemoryFile.h"
#include "Core/file/RawFile.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "tools/gdppack/ArchiveWriter.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

using namespace tkx;
using testing_support::TempFolder;

namespace {
enum class Kind { MappedFile, UnmappedFile, StoredEntry, CompressedEntry };

// Make builds a file of the kind under test, so each test body is written once and its
// expectations hold for the four kinds unless it asks which one is running.
class FileKinds : public testing::TestWithParam<Kind> {
protected:
    // A file of the parameter's kind holding the bytes.
    std::unique_ptr<IFile> Make(const std::string& bytes)
    {
        // The counter gives each file a new name, so a test can make several without overwriting
        // one that is still open.
        const std::string path = m_folder.Write("file" + std::to_string(m_count++) + ".txt", bytes);
        switch (GetParam()) {
        case Kind::MappedFile:
            return std::make_unique<RawFile>(path.c_str(), FILE_READ, true);
        case Kind::UnmappedFile:
            return std::make_unique<RawFile>(path.c_str(), FILE_READ, false);
        default:
            break;
        }
        const bool compressed = GetParam() == Kind::CompressedEntry;
        gdppack::ArchiveEntry entry {"data/entry.txt", {bytes.begin(), bytes.end()}, compressed};
        const std::string archivePath = m_folder.Write("pack" + std::to_string(m_count++) + ".gdp",
                                                       gdppack::BuildArchive({entry}));
        // Stored entries go with a mapped archive and compressed ones with an unmapped archive.
        // This reference ends with the function; the returned entry keeps the archive alive.
        ref_ptr<ArchiveFile> archive(new ArchiveFile(!compressed));
        EXPECT_EQ(archive->Open(archivePath.c_str()), 0);
        return std::make_unique<MemoryFile>("Data\\Entry.txt", *archive);
    }

    bool IsEntry() const { return GetParam() == Kind::StoredEntry || GetParam() == Kind::CompressedEntry; }

    TempFolder m_folder;
    int m_count = 0;
};

std::string Token(IFile& file)
{
    CStr token;
    file.ReadToken(token);
    return token.c_str();
}
}  // namespace

TEST_P(FileKinds, ReadsNumbersThenAnEmptyTokenAtTheEnd)
{
    auto file = Make("  12\t-7\r\n3.5");
    ASSERT_TRUE(file->IsOpen());
    int32_t first = 0, second = 0;
    float third = 0;
    file->ReadInt(first).ReadInt(second).ReadFloat(third);
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, -7);
    EXPECT_FLOAT_EQ(third, 3.5f);
    EXPECT_EQ(Token(*file), "");
    EXPECT_TRUE(file->IsEof());
    // The 99 shows that a read at the end stores 0 instead of leaving the variable alone.
    uint32_t missing = 99;
    file->ReadUInt(missing);
    EXPECT_EQ(missing, 0u);
}

TEST_P(FileKinds, ReadLineSkipsEmptyLines)
{
    auto file = Make("a\r\n\r\n\r\nb");
    CStr line;
    EXPECT_EQ(file->ReadLine(line), 1);
    EXPECT_STREQ(line.c_str(), "a");
    EXPECT_EQ(file->ReadLine(line), 1);
    EXPECT_STREQ(line.c_str(), "b");
    // At the end, ReadLine still returns 1 and gives an empty line, so a loop cannot stop on its
    // result.
    EXPECT_EQ(file->ReadLine(line), 1);
    EXPECT_STREQ(line.c_str(), "");
}

TEST_P(FileKinds, TokensAndLinesHaveNoLengthLimitAndKeepHighBytes)
{
    const std::string longToken(1500, 'x');
    // The literal is split after \xC0 because c and d are hex digits and would otherwise join the
    // escape.
    auto file = Make(longToken + " ab\xC0" "cd ef\n" + std::string(1300, 'y') + "\nlast");
    EXPECT_EQ(Token(*file), longToken);
    EXPECT_EQ(Token(*file), "ab\xC0" "cd");
    CStr line;
    file->ReadLine(line);
    // ReadToken stops before the separator, so the rest of the line begins with the space.
    EXPECT_STREQ(line.c_str(), " ef");
    file->ReadLine(line);
    EXPECT_EQ(std::string(line.c_str()), std::string(1300, 'y'));
    EXPECT_EQ(Token(*file), "last");
}

TEST_P(FileKinds, ReadPeekAndItems)
{
    auto file = Make("abcdefgh");
    EXPECT_EQ(file->GetSize(), 8u);
    char bytes[9] = {};
    EXPECT_EQ(file->Peek(bytes, 3), 3u);
    EXPECT_EQ(file->Tell(), 0);
    // The arguments are item size, then count: three items of 2 bytes use 6 of the 8. The result
    // counts items, not bytes.
    EXPECT_EQ(file->ReadItems(bytes, 2, 3), 3u);
    EXPECT_EQ(std::string(bytes, 6), "abcdef");
    EXPECT_EQ(file->ReadItems(bytes, 0, 5), 0u);
    EXPECT_EQ(file->ReadItems(bytes, 4, 2), 0u);  // two bytes are left: no whole item
    EXPECT_TRUE(file->IsEof());
}

TEST_P(FileKinds, SeeksClampToTheData)
{
    struct Case {
        int start;
        int32_t offset;
        int origin;
        int64_t position;
        bool endError;  // on mapped data; disk files never flag the end
    };
    const Case cases[] = {
        {0, 10, SEEK_FROM_START, 4, true},
        {0, 2, SEEK_FROM_START, 2, false},
        {2, -10, SEEK_FROM_CURRENT, 0, false},
        {1, 3, SEEK_FROM_CURRENT, 4, true},
        {1, 2, SEEK_FROM_CURRENT, 3, false},
        {0, -1, SEEK_FROM_END, 3, false},
        {0, -9, SEEK_FROM_END, 0, false},
    };
    // This is also true for compressed entries, whose unpacked bytes lie in memory although their
    // archive is not mapped.
    const bool mapped = GetParam() != Kind::UnmappedFile;
    for (const Case& c : cases) {
        auto file = Make("wxyz");
        // The starting seek must not raise an error of its own, or the check after the second seek
        // would prove nothing.
        ASSERT_EQ(file->Seek(c.start, SEEK_FROM_START), 0);
        ASSERT_EQ(file->GetError(), 0);
        // Seek returns 0 even when it clamps. From 2, an offset of -10 stops at 0, and from the
        // start, 10 stops at 4, the size; overshooting shows only in GetError, and only on mapped
        // data.
        EXPECT_EQ(file->Seek(c.offset, c.origin), 0);
        EXPECT_EQ(file->Tell(), c.position) << c.start << " " << c.offset << " " << c.origin;
        EXPECT_EQ(file->GetError(), mapped && c.endError ? 38 : 0) << c.start << " " << c.offset << " " << c.origin;
    }
    auto file = Make("wxyz");
    // An unknown origin is the one case here in which Seek fails.
    EXPECT_EQ(file->Seek(0, 7), -1);
    // Exactly the size from the start: plain for disk files, flagged for archive entries.
    EXPECT_EQ(file->Seek(4, SEEK_FROM_START), 0);
    EXPECT_EQ(file->Tell(), 4);
    EXPECT_EQ(file->GetError(), IsEntry() ? 38 : 0);
}

// The five tests run once for each kind, 20 runs in total. A new kind needs a branch in Make as
// well as a value here.
INSTANTIATE_TEST_SUITE_P(AllKinds, FileKinds,
                         testing::Values(Kind::MappedFile, Kind::UnmappedFile, Kind::StoredEntry,
                                         Kind::CompressedEntry));
