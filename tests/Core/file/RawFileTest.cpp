/*
 * RawFile is tested directly on the disk, without a server, in its mapped and unmapped forms. The
 * last constructor argument asks for mapping; both forms must give the same results except where
 * clones share a position. RawFile::Open returns 0 for success and 1 for failure, the reverse of
 * what the server's files return. Failures are told by a return value together with GetError.
 */
#include "Core/file/RawFile.h"
#include "Core/stringtkx.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace tkx;
using test::TempFolder;

TEST(RawFile, MissingFileFailsToOpenWithFileNotFound)
{
    TempFolder folder;
    RawFile file;
    EXPECT_EQ(file.Open((folder / "missing.txt").c_str(), FILE_READ), 1);
    EXPECT_EQ(file.GetError(), 2);
    EXPECT_FALSE(file.IsOpen());
    // A file that was never opened counts as at its end, so a loop that reads until IsEof stops at
    // once.
    EXPECT_TRUE(file.IsEof());
}

TEST(RawFile, WritingTruncatesAndGrowsTheSize)
{
    TempFolder folder;
    const std::string path = folder.Write("out.txt", "old content that is long");
    RawFile file(path.c_str(), FILE_WRITE, true);
    ASSERT_TRUE(file.IsOpen());
    // Opening for writing has already cut the old content away.
    EXPECT_EQ(file.GetSize(), 0u);
    // The text is "-5 7 1.250": 2 + 1 + 1 + 1 + 5 = 10 bytes. Floats get three decimals, and a
    // null text adds nothing.
    file.WriteInt(-5).WriteText(" ").WriteUInt(7).WriteText(" ").WriteFloat(1.25f).WriteText(nullptr);
    EXPECT_EQ(file.GetSize(), 10u);
    EXPECT_EQ(file.Write("\n", 1), 1u);
    EXPECT_EQ(file.GetSize(), 11u);
    EXPECT_EQ(file.Open(path.c_str(), FILE_READ), 1);  // already open: nothing changes
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(test::ReadWholeFile(path), "-5 7 1.250\n");
}

// Raw byte calls in the wrong mode give error 6, the text calls error 12. Reading a number leaves
// the variable as it was.
TEST(RawFile, OperationsOfTheOtherModeFail)
{
    TempFolder folder;
    const std::string path = folder.Write("in.txt", "12 34");
    RawFile reader(path.c_str(), FILE_READ, false);
    EXPECT_EQ(reader.Write("x", 1), 0u);
    EXPECT_EQ(reader.GetError(), 6);
    reader.WriteInt(3);
    EXPECT_EQ(reader.GetError(), 12);

    RawFile writer((folder / "new.txt").c_str(), FILE_WRITE, false);
    char byte = 0;
    EXPECT_EQ(writer.Read(&byte, 1), 0u);
    EXPECT_EQ(writer.GetError(), 6);
    int32_t value = 77;
    writer.ReadInt(value);
    EXPECT_EQ(writer.GetError(), 12);
    EXPECT_EQ(value, 77);
    CStr line("kept");
    EXPECT_EQ(writer.ReadLine(line), 0);
    // ReadLine empties the line even when it fails, where an empty LockedFile leaves it untouched.
    EXPECT_STREQ(line.c_str(), "");
    EXPECT_TRUE(writer.IsWrongMode(FILE_READ));
    EXPECT_FALSE(writer.IsWrongMode(FILE_WRITE));
}

TEST(RawFile, EmptyFileIsReadUnmappedAndAtItsEnd)
{
    TempFolder folder;
    // Mapping is asked for but not used on an empty file, so callers must check IsMapped and not
    // rely on the argument.
    RawFile file(folder.Write("empty.txt", "").c_str(), FILE_READ, true);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_FALSE(file.IsMapped());
    EXPECT_TRUE(file.IsEof());
    RawFile full(folder.Write("full.txt", "x").c_str(), FILE_READ, true);
    EXPECT_TRUE(full.IsMapped());
}

TEST(RawFile, SetPositionPastTheEndStopsAtTheEnd)
{
    TempFolder folder;
    const std::string path = folder.Write("four.bin", "abcd");
    for (const bool mapped : {true, false}) {
        RawFile file(path.c_str(), FILE_READ, mapped);
        EXPECT_EQ(file.SetPosition(2), 2u);
        EXPECT_EQ(file.GetError(), 0);
        // The return value is the position reached: 9 in a file of 4 bytes gives 4 and error 38,
        // while 2 gives 2 and no error.
        EXPECT_EQ(file.SetPosition(9), 4u);
        EXPECT_EQ(file.GetError(), 38);
        EXPECT_TRUE(file.IsEof());
    }
    RawFile closed;
    EXPECT_EQ(closed.SetPosition(1), 0u);
    EXPECT_EQ(closed.GetError(), 6);
}

// A mapped clone starts at the original's position and then moves alone. An unmapped clone shares
// the position, so reading from either moves both.
TEST(RawFile, ClonesShareTheOpenFile)
{
    TempFolder folder;
    const std::string path = folder.Write("clone.txt", "one two three");
    RawFile mapped(path.c_str(), FILE_READ, true);
    // Offset 4 is the start of "two", which the copy reads first.
    mapped.Seek(4, SEEK_FROM_START);
    std::unique_ptr<IFile> mappedCopy(mapped.CreateSameKind());
    CStr token;
    mappedCopy->ReadToken(token);
    EXPECT_STREQ(token.c_str(), "two");
    EXPECT_EQ(mapped.Tell(), 4);  // the copy has a cursor of its own

    RawFile unmapped(path.c_str(), FILE_READ, false);
    std::unique_ptr<IFile> unmappedCopy(unmapped.Clone());
    unmappedCopy->ReadToken(token);
    EXPECT_STREQ(token.c_str(), "one");
    EXPECT_EQ(unmapped.Tell(), 3);  // one file position for both

    RawFile closed;
    std::unique_ptr<IFile> closedCopy(closed.Clone());
    // Cloning a closed file gives a closed file object, not null.
    EXPECT_FALSE(closedCopy->IsOpen());
}

TEST(RawFile, ReopensAfterClose)
{
    TempFolder folder;
    const std::string path = folder.Write("again.txt", "x");
    RawFile file(path.c_str(), FILE_READ, false);
    EXPECT_NE(file.GetTime(), 0u);
    EXPECT_EQ(file.Close(), 0);
    // The time is held only while the file is open; after Close it reads as 0.
    EXPECT_EQ(file.GetTime(), 0u);
    EXPECT_EQ(file.Open(path.c_str(), FILE_READ), 0);
    EXPECT_TRUE(file.IsOpen());
}

// Text reads on an unmapped file run ahead of the descriptor in a read buffer; every other
// operation must see the position they left, as on the mapped file. The text crosses the buffer
// size, and a clone shares the position while the original is ahead.
TEST(RawFile, UnmappedTextReadsMixWithOtherOperationsAsMapped)
{
    TempFolder folder;
    std::string text;
    // Words 0 to 899 with one separator each make 60 + 630 + 6400 = 7090 bytes. A line ends after
    // every seventh word, starting with word0.
    for (int i = 0; i < 900; ++i)
        text += "word" + std::to_string(i) + (i % 7 ? " " : "\n");
    const std::string path = folder.Write("mixed.txt", text);

    // Runs a fixed mix of calls and records what each one saw, so comparing the two strings finds
    // the first call where the forms differ. Each round starts with a text read, which leaves the
    // buffer ahead for the call that follows.
    auto trace = [&](bool mapped) {
        RawFile file(path.c_str(), FILE_READ, mapped);
        std::string seen;
        CStr token;
        char bytes[6] = {};
        for (int round = 0; round < 300; ++round) {
            file.ReadToken(token);
            seen += std::string(token.c_str()) + "@" + std::to_string(file.Tell()) + " ";
            switch (round % 5) {
            case 0: file.Read(bytes, 5); seen += std::string(bytes, 5); break;
            case 1: file.ReadLine(token); seen += token.c_str(); break;
            // Steps back into the word just read, so the next token begins in the middle of it.
            case 2: file.Seek(-3, SEEK_FROM_CURRENT); break;
            case 3: seen += std::to_string(file.Peek(bytes, 4)) + std::string(bytes, 4); break;
            case 4: seen += std::to_string(file.IsEof()); break;
            }
        }
        // Offset 4090 is the first byte of word525: words 0 to 99 take 690 bytes, and 425 words of
        // 8 bytes follow.
        file.SetPosition(4090);
        file.ReadToken(token);
        return seen + token.c_str();
    };
    EXPECT_EQ(trace(false), trace(true));

    RawFile unmapped(path.c_str(), FILE_READ, false);
    CStr token;
    unmapped.ReadToken(token);
    // Cloned while the original has read ahead: the copy must go on at word1, and not where the
    // buffer ended.
    std::unique_ptr<IFile> copy(unmapped.Clone());
    copy->ReadToken(token);
    EXPECT_STREQ(token.c_str(), "word1");
    char bytes[6] = {};
    EXPECT_EQ(unmapped.Read(bytes, 6), 6u);
    EXPECT_EQ(std::string(bytes, 6), " word2");
    // Destroying the copy must not close the file that the original still reads.
    copy.reset();
    unmapped.ReadToken(token);
    EXPECT_STREQ(token.c_str(), "word3");
}
