#include "GameLogic/Article.h"

#include <gtest/gtest.h>

namespace gltest {
namespace {

using ai::Article;

Article MakeArticle(bool import, bool exporting, int dynamic)
{
    Article article;
    article.m_import = import;
    article.m_export = exporting;
    article.m_amountDynamic = dynamic;
    article.m_amount = 5;
    article.m_minCount = 4;
    article.m_maxCount = 6;
    article.m_regenerationPeriod = 10.0f;
    return article;
}

TEST(Article, RegeneratesOneUnitPerPeriodBetweenTheCounts)
{
    struct Case {
        bool import, exporting;
        int dynamic;
        int afterOne, afterTwo;
    };
    const Case cases[] = {
        {true, false, 1, 4, 4},   // down to the minimum count
        {false, true, 1, 6, 6},   // up to the maximum count
        {true, true, 1, 5, 5},    // loses and regains within one step
        {true, true, 0, 5, 5},    // static
        {true, false, 2, 5, 5},   // only 1 is dynamic
        {false, false, 1, 5, 5},
    };
    for (const Case& c : cases) {
        Article article = MakeArticle(c.import, c.exporting, c.dynamic);
        article.UpdateRegeneration(10.0f);
        EXPECT_EQ(article.GetAmount(), 5) << "not past the period";
        EXPECT_EQ(article.m_afterLastRegeneration, c.dynamic == 1 ? 10.0f : 0.0f);
        article.UpdateRegeneration(0.5f);
        EXPECT_EQ(article.GetAmount(), c.afterOne) << c.import << c.exporting << c.dynamic;
        EXPECT_EQ(article.m_afterLastRegeneration, 0.0f);
        article.UpdateRegeneration(11.0f);
        EXPECT_EQ(article.GetAmount(), c.afterTwo) << c.import << c.exporting << c.dynamic;
    }
    Article both = MakeArticle(true, true, 1);
    both.m_amount = 4;
    both.UpdateRegeneration(11.0f);
    EXPECT_EQ(both.GetAmount(), 5) << "at the minimum only the export acts";
}

TEST(Article, AmountsAndExportFlags)
{
    Article article = MakeArticle(false, true, 0);
    article.m_prototypeId = 12;
    EXPECT_EQ(article.AddAmount(3), 3);
    article.RemoveAmount(7);
    EXPECT_EQ(article.GetAmount(), 1);
    EXPECT_EQ(article.GetPrototypeId(), 12);
    EXPECT_TRUE(article.IsExport());
    EXPECT_FALSE(article.IsExporting());
    article.SetExporting(true);
    EXPECT_TRUE(article.IsExporting());
}

}  // namespace
}  // namespace gltest
