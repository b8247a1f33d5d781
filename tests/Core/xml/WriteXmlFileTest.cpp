/*
 * Checks that WriteXmlFile replaces a file whole or leaves it as it was, and that ReadXmlFile
 * reports why a file could not be read. The writer puts the document into a temporary file beside
 * the target and then renames it over the target. The tests make that fail at each step, and also
 * kill a writing process at random moments. After each of these they look at the target's bytes
 * and at the names left in the folder. Child processes are used where a limit or a kill must not
 * hit the test program itself.
 */
#include "Core/xml/WriteXmlFile.h"

#include "Core/file/FileServer.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlRead.h"
#include "platform/fs/AtomicReplace.h"
#include "support/TempFolder.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>

using namespace tkx::cmn;

namespace {

const std::string kOld = "old content that must survive";

class WriteXmlFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stream is a temporary that closes at the end of the statement, so the old content is
        // on disk before a test begins.
        std::ofstream(target) << kOld;
        auto root = test::NewHandle(*document, XML_ELEMENT, "config");
        root->SetAttribute("width", "800");
        document->AppendChild(root.get());
    }

    // Lists all names in the folder, so that a temporary file left behind shows up in a
    // comparison.
    std::set<std::string> FolderNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The error text with the temporary file's unique part masked.
    static std::string Masked(const CStr& error)
    {
        // Matches exactly six letters or digits between ".", and ".tmp", which lets an error text
        // be compared with the fixed name in temp.
        return std::regex_replace(error.c_str(), std::regex("\\.[A-Za-z0-9]{6}\\.tmp"), ".XXXXXX.tmp");
    }

    // Must stay the first member: target and temp are built from it, and members are initialised
    // in the order of their declaration.
    test::TempFolder folder;
    const std::string target = folder / "config.cfg";
    const std::string temp = folder / ".config.cfg.XXXXXX.tmp";
    test::XmlHeld<XmlFile> document = test::NewDocument();
    CStr error;
};

}  // namespace

TEST_F(WriteXmlFileTest, ReplacesTheTarget)
{
    namespace fs = std::filesystem;
    // Mode 0640 differs from the 0644 that a new file gets below, so the later check proves that
    // the replacement took over the target's own mode.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(tkx::WriteXmlFile(target.c_str(), document.get(), error)) << error.c_str();
    EXPECT_EQ(test::ReadWholeFile(target), "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n"
                                           "<config\n\twidth=\"800\" />\n");
    EXPECT_EQ(FolderNames(), std::set<std::string> {"config.cfg"});
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const std::string created = folder / "new.xml";
    ASSERT_TRUE(tkx::WriteXmlFile(created.c_str(), document.get(), error));
    EXPECT_EQ(fs::status(created).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    ref_ptr<XmlFile> reread = ReadXmlFile(created.c_str(), &error);
    ASSERT_TRUE(reread);
}

TEST_F(WriteXmlFileTest, FailureAtEachStepKeepsTheTarget)
{
    // The temporary file goes into the target's folder. That folder does not exist, so the very
    // first step fails.
    const std::string missingFolder = folder / "missing/config.cfg";
    EXPECT_FALSE(tkx::WriteXmlFile(missingFolder.c_str(), document.get(), error));
    EXPECT_STREQ(error.c_str(), "WriteXmlFile: Cannot create temp file name, cant save cfg");

    // A disk that takes 20 bytes only, in a child process of its own (the limit is per process).
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit {20, 20};
        // The limit is set only in the child, because a lowered hard limit cannot simply be raised
        // again.
        setrlimit(RLIMIT_FSIZE, &limit);
        // Going over the limit would by default end the process with SIGXFSZ. With the signal
        // ignored the write returns an error instead, which is the path under test.
        signal(SIGXFSZ, SIG_IGN);
        const bool written = tkx::WriteXmlFile(target.c_str(), document.get(), error);
        // _exit skips destructors, so the child does not remove the folder that the parent still
        // uses, nor run the rest of the test program. The exit code carries the result: 0 only if
        // the write failed with the expected text.
        _exit(!written && Masked(error) == "WriteXmlFile: Error occured while saving config in " + temp ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // A null document fails at the saving step, so the message names the temporary file just as
    // for the full disk.
    EXPECT_FALSE(tkx::WriteXmlFile(target.c_str(), nullptr, error));
    EXPECT_EQ(Masked(error), "WriteXmlFile: Error occured while saving config in " + temp);

    // After three failures the old bytes are intact and no temporary file remains.
    EXPECT_EQ(test::ReadWholeFile(target), kOld);
    EXPECT_EQ(FolderNames(), std::set<std::string> {"config.cfg"});

    // A non-empty folder in the target's place lets creating and saving succeed, so that the
    // rename is what fails. The folder's content must survive.
    const std::string folderTarget = folder / "busy";
    std::filesystem::create_directories(folderTarget + "/inside");
    EXPECT_FALSE(tkx::WriteXmlFile(folderTarget.c_str(), document.get(), error));
    EXPECT_EQ(Masked(error), "WriteXmlFile: Cannot rename temp file " + folder / ".busy.XXXXXX.tmp" + " to " + folderTarget);
    EXPECT_EQ(FolderNames(), (std::set<std::string> {"busy", "config.cfg"}));
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget + "/inside"));
}

TEST_F(WriteXmlFileTest, AKilledWriterLeavesAWholeDocumentAndNoDataBehind)
{
    // Two documents large enough that a write takes a while, so kills land at every step.
    const auto bigDocument = [](const char* value) {
        auto big = test::NewDocument();
        auto root = test::NewHandle(*big, XML_ELEMENT, "config");
        for (int i = 0; i < 3000; ++i) {
            auto item = test::NewHandle(*big, XML_ELEMENT, "item");
            item->SetAttribute("value", value);
            root->AppendChild(item.get());
        }
        big->AppendChild(root.get());
        return big;
    };
    // The two documents differ in the value of every item, so a file mixed from both would match
    // none of the whole texts.
    const test::XmlHeld<XmlFile> documents[] = {bigDocument("first"), bigDocument("second")};
    const std::set<std::string> wholeTexts = {kOld, test::SaveToString(*documents[0]),
                                              test::SaveToString(*documents[1])};
    // The fixed seed repeats the same delays in every run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 random(16);
    for (int round = 0; round < 100; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // Runs until it is killed, so the child never gets back into the test code. It
            // alternates the documents to make each replacement change the content.
            for (int i = 0;; ++i) {
                CStr childError;
                tkx::WriteXmlFile(target.c_str(), documents[i % 2].get(), childError);
            }
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
        kill(writer, SIGKILL);
        // Waiting first makes sure the writer is gone before its files are examined.
        ASSERT_EQ(waitpid(writer, nullptr, 0), writer);

        // The old content is allowed too, because an early kill can come before the first rename.
        ASSERT_EQ(wholeTexts.count(test::ReadWholeFile(target)), 1u) << "round " << round;
        // What the next start registers: relative names are only those of registered files.
        const std::filesystem::path previous = std::filesystem::current_path();
        // The scan needs a folder name relative to the current directory, so the parent becomes
        // current for the scan and the previous directory is put back right after it.
        std::filesystem::current_path(folder.path().parent_path());
        const std::string data = folder.path().filename().string();
        std::unique_ptr<tkx::FileServer> scan(tkx::CreateFileServer());
        scan->AddDirectory(data.c_str(), "*.*");
        std::filesystem::current_path(previous);
        for (const std::string& name : FolderNames()) {
            // A leftover may exist on disk, but the file server must not register it, and its name
            // must be recognisable as a temporary one.
            EXPECT_EQ(scan->FileExists((data + "\\" + name).c_str()), name == "config.cfg") << name;
            EXPECT_TRUE(name == "config.cfg" || platform::fs::IsTempFileName(name.c_str())) << name;
        }
        // The target and at most one leftover: files from earlier kills must not pile up over the
        // rounds.
        EXPECT_LE(FolderNames().size(), 2u);
    }
    // One write that runs to its end also clears what the last kill left.
    ASSERT_TRUE(tkx::WriteXmlFile(target.c_str(), document.get(), error));
    EXPECT_EQ(FolderNames(), std::set<std::string> {"config.cfg"});
}

TEST(ReadXmlFile, Results)
{
    test::TempFolder folder;
    // Zero bytes and white space alone are different cases: empty.xml is refused, blank.xml is
    // read as a document without content.
    std::ofstream(folder / "empty.xml").flush();
    std::ofstream(folder / "blank.xml") << " \n\t";
    std::ofstream(folder / "good.xml") << "<Root a=\"1\"/>";
    std::ofstream(folder / "bad.xml") << "<Root>";

    const struct {
        const char* name;
        bool read;
        const char* error;
    } cases[] = {
        {"missing.xml", false, "ReadXmlFile: Cannot open file "},
        {"empty.xml", false, "ReadXmlFile: Cannot parse file "},
        {"bad.xml", false, "ReadXmlFile: Cannot parse file "},
        {"blank.xml", true, ""},
        {"good.xml", true, ""},
    };
    for (const auto& c : cases) {
        const std::string path = folder / c.name;
        CStr error;
        ref_ptr<XmlFile> document = ReadXmlFile(path.c_str(), &error);
        EXPECT_EQ(bool(document), c.read) << c.name;
        // A failure gives the prefix, the path and a line break; a success leaves the error empty.
        EXPECT_EQ(error.c_str(), c.read ? std::string() : c.error + path + "\n") << c.name;
        // The error pointer is optional, and the result must be the same without it.
        EXPECT_EQ(bool(ref_ptr<XmlFile>(ReadXmlFile(path.c_str(), nullptr))), c.read) << c.name;
    }
}
