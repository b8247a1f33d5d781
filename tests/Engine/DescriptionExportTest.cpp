// Descriptions of registered classes and natives, and the export file.
#include "Core/Kernel.h"
#include "Core/Object.h"
#include "Core/rtClass.h"
#include "Core/script/ScriptMethod.h"
#include "Core/script/ScriptServer.h"
#include "Engine/DescriptionExport.h"
#include "support/StringFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tkx::Class;
using tkx::g_Kernel;

// The tests never call this. Registering a native takes a function, but only the name and the
// description strings matter here.
int NoNative(sArgStack&)
{
    return 0;
}

const ScriptMethod kDescribedMethods[] = {
    {"Spin", SCRIPT_METHOD_CONTEXT, {nullptr}, 0, "void", "float speed", "Turns the wheel"},
    {"Count", SCRIPT_METHOD_ARG_STACK, {nullptr}, 0, "", "", ""},
    {"Hidden", 7, {nullptr}, 0, "int", "", "kind 7"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};
// Holds just the terminator, so the table exists but lists nothing. It must read the same as the
// null table of g_noTable.
const ScriptMethod kNoRecords[] = {{nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr}};

Class* ObjectParent()
{
    return Object::StaticClass();
}

Class g_described = {"ZzDescribedWheel", 0, nullptr, ObjectParent, -1, kDescribedMethods};
Class g_emptyTable = {"ZzDescribedEmptyTable", 0, nullptr, ObjectParent, -1, kNoRecords};
Class g_noTable = {"ZzDescribedNoTable", 0, nullptr, ObjectParent, -1, nullptr};
// Without a parent function the description has no ": public" part. This class is never
// registered, which shows that DescribeClass works from the pointer alone.
Class g_orphan = {"ZzDescribedOrphan", 0, nullptr, nullptr, -1, nullptr};

class DescriptionExport : public ::testing::Test {
protected:
    // The kernel is shared, so the classes are registered once for the suite and taken out again
    // at its end. They are globals and therefore outlive their registration.
    static void SetUpTestSuite()
    {
        for (Class* cl : {&g_described, &g_emptyTable, &g_noTable})
            g_Kernel->RegisterClass(cl);
        ScriptServer* scripts = g_Kernel->GetScriptServer();
        scripts->RegisterNative(NoNative, "zzDescribedLower", "int", "int a, int b", "adds");
        scripts->RegisterNative(NoNative, "ZzDescribedUpper", "", "", "");
    }
    static void TearDownTestSuite()
    {
        for (Class* cl : {&g_described, &g_emptyTable, &g_noTable})
            g_Kernel->UnregisterClass(cl);
    }

    static std::string Export(bool skipEmpty)
    {
        test::StringFile file;
        file.Open("export.txt", tkx::FILE_WRITE);
        tkx::ExportDescription(file, skipEmpty);
        return file.bytes();
    }
};

TEST_F(DescriptionExport, ClassLinesByRecordKind)
{
    EXPECT_STREQ(tkx::DescribeClass(&g_described).c_str(),
                 "Class ZzDescribedWheel : public Object\n{\n"
                 "\t[M] void Spin( float speed )   /* Turns the wheel */\n"
                 "\t[N] ??? Count()\n"
                 "\tint Hidden()   /* kind 7 */\n"
                 "}");
    EXPECT_STREQ(tkx::DescribeClass(&g_orphan).c_str(), "Class ZzDescribedOrphan\n{\n\t[Empty export table so far]\n}");
    EXPECT_STREQ(tkx::DescribeClass(&g_emptyTable).c_str(),
                 "Class ZzDescribedEmptyTable : public Object\n{\n\t[Empty export table so far]\n}");
    EXPECT_TRUE(tkx::DescribeClass(nullptr).IsEmpty());
}

TEST_F(DescriptionExport, NativeLines)
{
    EXPECT_STREQ(tkx::DescribeNative(CStr("zzDescribedLower")).c_str(), "int zzDescribedLower( int a, int b )   /* adds */");
    EXPECT_STREQ(tkx::DescribeNative(CStr("ZzDescribedUpper")).c_str(), "??? ZzDescribedUpper()");
    // The lookup is case-sensitive: the same letters in lower case find no native and give an
    // empty string.
    EXPECT_TRUE(tkx::DescribeNative(CStr("zzdescribedlower")).IsEmpty());
}

TEST_F(DescriptionExport, ExportListsClassesThenNativesInByteOrder)
{
    const std::string all = Export(false);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // export begins with the banner.
    EXPECT_EQ(all.rfind("-==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==-\n-==\n", 0), 0u);
    EXPECT_NE(all.find("-== Type\t\t  : All\n-== Build         : Dustrover: Skirmish  v1.0\n"), std::string::npos);
    // The end of the banner is part of the search text, so the class heading must follow it
    // directly.
    const size_t classes = all.find("-==-\n\n** Classes **\n\n");
    const size_t natives = all.find("\n\n\n** Global native functions **\n\n");
    ASSERT_NE(classes, std::string::npos);
    ASSERT_NE(natives, std::string::npos);
    const size_t wheel = all.find(std::string(tkx::DescribeClass(&g_described).c_str()) + "\n\n");
    const size_t empty = all.find("Class ZzDescribedEmptyTable : public Object\n{\n\t[Empty export table so far]\n}\n\n");
    const size_t noTable = all.find("Class ZzDescribedNoTable : public Object\n{\n\t[Empty export table so far]\n}\n\n");
    // The names differ first at E, N and W, which is their byte order. The wheel was registered
    // first yet comes last, so registration order cannot pass.
    EXPECT_LT(classes, empty);
    EXPECT_LT(empty, noTable);
    EXPECT_LT(noTable, wheel);
    EXPECT_LT(wheel, natives);
    const size_t upper = all.find("??? ZzDescribedUpper()\n\n");
    const size_t lower = all.find("int zzDescribedLower( int a, int b )   /* adds */\n\n");
    // Upper case Z (0x5A) sorts before lower case z (0x7A). An order that ignored case would put
    // Lower before Upper, since L precedes U.
    EXPECT_LT(natives, upper);
    EXPECT_LT(upper, lower);

    const std::string skipping = Export(true);
    EXPECT_NE(skipping.find("-== Type\t\t  : Skipping those classes w/ empty export map\n"), std::string::npos);
    EXPECT_NE(skipping.find("Class ZzDescribedWheel"), std::string::npos);
    // A table with just a terminator and a missing table both count as empty and are skipped.
    EXPECT_EQ(skipping.find("ZzDescribedEmptyTable"), std::string::npos);
    EXPECT_EQ(skipping.find("ZzDescribedNoTable"), std::string::npos);
    // Checked over the whole text, so it also holds for the other classes registered in the
    // kernel.
    EXPECT_EQ(skipping.find("[Empty export table so far]"), std::string::npos);
}

}  // namespace
