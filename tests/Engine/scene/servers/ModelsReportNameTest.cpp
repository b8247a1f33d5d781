#include "Engine/scene/servers/ModelsReportName.h"

#include <gtest/gtest.h>

#include <string>

namespace modelsreportnametest {

TEST(ModelsReportName, FileNameWithoutFolderAndExtension)
{
    const struct {
        const char* levelFile;
        const char* name;
    } cases[] = {
        // A folder part: the file name in lower case.
        {"Data\\Maps\\Town.V2.lev", "town.v2"},
        {"data/maps/Desert.lev", "desert"},
        // No folder part: the capitals stay.
        {"Desert.lev", "Desert"},
        {"Empty", "Empty"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(ModelsReportLevelName(c.levelFile).c_str()), c.name) << c.levelFile;
}

}  // namespace modelsreportnametest
