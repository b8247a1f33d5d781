/*
 * Checks how spawn prototype names and spawn timeouts are read from text and written back. The
 * name test needs a fixture that loads two crate prototypes and installs their manager for the
 * global lookup, while the timeout tests run without one. Refused tokens are looked for in the
 * part of the log written after a mark.
 */
#include "GameLogic/Objects/SpawnData.h"

#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "support/AssertRecorder.h"
#include "support/Crate.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SpawnData : public ::testing::Test {
protected:
    SpawnData()
    {
        testlog::Open();
        folder.Write("Objects.xml", "<Prototypes><Item Class=\"Crate\" Name=\"crate\"/>"
                                    "<Item Class=\"Crate\" Name=\"other\"/></Prototypes>");
        prototypes.LoadFromFile((folder / "Objects.xml").c_str());
        // Only the address is handed over, so the destructor takes it back before the member it
        // points to is destroyed.
        ai::SetPrototypeManager(&prototypes);
    }
    ~SpawnData() override { ai::SetPrototypeManager(nullptr); }

    test::TempFolder folder;
    ai::PrototypeManager prototypes{&test::MakeCrateRecord};
    test::AssertRecorder asserts;
};

TEST_F(SpawnData, PrototypeNamesBecomeIdsInOrderAndUnknownOnesAreLeftOut)
{
    // The old contents must be gone after parsing, not added to.
    tkx::Vector<int32_t> ids = {7, 7, 7};
    const size_t mark = testlog::Mark();
    ai::ParseSpawnPrototypes("(other, missing; crate other)", ids);
    // Ids follow the order in the file, crate 0 and other 1. Repeated names are kept.
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), (std::vector<int32_t>{1, 0, 1}));
    const std::string logged = testlog::Since(mark);
    EXPECT_NE(logged.find("Cannot find object of prototype name missing"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Error"), std::string::npos) << logged;
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""});
    EXPECT_STREQ(ai::SpawnPrototypesToStr(ids).c_str(), "other crate other");

    ai::ParseSpawnPrototypes("", ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_STREQ(ai::SpawnPrototypesToStr(ids).c_str(), "");
}

TEST(SpawnTimeouts, NumbersInOrderAndWhatIsNoFiniteNumberLeftOut)
{
    testlog::Open();
    tkx::Vector<float> timeouts = {9.0f};
    const size_t mark = testlog::Mark();
    // 1e40 is a number but too large for a float, so it is refused like 'inf'.
    ai::ParseSpawnTimeouts("(2; 4.5,soon inf 1e40) 0.25", timeouts);
    EXPECT_EQ(std::vector<float>(timeouts.begin(), timeouts.end()), (std::vector<float>{2.0f, 4.5f, 0.25f}));
    const std::string logged = testlog::Since(mark);
    for (const char* token : {"'soon'", "'inf'", "'1e40'"})
        EXPECT_NE(logged.find(std::string("Error: invalid spawn timeout ") + token), std::string::npos) << logged;
    ai::ParseSpawnTimeouts("", timeouts);
    EXPECT_TRUE(timeouts.empty());
}

TEST(SpawnTimeouts, WrittenAsThreeDecimalsWithOneBlankBetween)
{
    // 0.0004 is below half of the last decimal and is written as zero.
    EXPECT_STREQ(ai::SpawnTimeoutsToStr({1.5f, 2.0f, 0.0004f}).c_str(), "1.500 2.000 0.000");
    EXPECT_STREQ(ai::SpawnTimeoutsToStr({}).c_str(), "");
}

}  // namespace
