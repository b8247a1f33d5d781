/*
 * Checks IniFile, a store of string values addressed by section and key and kept as an XML
 * document. The tests set values and read them back as text, integer, hex or float, save to a file
 * held in memory to compare the exact bytes, and load documents from such a file. Instances come
 * from the kernel and are held by a wrapper for the length of a test.
 */
#include "Core/xml/IniFile.h"

#include "Core/Kernel.h"
#include "Core/stringtkx.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <string>

using tkx::cmn::IniFile;

namespace {

test::XmlHeld<IniFile> NewIni() { return test::Hold(tkx::g_Kernel->CreateIniFile()); }

// Saves into a memory file opened for writing and returns its bytes; a failed save is reported but
// does not end the test.
std::string Saved(IniFile& ini)
{
    test::StringFile file;
    file.Open("", tkx::FILE_WRITE);
    EXPECT_TRUE(ini.Save(&file));
    return file.bytes();
}

}  // namespace

TEST(IniFile, SavesTheEngineLayout)
{
    auto ini = NewIni();
    ini->SetInt("Video", "Width", 800);
    EXPECT_EQ(Saved(*ini), "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n"
                           "<Ini>\n"
                           "\t<Section\n"
                           "\t\tname=\"Video\">\n"
                           "\t\t<Key\n"
                           "\t\t\tname=\"Width\">800</Key>\n"
                           "\t</Section>\n"
                           "</Ini>\n");
}

TEST(IniFile, MissingKeysReadEmpty)
{
    auto ini = NewIni();
    // A lookup that finds nothing gives an empty string or zero, never a null pointer. Here the
    // section itself is missing; further down first the key and then the section is the part that
    // does not match.
    EXPECT_STREQ(ini->GetString("Video", "Width"), "");
    EXPECT_EQ(ini->GetInt("Video", "Width"), 0);
    EXPECT_EQ(ini->GetHex("Video", "Width"), 0u);
    EXPECT_EQ(ini->GetFloat("Video", "Width"), 0.0f);
    ini->SetString("Video", "Other", "x");
    EXPECT_STREQ(ini->GetString("Video", "Width"), "");
    EXPECT_STREQ(ini->GetString("Sound", "Other"), "");
}

TEST(IniFile, SetAndGet)
{
    auto ini = NewIni();
    ini->SetInt("A", "int", 5);
    ini->SetFloat("A", "float", 2.5f);
    ini->SetString("B", "hex", "1F");
    ini->SetString("B", "word", "first");
    // Setting an existing key replaces its value.
    ini->SetString("B", "word", "second");
    EXPECT_STREQ(ini->GetString("A", "int"), "5");
    EXPECT_EQ(ini->GetInt("A", "int"), 5);
    // Floats are stored as text with three decimals, so finer digits would not survive.
    EXPECT_STREQ(ini->GetString("A", "float"), "2.500");
    EXPECT_FLOAT_EQ(ini->GetFloat("A", "float"), 2.5f);
    EXPECT_EQ(ini->GetHex("B", "hex"), 0x1Fu);
    // The value "second" has no leading hex digit, so it reads as 0.
    EXPECT_EQ(ini->GetHex("B", "word"), 0u);
    EXPECT_STREQ(ini->GetString("B", "word"), "second");
    // Section names are case-sensitive.
    EXPECT_STREQ(ini->GetString("b", "word"), "");
}

TEST(IniFile, LoadsSectionsByName)
{
    auto ini = NewIni();
    // Section S holds the key "k" twice. The first one wins even though it is empty, and the
    // lookup does not move on to the second.
    test::StringFile file("<Ini><Section name=\"S\"><Key name=\"k\"/><Key name=\"k\"><!--c-->v</Key></Section>"
                          "<Section name=\"T\"><Key name=\"k\">t</Key></Section></Ini>");
    ASSERT_TRUE(ini->Load(&file));
    EXPECT_EQ(ini->GetErrorText(), nullptr);
    EXPECT_STREQ(ini->GetString("S", "k"), "");  // the first key of that name has no text
    EXPECT_STREQ(ini->GetString("T", "k"), "t");

    // An unclosed root makes Load fail and sets an error text, which stays null after a good load.
    auto broken = NewIni();
    test::StringFile bad("<Ini>");
    EXPECT_FALSE(broken->Load(&bad));
    EXPECT_NE(broken->GetErrorText(), nullptr);
}
