/*
 * Checks that archives open, find and unpack their entries, and that damaged ones fail in a
 * defined way. BuildArchive makes the bytes, a test may patch them, TempFolder writes them to
 * disk, ArchiveFile opens the result and MemoryFile reads one entry by name. Open reports on the
 * archive as a whole, so a bad entry often shows only when its MemoryFile is constructed. Words in
 * the header and records are stored scrambled, and patches must use the Scramble function that
 * belongs to the field.
 */
#include "Core/file/ArchiveFile.h"
#include "Core/file/ArchiveFormat.h"
#include "Core/file/FileServer.h"
#include "Core/file/MemoryFile.h"
#include "Core/ref_ptr.h"
#include "tools/gdppack/ArchiveWriter.h"

#include "support/BreakRecorder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <random>

using namespace tkx;
using namespace tkx::archive;
using gdppack::ArchiveEntry;
using test::TempFolder;

namespace {
std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The string is cut to the count that Read returns, so a short read shows up as a shorter text
// instead of trailing zeros.
std::string ReadAll(IFile& file)
{
    std::string text(file.GetSize(), '\0');
    text.resize(file.Read(text.data(), file.GetSize()));
    return text;
}

// The repeated sentence makes the 79 bytes compressible.
const std::string kText = "The road north is closed by sandstorms. The road north is closed by sandstorms.";
}  // namespace

TEST(ArchiveFile, RefusesFilesThatAreNoArchive)
{
    TempFolder folder;
    std::vector<uint8_t> archive = gdppack::BuildArchive({{"a.txt", Bytes("a"), false}});
    // One changed byte in the signature is enough for result 13; the rest of the archive is
    // intact.
    archive[2] = 0x03;
    ref_ptr<ArchiveFile> reader(new ArchiveFile(true));
    EXPECT_EQ(reader->Open(folder.Write("pk3.gdp", archive).c_str()), 13);
    // The explicit length makes a file of three bytes, too short to hold the header.
    EXPECT_EQ(reader->Open(folder.Write("short.gdp", std::string("PK\x04", 3)).c_str()), 13);
    EXPECT_EQ(reader->Open((folder / "missing.gdp").c_str()), 2);
}

TEST(ArchiveFile, HeaderWithoutItsDirectoryOpensEmpty)
{
    TempFolder folder;
    std::vector<uint8_t> archive = gdppack::BuildArchive({{"a.txt", Bytes("a"), false}});
    // The header still announces one entry, but its directory is gone. Open accepts this and
    // leaves the archive without entries.
    archive.resize(kHeaderSize);
    ref_ptr<ArchiveFile> reader(new ArchiveFile(false));
    EXPECT_EQ(reader->Open(folder.Write("empty.gdp", archive).c_str()), 0);
    EXPECT_FALSE(reader->Contains("a.txt"));
}

TEST(ArchiveFile, NamesAreFoundInLookupFormOnly)
{
    TempFolder folder;
    ref_ptr<ArchiveFile> reader(new ArchiveFile(true));
    ASSERT_EQ(reader->Open(folder.Write("names.gdp", gdppack::BuildArchive({
        {"data/models/a.gam", Bytes("model"), false},
        {"Data/Capital.txt", Bytes("never"), false},
        {"dup.txt", Bytes("first"), false},
        {"dup.txt", Bytes("second"), false},
    })).c_str()), 0);
    EXPECT_TRUE(reader->Contains("Data\\Models\\A.GAM"));
    // Lookup folds the case of the name asked for but not of the name stored. An entry packed with
    // capitals is therefore out of reach under either spelling, and a packer has to write names in
    // lookup form.
    EXPECT_FALSE(reader->Contains("Data/Capital.txt"));
    EXPECT_FALSE(reader->Contains("data/capital.txt"));
    // With two entries of the same name, the later one wins.
    MemoryFile duplicate("dup.txt", *reader);
    EXPECT_EQ(ReadAll(duplicate), "second");
}

TEST(ArchiveFile, CompressedEntryInflatesToItsUnpackedSize)
{
    TempFolder folder;
    ref_ptr<ArchiveFile> reader(new ArchiveFile(false));
    ASSERT_EQ(reader->Open(folder.Write("packed.gdp", gdppack::BuildArchive({{"t.txt", Bytes(kText), true}})).c_str()), 0);
    MemoryFile entry("t.txt", *reader);
    ASSERT_TRUE(entry.IsOpen());
    // GetSize gives the unpacked size, which ReadAll relies on to size its string.
    EXPECT_EQ(entry.GetSize(), kText.size());
    EXPECT_EQ(ReadAll(entry), kText);
}

TEST(ArchiveFile, StoredEntriesOfAMappedArchiveTakeNoBuffer)
{
    TempFolder folder;
    const std::string path = folder.Write("stored.gdp", gdppack::BuildArchive({{"t.txt", Bytes(kText), false}}));
    for (const bool mapped : {true, false}) {
        ref_ptr<ArchiveFile> reader(new ArchiveFile(mapped));
        ASSERT_EQ(reader->Open(path.c_str()), 0);
        EXPECT_EQ(reader->IsMapped(), mapped);
        {
            // The inner block ends the entry's life before the buffer count is read again. A
            // stored entry of a mapped archive needs no buffer, whereas an unmapped archive holds
            // one for as long as the entry exists.
            MemoryFile entry("t.txt", *reader);
            EXPECT_EQ(ReadAll(entry), kText);
            EXPECT_EQ(reader->GetBufferCount(), mapped ? 0u : 1u);
        }
        EXPECT_EQ(reader->GetBufferCount(), 0u);
    }
}

TEST(ArchiveFile, EmptyEntriesOpenEmptyWhereverTheySit)
{
    TempFolder folder;
    std::vector<uint8_t> bytes = gdppack::BuildArchive({{"t.txt", Bytes(kText), true}, {"empty.txt", {}, false}});
    // The first record takes kEntrySize plus 6 bytes for t.txt: its five characters and one more.
    // Another name length there would move this offset.
    const size_t second = kHeaderSize + kEntrySize + 6;  // record of empty.txt, data offset at the end
    // Both flag values are tried because an empty entry marked compressed has no stream to
    // inflate, yet must open with size 0 like a stored one.
    for (const uint8_t compressed : {0, 1}) {
        bytes[second + kEntryCompressed] = compressed;
        const std::string path = folder.Write("empty.gdp", bytes);
        for (const bool mapped : {true, false}) {
            ref_ptr<ArchiveFile> reader(new ArchiveFile(mapped));
            ASSERT_EQ(reader->Open(path.c_str()), 0);
            MemoryFile entry("empty.txt", *reader);
            EXPECT_TRUE(entry.IsOpen()) << compressed << mapped;
            EXPECT_EQ(entry.GetSize(), 0u);
            char byte = 0;
            EXPECT_EQ(entry.Read(&byte, 1), 0u);
        }
    }
}

TEST(ArchiveFile, UnpackedSizeBeyondTheLargestBlockIsRefusedBeforeAllocating)
{
    TempFolder folder;
    // Noise does not compress, so the stored stream is large enough for any declared size up to
    // deflate's expansion limit to pass as plausible.
    std::vector<uint8_t> noise(2200000);
    // The fixed seed gives the same noise on each run.
    std::mt19937 random(7);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    std::vector<uint8_t> bytes = gdppack::BuildArchive({{"big.bin", noise, true}});
    // The flag is set by hand, so the entry counts as compressed whatever the packer chose for
    // data that does not shrink.
    bytes[kHeaderSize + kEntryCompressed] = 1;
    // 0x80000000 is 2147483648, one more than a signed 32-bit size can hold. Deflate expands at
    // most about 1032 times, and 2200000 * 1032 is roughly 2.27 billion, so the ratio alone does
    // not rule this size out.
    StoreWord(bytes.data(), kHeaderSize + kEntryUnpackedSize, ScrambleU(0x80000000u));
    const std::string path = folder.Write("big.gdp", bytes);
    test::BreakRecorder breaks;
    test::LogCapture log;
    ref_ptr<ArchiveFile> reader(new ArchiveFile(false));
    // The archive itself opens; the refusal comes when the entry is opened.
    ASSERT_EQ(reader->Open(path.c_str()), 0);
    MemoryFile entry("big.bin", *reader);
    EXPECT_FALSE(entry.IsOpen());
    // The oversized entry must end in a closed file and one log line, without a recorded break.
    EXPECT_TRUE(breaks.reasons().empty());
    EXPECT_EQ(log.texts(), std::vector<std::string> {
                               "ArchiveFile: entry \"big.bin\" declares 2147483648 unpacked bytes, more than one block can hold"});
}

TEST(ArchiveFile, EntryFilesCloseAndCopyClosed)
{
    TempFolder folder;
    ref_ptr<ArchiveFile> reader(new ArchiveFile(true));
    ASSERT_EQ(reader->Open(folder.Write("c.gdp", gdppack::BuildArchive({{"t.txt", Bytes("abc"), false}})).c_str()), 0);
    MemoryFile entry("t.txt", *reader);
    // The caller owns the new object, which shares the kind of the entry but not its open state.
    std::unique_ptr<IFile> copy(entry.CreateSameKind());
    EXPECT_FALSE(copy->IsOpen());
    // Write and Flush are tried while the entry is still open, so their results come from entries
    // being read-only in practice, not from a closed file.
    EXPECT_EQ(entry.Write("x", 1), 0u);
    EXPECT_EQ(entry.Flush(), 1);
    EXPECT_EQ(entry.Close(), 1);
    char byte = 0;
    EXPECT_EQ(entry.Read(&byte, 1), 0u);
    EXPECT_FALSE(entry.IsOpen());
    // A name that is not in the archive gives a closed file of size 0, so callers have to ask
    // IsOpen after construction.
    MemoryFile missing("none.txt", *reader);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.GetSize(), 0u);
}

TEST(ArchiveFile, EntryKeepsItsArchiveAlive)
{
    TempFolder folder;
    const std::string path = folder.Write("alive.gdp", gdppack::BuildArchive({{"t.txt", Bytes(kText), true}}));
    ref_ptr<ArchiveFile> archive(new ArchiveFile(true));
    ASSERT_EQ(archive->Open(path.c_str()), 0);
    MemoryFile entry("t.txt", *archive);
    // This drops the test's own reference. The entry must hold another, or the read below would
    // use an archive that is already destroyed.
    archive.reset();
    EXPECT_EQ(ReadAll(entry), kText);
}

// Damaged archives open or fail cleanly and never read outside the file (run under ASan).
// An archive cut short or of garbage opens (or is refused) with a line that says so.
TEST(ArchiveFile, CutOrGarbageArchivesAreReported)
{
    TempFolder folder;
    std::vector<ArchiveEntry> entries;
    // Four stored entries of 1000 bytes make the data outweigh the directory, which the half case
    // depends on. With H bytes of header and directory, half the file is H/2 + 2000 bytes: the
    // first entry ends at H + 1000 and fits, the second ends at H + 2000 and does not, so three
    // are reported.
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        entries.push_back({name, std::vector<uint8_t>(1000, static_cast<uint8_t>(name[0])), false});
    const std::vector<uint8_t> sound = gdppack::BuildArchive(entries);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::string line;  // after the path
    };
    const Case cases[] = {
        {"half", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }, "3 entries of %s lie past the end of the file"},
        {"directory", [](std::vector<uint8_t>& b) { b.resize(kHeaderSize + 30); },
         "the directory of %s runs past the end of the file: it opens with no entries"},
        {"count", [](std::vector<uint8_t>& b) { StoreWord(b.data(), kHeaderEntryCount, ScrambleH(9)); },
         "the directory of %s holds 4 of the 9 entries it announces"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = sound;
        c.damage(bytes);
        const std::string path = folder.Write(std::string(c.name) + ".gdp", bytes);
        test::LogCapture log;
        ref_ptr<ArchiveFile> reader(new ArchiveFile(false));
        EXPECT_EQ(reader->Open(path.c_str()), 0) << c.name;
        std::string line = "ArchiveFile: " + c.line;
        // The path is known only after the file is written, so it replaces the placeholder here.
        line.replace(line.find("%s"), 2, path);
        // Comparing the whole list also fails on a second line, so each kind of damage must be
        // reported exactly once.
        EXPECT_EQ(log.texts(), std::vector<std::string> {line}) << c.name;
    }
    ref_ptr<ArchiveFile> reader(new ArchiveFile(false));
    test::LogCapture quiet;
    EXPECT_EQ(reader->Open(folder.Write("sound.gdp", sound).c_str()), 0);
    // The undamaged archive must log nothing, which shows that the lines above come from the
    // damage.
    EXPECT_TRUE(quiet.texts().empty());

    std::vector<uint8_t> garbage(4000);
    std::mt19937 random(7);
    for (uint8_t& byte : garbage)
        byte = static_cast<uint8_t>(random());
    const std::string path = folder.Write("garbage.gdp", garbage);
    std::unique_ptr<FileServer> files(CreateFileServer());
    test::LogCapture log;
    // The file server turns the failed open into -1 and logs its own line, leaving the archive
    // out.
    EXPECT_EQ(files->AddArchive(path.c_str()), -1);
    EXPECT_EQ(log.texts(), std::vector<std::string> {"FileServer: " + path + " is no archive: it is left out"});
}

TEST(ArchiveFile, DamagedArchivesAreHandledCleanly)
{
    TempFolder folder;
    const std::vector<ArchiveEntry> entries = {{"a.txt", Bytes(kText), true}, {"b.txt", Bytes("bravo"), false}};
    const std::vector<uint8_t> sound = gdppack::BuildArchive(entries);
    const size_t second = kHeaderSize + kEntrySize + 6;  // record of b.txt
    // Found means that the directory lists the name, opens means that its data can be used. The
    // two differ when the directory is intact but the sizes, offset or stream of an entry are bad.
    struct Case {
        const char* name;
        void (*damage)(std::vector<uint8_t>& bytes, size_t second);
        bool aFound, aOpens, bFound, bOpens;
    };
    // Damage to the directory decides what is found. A huge count still finds both entries because
    // the walk also ends with the directory, while a zero length in the first record keeps a.txt
    // but hides b.txt behind it. Damage to one entry leaves its neighbour readable.
    const Case cases[] = {
        {"truncated directory", [](std::vector<uint8_t>& b, size_t) { b.resize(kHeaderSize + 30); },
         false, false, false, false},
        {"directory size past the end",
         [](std::vector<uint8_t>& b, size_t) { StoreWord(b.data(), kHeaderDirectorySize, ScrambleH(1u << 30)); },
         false, false, false, false},
        {"huge entry count",
         [](std::vector<uint8_t>& b, size_t) { StoreWord(b.data(), kHeaderEntryCount, ScrambleH(0xFFFFFFF0u)); },
         true, true, true, true},
        {"record length 0",
         [](std::vector<uint8_t>& b, size_t) { StoreWord(b.data(), kHeaderSize, ScrambleLength(0)); },
         true, true, false, false},
        {"data offset past the end",
         [](std::vector<uint8_t>& b, size_t s) {
             StoreWord(b.data(), kHeaderSize + kEntryDataOffset, ScrambleO(0x7FFFFFFF));
             // An offset equal to the file size leaves no room for the five bytes of b.txt. An
             // empty entry at the same place would open.
             StoreWord(b.data(), s + kEntryDataOffset, ScrambleO(static_cast<uint32_t>(b.size())));
         },
         true, false, true, false},
        {"corrupt zlib stream",
         [](std::vector<uint8_t>& b, size_t) {
             // The data offset is read back from the record, so the patch hits the stream wherever
             // the packer put it.
             const uint32_t offset = UnscrambleO(LoadWord(b.data(), kHeaderSize + kEntryDataOffset));
             // Starting at 2 skips the two-byte zlib header, so the damage falls inside the
             // compressed data. XOR with a nonzero mask is sure to change each byte it touches.
             for (size_t i = 2; i < 12; ++i)
                 b[offset + i] ^= 0x5A;
         },
         true, false, true, true},
        {"absurd unpacked size",
         [](std::vector<uint8_t>& b, size_t) { StoreWord(b.data(), kHeaderSize + kEntryUnpackedSize, ScrambleU(0xFFFFFF00u)); },
         true, false, true, true},
        {"unpacked size one too large",
         [](std::vector<uint8_t>& b, size_t) {
             // The record declares 80 bytes while the stream yields 79; a mismatch of one is
             // enough to refuse the entry.
             StoreWord(b.data(), kHeaderSize + kEntryUnpackedSize, ScrambleU(static_cast<uint32_t>(kText.size() + 1)));
         },
         true, false, true, true},
        {"stored size past the end",
         [](std::vector<uint8_t>& b, size_t s) { StoreWord(b.data(), s + kEntryStoredSize, ScrambleS(0xFFFFFFFFu)); },
         true, true, true, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = sound;
        // Each case damages a fresh copy, so no damage carries over to the next.
        c.damage(bytes, second);
        const std::string path = folder.Write(std::string(c.name) + ".gdp", bytes);
        for (const bool mapped : {true, false}) {
            ref_ptr<ArchiveFile> reader(new ArchiveFile(mapped));
            // Open succeeds for each of these cases; the differences show in Contains and IsOpen.
            ASSERT_EQ(reader->Open(path.c_str()), 0) << c.name;
            EXPECT_EQ(reader->Contains("a.txt"), c.aFound) << c.name;
            EXPECT_EQ(reader->Contains("b.txt"), c.bFound) << c.name;
            MemoryFile a("a.txt", *reader);
            MemoryFile b("b.txt", *reader);
            EXPECT_EQ(a.IsOpen() != 0, c.aOpens) << c.name << (mapped ? " mapped" : " read");
            EXPECT_EQ(b.IsOpen() != 0, c.bOpens) << c.name << (mapped ? " mapped" : " read");
            if (a.IsOpen()) {
                EXPECT_EQ(ReadAll(a), kText) << c.name;
            }
            if (b.IsOpen()) {
                // Only the first five bytes are compared, because the case with the oversized
                // stored size still opens b.txt and its length is not checked here.
                EXPECT_EQ(ReadAll(b).substr(0, 5), "bravo") << c.name;
            }
        }
    }
}
