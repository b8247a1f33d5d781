/*
 * Checks that splitting a path gives lower-case parts with forward slashes.
 */
#include "Core/FilePath.h"

#include <gtest/gtest.h>

TEST(FilePath, NameAndFolderInTheNormalisedForm)
{
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
    };
    // Without a separator the folder result is the whole lower-case name, while a lone separator
    // at the start gives an empty folder. A null path acts like an empty one.
    const Case cases[] = {
        {"A\\B\\C.TXT", "c.txt", "a/b"},
        {"Data/Models\\Car.XML", "car.xml", "data/models"},
        {"README.TXT", "readme.txt", "readme.txt"},
        {"folder\\", "", "folder"},
        {"\\root.cfg", "root.cfg", ""},
        {"", "", ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        const char* shown = c.path ? c.path : "(null)";
        EXPECT_STREQ(ExtractFileName(c.path).c_str(), c.name) << shown;
        EXPECT_STREQ(GetFilePath(c.path).c_str(), c.folder) << shown;
    }
}
