// Articles: the stock factor and the prices, the town data's import and export, the stock drift,
// the XML forms and the data errors.
#include "GameObjectFixture.h"
#include "LiveWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Article.h"
#include "GameLogic/Objects/Ware.h"
#include "GameLogic/Utils.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/XmlTestUtil.h"

#include <gmock/gmock.h>

namespace articletest {
namespace {

using ai::Article;

// Builds articles from small XML strings against a price list written to a temporary folder, then
// checks stock, prices and saved values directly on the article's members. Prices are looked up
// through the globally set prototype manager, so that manager and its loaded file must be in place
// before the first article is read. The asserts list belongs to the fixture and gathers across a
// whole test.
class Articles : public gltest::GameObjects {
protected:
    Articles()
    {
        // Members are constructed before this body runs, so the manager handed out here is already
        // built and the folder already exists for the file it loads next.
        ai::SetPrototypeManager(&game);
        // 'scrap' has no price spread and the bounds 0 and 50, so its prices can be worked out by
        // hand. 'spread' draws a random price coefficient, and 'lamp' is not a Ware and states no
        // bounds.
        folder.Write("Wares.xml", "<Prototypes>"
                                  "<Item Class='Ware' Name='scrap' Price='90' PriceDispersion='0' MinCount='0' "
                                  "MaxCount='50'/>"
                                  "<Item Class='Ware' Name='spread' Price='90' PriceDispersion='20'/>"
                                  "<Item Class='Thing' Name='lamp' Price='30'/>"
                                  "</Prototypes>");
        game.LoadFromFile((folder / "Wares.xml").c_str());
    }

    // An article read from the town-data element's attributes.
    static Article FromTownData(const std::string& attributes)
    {
        // The attributes are pasted into the tag as they stand, so callers quote values with
        // single quotes and may name an attribute only once.
        auto document = test::ParseDocument("<Article " + attributes + "/>");
        auto element = test::NewHandle(*document);
        document->FirstChild(element.get(), "Article");
        Article article;
        article.LoadFromXml(document.get(), element.get());
        return article;
    }

    // The shared test factory is asked first, and the game's own factory serves the classes for
    // which it returns null. The manager calls this for records while it loads.
    static ai::PrototypeInfo* MakeRecord(const CStr& className)
    {
        ai::PrototypeInfo* record = gltest::MakeRecord(className);
        return record ? record : ai::CreatePrototypeInfo(className);
    }

    // Declared ahead of the manager so that it is constructed before it and destroyed after it.
    livetest::ScopedClass ware{ai::Ware::StaticClass()};
    ai::PrototypeManager game{&MakeRecord};
    test::TempFolder folder;
};

TEST_F(Articles, TheStockFactorRunsFromFiveThirdsAtTheMinimumToNothingAboveTheMaximum)
{
    struct Case {
        uint32_t amount;
        float factor;
    };
    // The factor falls in a straight line by 4/3 over the range 0 to 50: at 25 it is 5/3 - 0.5 *
    // 4/3 = 1, at 50 it is 1/3. It would cross zero at 62.5, so 63 is the first whole amount held
    // at 0. The prices that follow from 90 are 150, 90, 30 and 1.
    const Case cases[] = {{0, 1.6666666f}, {25, 1.0f}, {50, 0.3333332f}, {63, 0.0f}};
    Article article = FromTownData("Prototype='scrap' Export='1'");
    ASSERT_EQ(article.m_randomPriceCoefficient, 1.0f) << "a spread of 0 draws exactly 1";
    for (const Case& c : cases) {
        article.m_amount = c.amount;
        EXPECT_NEAR(article.GetAmountFactor(), c.factor, 1e-6f) << c.amount;
        EXPECT_EQ(article.GetBuyPrice(), std::max(1, ai::RoundToPositiveInt(c.factor * 90.0f))) << c.amount;
        EXPECT_EQ(article.GetSellPrice(), ai::RoundToPositiveInt(c.factor * 90.0f)) << c.amount;
    }
    // The article still holds the last case's 63 units, with factor 0. Together with the loop's
    // sell price check this means that RoundToPositiveInt turns 0 into 1, so the floor of 1 comes
    // from the rounding itself.
    EXPECT_EQ(article.GetSellPrice(), 1) << "no price below 1";
    // The factor is capped at zero on the low side only. An amount under the minimum continues the
    // line upward past 5/3.
    article.m_minCount = 10;
    article.m_amount = 5;
    EXPECT_GT(article.GetAmountFactor(), 1.6666666f) << "below the minimum the price rises";
}

TEST_F(Articles, TheTownDataSayWhetherTheTownImportsOrExports)
{
    // With neither attribute given, import defaults to true and export to false. At 25 of 50 units
    // the stock factor is 1, which leaves 90 * 1000 = 90000.
    const Article neither = FromTownData("Prototype='scrap' Amount='25'");
    EXPECT_TRUE(neither.m_import);
    EXPECT_FALSE(neither.m_export);
    EXPECT_FALSE(neither.IsOffered());
    EXPECT_EQ(neither.GetBuyPrice(), 90000) << "not exported: a thousand times the price";

    const Article exported = FromTownData("Prototype='scrap' Amount='25' Export='yes'");
    EXPECT_TRUE(exported.IsOffered()) << "offered as exported";
    EXPECT_EQ(exported.GetBuyPrice(), 90);

    // Closing both directions sets the two dynamics to 0, which freezes the stock and changes the
    // price formula.
    Article closed = FromTownData("Prototype='scrap' Amount='25' Import='0' Export='false'");
    EXPECT_EQ(closed.m_amountDynamic, 0);
    EXPECT_EQ(closed.m_priceDynamic, 0);
    // The bracket is the factor at the maximum stock, 1/3, although the amount is 25. A further
    // third is taken off: 90 becomes 30 and then 10.
    EXPECT_EQ(closed.GetSellPrice(), ai::RoundToPositiveInt(0.33333334f * 90.0f * (1.6666666f - 1.3333334f)));
    // The thousandfold price leaves the stock factor out: it is 90000 here as well, where the
    // factor is 1/3.
    EXPECT_EQ(closed.GetBuyPrice(), 90000);
    closed.Update(1000.0f);
    EXPECT_EQ(closed.GetAmount(), 25u) << "its stock never moves";

    // Explicit values win over both sources of defaults: AmountDynamic over the 0 of a closed
    // trade, and MinCount over the 0 of the ware's prototype.
    const Article given = FromTownData("Prototype='scrap' Import='0' Export='0' AmountDynamic='1' MinCount='3'");
    EXPECT_EQ(given.m_amountDynamic, 1) << "the data override the closed trade";
    EXPECT_EQ(given.m_minCount, 3);
}

TEST_F(Articles, TheStockDriftsOneUnitPerPeriodBetweenTheBounds)
{
    struct Case {
        const char* attributes;
        uint32_t afterOne, afterTwo;
    };
    // Each article starts at 5 between the bounds 4 and 6, so one step reaches a bound and the
    // second step must stop there.
    const Case cases[] = {
        {"Import='1' Export='0'", 4, 4},  // down to the minimum
        {"Import='0' Export='1'", 6, 6},  // up to the maximum
        {"Import='1' Export='1'", 5, 5},  // loses and regains within one step
        {"Import='1' Export='1' AmountDynamic='0'", 5, 5},
        {"Import='1' Export='0' AmountDynamic='2'", 5, 5},  // only 1 drifts
    };
    for (const Case& c : cases) {
        Article article =
            FromTownData(std::string("Prototype='scrap' Amount='5' MinCount='4' MaxCount='6' RegenerationPeriod='10' ") +
                         c.attributes);
        // The clock must pass the period, not just reach it: 10.0 against a period of 10 makes no
        // step, and the 0.5 after it does.
        article.Update(10.0f);
        EXPECT_EQ(article.GetAmount(), 5u) << c.attributes << ": not past the period";
        article.Update(0.5f);
        EXPECT_EQ(article.GetAmount(), c.afterOne) << c.attributes;
        // The clock restarts from 0, so the half second beyond the period is dropped and not
        // carried into the next one.
        EXPECT_EQ(article.m_afterLastRegeneration, 0.0f) << c.attributes;
        article.Update(35.0f);
        EXPECT_EQ(article.GetAmount(), c.afterTwo) << c.attributes << ": one step per update";
    }
    Article both = FromTownData("Prototype='scrap' Amount='4' MinCount='4' MaxCount='6' Import='1' Export='1'");
    // With a period of 0 the comparison is still strict: 0 elapsed is not more than 0, while 0.01
    // is. The import cannot take the stock below 4, so only the export's unit counts and 4 becomes
    // 5.
    both.m_regenerationPeriod = 0.0f;
    both.Update(0.0f);
    EXPECT_EQ(both.GetAmount(), 4u) << "no step without time";
    both.Update(0.01f);
    EXPECT_EQ(both.GetAmount(), 5u) << "at the minimum only the export acts; a period of 0 steps every update";
}

TEST_F(Articles, AnArticleOfANonWareKeepsOpenBoundsAndItsExportGrowsWithoutEnd)
{
    Article article = FromTownData("Prototype='lamp' Amount='3' Import='1' Export='1' RegenerationPeriod='1'");
    // -1 stands for no bound. Without bounds there is no range to place the stock in, so the
    // factor stays at 1 and only the random coefficient moves the price.
    EXPECT_EQ(article.m_minCount, -1);
    EXPECT_EQ(article.m_maxCount, -1);
    EXPECT_EQ(article.GetAmountFactor(), 1.0f);
    EXPECT_EQ(article.GetBuyPrice(), ai::RoundToPositiveInt(30.0f * article.m_randomPriceCoefficient));
    // Each update covers two periods of 1 but adds a single unit, so three updates lead from 3 to
    // 6 and not to 9.
    for (int period = 0; period < 3; ++period)
        article.Update(2.0f);
    EXPECT_EQ(article.GetAmount(), 6u) << "the import never lowers it, the export raises it every period";
}

TEST_F(Articles, TheRuntimeFormRoundTripsToThreeDecimals)
{
    // The seed has to be set before the article is read, because reading it draws the price
    // coefficient from the spread of 20.
    tkx::SRand(7);
    Article article = FromTownData("Prototype='spread' Amount='12' ExternalPriceCoefficient='1.25' Export='1' "
                                   "PriceDynamic='3' MinCount='2' MaxCount='40' RegenerationPeriod='7.5'");
    // 3.1234 stays under the period of 7.5, so the amount remains 12 while the clock holds a value
    // with more than three decimals.
    article.Update(3.1234f);
    tkx::Vector<Article> written{article};
    auto document = test::NewDocument();
    auto root = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "Workshop"));
    document->AppendChild(root.get());
    ai::WriteArticleList(written, document.get(), root.get(), true);

    tkx::Vector<Article> read;
    ai::ReadArticleList(read, document.get(), root.get(), true);
    ASSERT_EQ(read.size(), 1u) << test::SaveToString(*document);
    const Article& back = read[0];
    EXPECT_EQ(back.GetPrototypeId(), article.GetPrototypeId());
    EXPECT_EQ(back.GetAmount(), 12u);
    EXPECT_EQ(back.m_basePrice, 90u);
    EXPECT_TRUE(back.m_export && back.IsOffered() && back.m_import);
    EXPECT_EQ(back.m_priceDynamic, 3);
    EXPECT_EQ(back.m_amountDynamic, 1);
    EXPECT_EQ(back.m_minCount, 2);
    EXPECT_EQ(back.m_maxCount, 40);
    // Rounding to three decimals moves a value by at most 0.0005, which is the tolerance used for
    // the floats here. The clock comes back as 3.123.
    EXPECT_NEAR(back.m_externalPriceCoefficient, 1.25f, 5e-4f);
    EXPECT_NEAR(back.m_regenerationPeriod, 7.5f, 5e-4f);
    EXPECT_NEAR(back.m_dispersion, 20.0f, 5e-4f);
    EXPECT_NEAR(back.m_randomPriceCoefficient, article.m_randomPriceCoefficient, 5e-4f);
    EXPECT_NEAR(back.m_afterLastRegeneration, 3.123f, 5e-4f);
    EXPECT_THAT(test::SaveToString(*document), ::testing::Not(::testing::HasSubstr("AmountDynamic")))
        << "written only when not 1";
}

TEST_F(Articles, DataErrorsAreLoggedAndTheArticleStaysUsable)
{
    {
        test::LogCapture log;
        const Article empty = FromTownData("Amount='3'");
        EXPECT_THAT(log.texts(), ::testing::Contains("Empty ware prototype name for article in town. See towns.xml."));
        EXPECT_EQ(asserts.texts(), std::vector<std::string>{"Critical error, see log"});
        // The later checks compare the complete list of assertions, so an expected one has to be
        // cleared before the next step.
        asserts.clear();
        EXPECT_EQ(empty.GetPrototypeId(), -1);
    }
    {
        test::LogCapture log;
        // Export is given so that the thousandfold price does not apply. Both prices then show the
        // floor of 1 that remains without a known ware.
        const Article unknown = FromTownData("Prototype='gold' Export='1'");
        EXPECT_THAT(log.texts(),
                    ::testing::Contains("Unknown ware prototype name: 'gold' for article in town. See towns.xml."));
        EXPECT_EQ(asserts.texts(), std::vector<std::string>{"Critical error, see log"});
        asserts.clear();
        EXPECT_EQ(unknown.GetPrototypeId(), -1);
        EXPECT_EQ(unknown.GetBuyPrice(), 1);
        EXPECT_EQ(unknown.GetSellPrice(), 1);
    }
    // The amount is unsigned, so storing -4 would wrap to more than four billion. The value is
    // skipped and the stock stays at 0.
    Article article = FromTownData("Prototype='scrap' Amount='-4'");
    EXPECT_EQ(article.GetAmount(), 0u) << "a negative amount is ignored";
    auto document = test::ParseDocument("<Article BasePrice='-5' Dispersion='120'/>");
    auto element = test::NewHandle(*document);
    document->FirstChild(element.get(), "Article");
    // Loading the runtime form over an existing article changes only what is accepted: the
    // negative base price leaves the 90 read from the prototype, while the dispersion of 120 is
    // reported and stored all the same.
    article.LoadRuntimeFromXml(document.get(), element.get());
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"m_dispersion >= 0.0f && m_dispersion <= 100.0f"});
    EXPECT_EQ(article.m_dispersion, 120.0f) << "kept after the assertion";
    EXPECT_EQ(article.m_basePrice, 90u) << "a negative base price is ignored";
}

}  // namespace
}  // namespace articletest
