/*
 * Feeds small XML tables to Charisma and checks the value summed from its base, logo and mask
 * parts, the reports on bad input and the saved form. The tables are static: a load replaces what
 * an earlier one left, and the increases of logos and masks are looked up there. So a test loads
 * its table first and then fills a Charisma or a player. Log lines and failed assertions are
 * recorded separately, and the tests compare both.
 */
#include "GameLogic/Perks/Charisma.h"

#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/PerkPlayerDouble.h"
#include "support/TempFolder.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace charismatest {

using namespace ai;

// The recorded text is the asserted expression itself, a negated string literal, so the
// exclamation mark and the quotes belong to it.
constexpr const char* kCriticalError = "!\"Critical error, see log\"";

class CharismaTables : public ::testing::Test {
protected:
    // An empty root clears the static tables, so no increases leak into the next test. This body
    // runs before the members are destroyed, so the folder can still take the file.
    ~CharismaTables() override { Load("<Charisma />"); }
    void Load(const std::string& text) { Charisma::LoadFile(folder.Write("Charisma.xml", text).c_str()); }

    test::TempFolder folder;
    test::AssertRecorder asserts;
};

TEST_F(CharismaTables, TheSumOfItsPartsIsLimitedToMinusThreeToThree)
{
    Load(R"(<Charisma>
        <Logos><Logo Name="Skull" CharismaIncrease="2" /><Logo Name="Plain" /></Logos>
        <Masks><MASK_TRADE CharismaIncrease="-1" /><MASK_WAR CharismaIncrease="5" /></Masks>
    </Charisma>)");
    struct Case {
        int base;
        const char* logo;
        unsigned mask;
        int value;
    };
    // Mask 0 is MASK_TRADE, 1 is MASK_WAR, and 2 has no entry and adds 0. Skull with mask 0 gives
    // 0 + 2 - 1 = 1, while 2 + 2 + 0 is cut to 3. The last two rows start at the ends of int,
    // where a plain int sum would overflow before the limit could apply.
    const Case cases[] = {
        {2, "Skull", 2, 3}, {-5, "", 2, -3}, {0, "Skull", 0, 1}, {0, "Plain", 1, 3},
        {1, "Unknown", 2, 1}, {2147483647, "Skull", 1, 3}, {-2147483647 - 1, "", 0, -3},
    };
    for (const Case& c : cases) {
        Charisma charisma;
        charisma.SetBaseValue(c.base);
        charisma.SetLogo(c.logo);
        charisma.SetMask(c.mask);
        EXPECT_EQ(charisma.GetValue(), c.value) << c.base << " " << c.logo << " " << c.mask;
    }
    EXPECT_EQ(Charisma::GetLogoIncrease("Plain"), 0);
    // The limit applies to the sum only: the stored part stays 5.
    EXPECT_EQ(Charisma::GetMaskIncrease(1), 5);
    EXPECT_EQ(Charisma::GetMaskIncrease(2), 0);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(CharismaTables, MissingMasksAreQuietAMissingMaskNodeIsNot)
{
    test::LogCapture log;
    Load(R"(<Charisma><Logos><Logo Name="A" CharismaIncrease="1" /></Logos></Charisma>)");
    EXPECT_EQ(Charisma::GetMaskIncrease(0), 0);
    EXPECT_EQ(Charisma::GetMaskIncrease(1), 0);
    EXPECT_TRUE(log.texts().empty());
    EXPECT_TRUE(asserts.texts().empty());

    Load(R"(<Charisma><Masks><MASK_WAR CharismaIncrease="2" /></Masks></Charisma>)");
    EXPECT_EQ(Charisma::GetMaskIncrease(1), 2);
    // The second file has no logos, so the increase of 1 from the first is gone.
    EXPECT_EQ(Charisma::GetLogoIncrease("A"), 0);
    EXPECT_TRUE(test::Logged(log, "Error: no node for MASK_TRADE in Charisma.xml"));
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{kCriticalError});
}

TEST_F(CharismaTables, BadLogoNamesAreReportedAndLoadingGoesOn)
{
    test::LogCapture log;
    Load(R"(<Charisma><Logos>
        <Logo CharismaIncrease="1" /><Logo Name="A" CharismaIncrease="1" /><Logo Name="A" CharismaIncrease="2" />
        <Logo Name="B" CharismaIncrease="-2" />
    </Logos></Charisma>)");
    EXPECT_TRUE(test::Logged(log, "Error: empty logo name in Charisma.xml"));
    EXPECT_TRUE(test::Logged(log, "Error: duplicate logo name in Charisma.xml: 'A'"));
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, kCriticalError));
    // The later duplicate wins, although it is reported.
    EXPECT_EQ(Charisma::GetLogoIncrease("A"), 2);
    EXPECT_EQ(Charisma::GetLogoIncrease("B"), -2);

    asserts.clear();
    const std::string missing = folder / "none.xml";
    Charisma::LoadFile(missing.c_str());
    EXPECT_TRUE(test::Logged(log, "Error: No Charisma file: " + missing + " ReadXmlFile: Cannot open file " + missing));
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{kCriticalError});
    // A failed load also empties the tables: B had -2 before.
    EXPECT_EQ(Charisma::GetLogoIncrease("B"), 0);
}

TEST_F(CharismaTables, ThePlayerSavesItsThreeParts)
{
    Load(R"(<Charisma><Masks><MASK_TRADE CharismaIncrease="-1" /><MASK_WAR /></Masks></Charisma>)");
    test::PerkPlayerDouble player;
    player.SetBaseCharisma(1);
    player.SetLogo("Unknown");
    player.SetCustomSkin(0);
    auto document = test::NewDocument();
    auto node = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "Player"));
    document->AppendChild(node.get());
    player.charisma.WriteToXml(document.get(), node.get());
    // The increases are saved as numbers, without the logo's name or the mask's index.
    EXPECT_EQ(test::AttributesOf(node.get()), (std::map<std::string, std::string>{{"CharismaBaseValue", "1"},
                                                                                  {"CharismaIncreaseFromLogo", "0"},
                                                                                  {"CharismaIncreaseFromMask", "-1"}}));
    EXPECT_EQ(Charisma::GetMaskIncrease(1), 0);

    auto read = test::ParseDocument(R"(<Player CharismaBaseValue="-2" CharismaIncreaseFromMask="1" />)");
    auto element = test::NewHandle(*read);
    ASSERT_TRUE(read->FirstChild(element.get(), "Player"));
    player.charisma.ReadFromXml(read.get(), element.get());
    EXPECT_EQ(player.charisma.GetBaseValue(), -2);
    // An absent attribute reads as 0, so the sum is -2 + 0 + 1 = -1.
    EXPECT_EQ(player.charisma.GetIncreaseFromLogo(), 0);
    EXPECT_EQ(player.charisma.GetIncreaseFromMask(), 1);
    EXPECT_EQ(player.charisma.GetValue(), -1);
}

}  // namespace charismatest
