#include "Core/xml/WriteXmlFile.h"

#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlRead.h"
#include "support/TempFolder.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
        std::ofstream(target) << kOld;
        auto root = test::NewHandle(*document, XML_ELEMENT, "config");
        root->SetAttribute("width", "800");
        document->AppendChild(root.get());
    }

    std::set<std::string> FolderNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The error text with the temporary file's name masked.
    static std::string Masked(const CStr& error)
    {
        return std::regex_replace(error.c_str(), std::regex("temp[A-Za-z0-9]{6}"), "tempXXXXXX");
    }

    test::TempFolder folder;
    const std::string target = folder / "config.cfg";
    const std::string temp = folder / "tempXXXXXX";
    test::XmlHeld<XmlFile> document = test::NewDocument();
    CStr error;
};

}  // namespace

TEST_F(WriteXmlFileTest, ReplacesTheTarget)
{
    namespace fs = std::filesystem;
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
    const std::string missingFolder = folder / "missing/config.cfg";
    EXPECT_FALSE(tkx::WriteXmlFile(missingFolder.c_str(), document.get(), error));
    EXPECT_STREQ(error.c_str(), "WriteXmlFile: Cannot create temp file name, cant save cfg");

    test::StringFile unopenable;
    unopenable.FailOpen();
    EXPECT_FALSE(tkx::WriteXmlFile(unopenable, target.c_str(), document.get(), error));
    EXPECT_EQ(Masked(error), "WriteXmlFile: Cannot save config because cannot open temp file " + temp);

    test::StringFile full;
    full.FailWritesAfter(20);
    EXPECT_FALSE(tkx::WriteXmlFile(full, target.c_str(), document.get(), error));
    EXPECT_EQ(Masked(error), "WriteXmlFile: Error occured while saving config in " + temp);

    test::StringFile file;
    EXPECT_FALSE(tkx::WriteXmlFile(file, target.c_str(), nullptr, error));

    EXPECT_EQ(test::ReadWholeFile(target), kOld);
    EXPECT_EQ(FolderNames(), std::set<std::string> {"config.cfg"});

    const std::string folderTarget = folder / "busy";
    std::filesystem::create_directories(folderTarget + "/inside");
    EXPECT_FALSE(tkx::WriteXmlFile(folderTarget.c_str(), document.get(), error));
    EXPECT_EQ(Masked(error), "WriteXmlFile: Cannot rename temp file " + temp + " to " + folderTarget);
    EXPECT_EQ(FolderNames(), (std::set<std::string> {"busy", "config.cfg"}));
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget + "/inside"));
}

TEST(ReadXmlFile, Results)
{
    test::TempFolder folder;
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
        EXPECT_EQ(error.c_str(), c.read ? std::string() : c.error + path + "\n") << c.name;
        EXPECT_EQ(bool(ref_ptr<XmlFile>(ReadXmlFile(path.c_str(), nullptr))), c.read) << c.name;
    }
}
