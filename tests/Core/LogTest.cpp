/*
 * Writes through the log into a temporary file and checks the text that arrives there. The LogTest
 * fixture opens its own log, and the helpers read the file back as lines and mask date and time.
 * Tests of tracing and LogLine point the kernel at the fixture's log and put the old one back
 * before checking the file, so a failed check can't leave the kernel with a destroyed log.
 */
#include "Core/Log.h"

#include "Core/Kernel.h"
#include "Core/LogTrace.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <source_location>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Replaces the date and time of a line's prefix by "DD/MM hh:mm:ss".
std::string MaskTime(const std::string& line)
{
    return std::regex_replace(line, std::regex(R"(\d\d/\d\d \d\d:\d\d:\d\d)"), "DD/MM hh:mm:ss");
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(log.Open(path.c_str(), true)); }
    // Reads the file while the log may still be open, so written lines must reach it without a
    // Close.
    std::vector<std::string> Written() { return Lines(test::ReadWholeFile(path)); }
    void WriteFrom(int line, const char* file, const char* text, int type)
    {
        log.m_nextLine = line;
        log.SetFile(file);
        log.Write(text, type);
    }

    // Members are built in this order and destroyed in reverse: path needs the folder, and log
    // goes before the folder that holds its file.
    test::TempFolder folder;
    std::string path = folder / "Skidrail.log";
    tkx::Log log;
};

}  // namespace

TEST_F(LogTest, LineFormat)
{
    WriteFrom(319, "C:\\src\\Engine\\abcdef.cpp", "hello", tkx::LOG_INFO);
    // Type 0 produces no line, hence three lines with the opening one; type 3 is written, but with
    // a blank where the type letter stands.
    WriteFrom(1, "x.cpp", "zero", 0);
    WriteFrom(2, "x.cpp", "three", 3);
    const std::vector<std::string> lines = Written();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("---------------------------------------------- Log begins on "));
    // Letter, padding and file name fill 22 columns together: one letter, 11 spaces and 10
    // characters here, 17 blanks and 5 characters for x.cpp.
    EXPECT_EQ(MaskTime(lines[1]), "I           abcdef.cpp[0319]DD/MM hh:mm:ss hello");
    EXPECT_EQ(MaskTime(lines[2]), std::string(17, ' ') + "x.cpp[0002]DD/MM hh:mm:ss three");
}

TEST_F(LogTest, BlocksIndent)
{
    log.SetFile("a.cpp");
    // An end without a begin must not push the depth below zero, or the blocks after it would be
    // indented wrongly.
    log.EndBlock("stray end", tkx::LOG_INFO);
    log.BeginBlock("outer", tkx::LOG_INFO);
    log.Write("inside", tkx::LOG_INFO);
    log.EndBlock("outer", tkx::LOG_INFO);
    log.Write("after", tkx::LOG_INFO);
    const std::vector<std::string> lines = Written();
    ASSERT_EQ(lines.size(), 6u);
    const size_t textStart = MaskTime(lines[1]).find("hh:mm:ss ") + 9;
    EXPECT_EQ(MaskTime(lines[1]).substr(textStart), " +- stray end");
    EXPECT_EQ(MaskTime(lines[2]).substr(textStart), " +- outer");
    EXPECT_EQ(MaskTime(lines[3]).substr(textStart), " |  inside");
    EXPECT_EQ(MaskTime(lines[4]).substr(textStart), " +- outer");
    EXPECT_EQ(MaskTime(lines[5]).substr(textStart), "after");
}

TEST_F(LogTest, TracesOpenAndCloseFunctionBlocksAtTheLastPosition)
{
    tkx::Log* const kernelLog = tkx::g_Kernel->m_log;
    tkx::g_Kernel->m_log = &log;
    WriteFrom(12, "src\\Loader.cpp", "before", tkx::LOG_INFO);
    {
        const tkx::FunctionTrace function("LoadLevel");
        const tkx::BlockTrace block("terrain");
        log.Write("inside", tkx::LOG_INFO);
    }
    // With the function bit cleared, neither the enter nor the exit line of Hidden is written.
    log.m_typeMask = ~tkx::LOG_FUNCTION;
    { const tkx::FunctionTrace masked("Hidden"); }
    log.m_typeMask = -1;
    log.Write("after", tkx::LOG_INFO);
    tkx::g_Kernel->m_log = kernelLog;
    { const tkx::BlockTrace withoutLog("nowhere"); }

    const std::vector<std::string> lines = Written();
    ASSERT_EQ(lines.size(), 8u);
    // Traces set no position of their own, so all four lines carry Loader.cpp and 12 from the last
    // WriteFrom. The block is destroyed before the function, which gives the nested order.
    const std::string prefix = "F           Loader.cpp[0012]DD/MM hh:mm:ss ";
    EXPECT_EQ(MaskTime(lines[2]), prefix + " +- Enter function: LoadLevel");
    EXPECT_EQ(MaskTime(lines[3]), prefix + " |   +- Enter block: terrain");
    EXPECT_EQ(MaskTime(lines[4]).substr(prefix.size()), " |   |  inside");
    EXPECT_EQ(MaskTime(lines[5]), prefix + " |   +- Exit block: terrain");
    EXPECT_EQ(MaskTime(lines[6]), prefix + " +- Exit function: LoadLevel");
    EXPECT_EQ(MaskTime(lines[7]).substr(prefix.size()), "after");
}

TEST_F(LogTest, ReopenCloseAndRaw)
{
    // Opening again reports success without a second opening line, which the last check confirms.
    EXPECT_TRUE(log.Open(path.c_str(), true));
    log.WriteRaw("raw ");
    log.Write("line", tkx::LOG_INFO);
    log.Close();
    log.Write("ignored", tkx::LOG_INFO);
    const std::string text = test::ReadWholeFile(path);
    const std::vector<std::string> lines = Lines(text);
    // The opening line, the joined raw line and the end line make three; the first of the five
    // final newlines closes the end line and the other four add empty lines.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_TRUE(lines[1].starts_with("raw I "));
    EXPECT_TRUE(lines[2].starts_with("----------------------------------------------- Log ends on "));
    EXPECT_TRUE(text.ends_with("-----------------------------------------------\n\n\n\n\n"));
    EXPECT_EQ(text.find("Log begins"), text.rfind("Log begins"));
}

TEST_F(LogTest, HexLines)
{
    // These 23 bytes make one row of 20 and a second of 3, padded with "--" and dots; the
    // unprintable 0x01 also shows as a dot.
    std::string bytes = "ABCDEFGHIJKLMNOPQRS\x01";
    bytes += "xyz";
    log.SetFile("h.cpp");
    log.WriteHex(bytes.data(), static_cast<int>(bytes.size()), tkx::LOG_INFO);
    const std::vector<std::string> lines = Written();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].ends_with("41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 01 ABCDEFGHIJKLMNOPQRS."));
    EXPECT_TRUE(lines[2].ends_with("78 79 7A -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- xyz................."));
}

TEST_F(LogTest, LongFileNameIsCutNotOverrun)
{
    WriteFrom(1, std::string(2000, 'n').c_str(), "text", tkx::LOG_INFO);
    const std::vector<std::string> lines = Written();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[1].size(), 1100u);
}

TEST_F(LogTest, ThreadsNeverMixTheirLines)
{
    auto writer = [this](char mark) {
        const std::string text(40, mark);
        for (int i = 0; i < 1000; ++i)
            log.Write(text.c_str(), tkx::LOG_INFO);
    };
    std::thread first(writer, 'a'), second(writer, 'b');
    first.join();
    second.join();
    const std::vector<std::string> lines = Written();
    // Two writers of 1000 lines each plus the opening line; a torn write would show as a tail of
    // mixed letters.
    ASSERT_EQ(lines.size(), 2001u);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string tail = lines[i].substr(lines[i].size() - 40);
        EXPECT_TRUE(tail == std::string(40, 'a') || tail == std::string(40, 'b')) << lines[i];
    }
}

TEST_F(LogTest, ThreadsNeverMixTheirSourcePositions)
{
    tkx::Log* const kernelLog = tkx::g_Kernel->m_log;
    tkx::g_Kernel->m_log = &log;
    // Each writer names its own source line in its text; the prefix must carry the same line.
    auto writeHere = [] { tkx::LogLine(tkx::LOG_INFO, CStr(std::source_location::current().line())); };
    // Kept on a line of its own, so its number differs from writeHere's and a swapped position
    // would be caught.
    auto writeThere = [] { tkx::LogLine(tkx::LOG_INFO, CStr(std::source_location::current().line())); };
    std::thread first([&] { for (int i = 0; i < 2000; ++i) writeHere(); });
    std::thread second([&] { for (int i = 0; i < 2000; ++i) writeThere(); });
    first.join();
    second.join();
    tkx::g_Kernel->m_log = kernelLog;
    const std::vector<std::string> lines = Written();
    ASSERT_EQ(lines.size(), 4001u);
    // Group 1 is the line number in the prefix without its padding zeros, group 2 the number the
    // writer put in its text.
    const std::regex line(R"(I +LogTest\.cpp\[0*(\d+)\][^ ]+ [^ ]+ (\d+))");
    for (size_t i = 1; i < lines.size(); ++i) {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(lines[i], parts, line)) << lines[i];
        EXPECT_EQ(parts[1], parts[2]) << lines[i];
    }
}

TEST(KernelLog, OpenPrintfAndSecondOpen)
{
    // The kernel's own log is set aside and comes back: the tests after this one read it.
    struct KernelLogAside {
        tkx::Log* const kept = tkx::g_Kernel->m_log;
        KernelLogAside() { tkx::g_Kernel->m_log = nullptr; }
        ~KernelLogAside()
        {
            // Runs also when an ASSERT leaves the test early, and frees the log OpenLog made.
            delete tkx::g_Kernel->m_log;
            tkx::g_Kernel->m_log = kept;
        }
    };
    test::TempFolder folder;
    KernelLogAside aside;
    const std::string path = folder / "Skidrail.log";
    test::AssertRecorder asserts;

    ASSERT_TRUE(tkx::g_Kernel->OpenLog(path.c_str()));
    tkx::g_Kernel->Printf("%s", std::string(3000, 'p').c_str());
    // The second OpenLog trips the assertion and adds no line, so the total stays at three.
    tkx::g_Kernel->OpenLog(path.c_str());
    tkx::LogF(tkx::LOG_WARNING, "value %d", 7);

    const std::vector<std::string> lines = Lines(test::ReadWholeFile(path));
    ASSERT_EQ(lines.size(), 3u);
    // Printf cuts the 3000 characters to 1999.
    EXPECT_EQ(lines[1].size() - lines[1].find("ppp"), 1999u);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"m_log == 0"});
    EXPECT_TRUE(lines[2].starts_with("W          LogTest.cpp["));
    EXPECT_TRUE(lines[2].ends_with(" value 7"));
}
