/*
 * Checks the registry that keeps statistics by name: finding or creating them by class, saving and
 * loading them as XML, dumping them as text, resetting those of one level and adding time through
 * the clock interface. The fixture registers the kinds, then holds one manager and the current
 * document, which both Load and Save replace. Two classes that are no statistics are registered as
 * well, to show that a name from a file cannot get them constructed.
 */
#include "GameLogic/Statistic/StatisticManager.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/ContainerServices.h"
#include "StatisticClasses.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statisticmanagertest {

using namespace ai;

// A registered class that is no statistic: a statistics file must not get it constructed.
class Bystander : public Object {
public:
    // Counts constructions over the whole run and is never set back, so a count of 0 proves that
    // no test made one.
    Bystander() { ++constructed; }
    static inline int constructed = 0;
    static tkx::Class s_trigger;
    static tkx::Class s_application;
};
// One C++ class stands under two registered names. Its base is Object and not Statistic, so it
// fails the registry's check of kind. The definitions come after the class because sizeof needs it
// complete.
inline tkx::Class Bystander::s_trigger = {"Trigger", sizeof(Bystander), tkx::CreateInstanceOf<Bystander>,
                                          &Object::StaticClass};
inline tkx::Class Bystander::s_application = {"CTessark3d", sizeof(Bystander), tkx::CreateInstanceOf<Bystander>,
                                              &Object::StaticClass};

class StatisticRegistry : public ::testing::Test {
protected:
    // The registry read back from the text of a "Statistics" element.
    void Load(const std::string& statistics)
    {
        document = test::ParseDocument(statistics);
        auto root = test::NewHandle(*document);
        // On failure this leaves only Load, not the test that called it.
        ASSERT_TRUE(document->FirstChild(root.get(), "Statistics"));
        manager.LoadFromXml(document.get(), root.get());
    }
    // The registry saved into a new "Statistics" element of a new document.
    test::XmlHeld<tkx::cmn::XmlNode> Save()
    {
        // The new document stays in the member because the returned element belongs to it; the
        // next Save or Load replaces it, so an element from an earlier call should not be used
        // after that.
        document = test::NewDocument();
        auto root = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "Statistics"));
        document->AppendChild(root.get());
        manager.SaveToXml(document.get(), root.get());
        return root;
    }
    std::vector<std::map<std::string, std::string>> SavedElements()
    {
        auto root = Save();
        std::vector<std::map<std::string, std::string>> elements;
        auto child = test::NewHandle(*document);
        // The same handle is moved along from sibling to sibling, so its attributes are copied out
        // before the next step.
        for (bool found = root->FirstChild(child.get()); found; found = child->NextSibling(child.get())) {
            EXPECT_STREQ(child->GetValue(), "Statistic");
            elements.push_back(test::AttributesOf(child.get()));
        }
        return elements;
    }

    // Declared ahead of the manager, so the classes are registered before it is built and are
    // unregistered only after it and its statistics are gone.
    statisticclasses::RegisteredKinds kinds{{&Bystander::s_trigger, &Bystander::s_application}};
    test::AssertRecorder asserts;
    StatisticManager manager;
    test::XmlHeld<tkx::cmn::XmlFile> document;
};

TEST_F(StatisticRegistry, ANameKeepsItsKindAndTypedGettersRefuseAnother)
{
    Statistic* gdp = manager.GetStatistic("GDPL", "IntStatistic");
    ASSERT_NE(gdp, nullptr);
    static_cast<IntStatistic*>(gdp)->Add(5);
    // The name decides: once GDPL exists, the class asked for here is ignored and the same
    // IntStatistic comes back.
    EXPECT_EQ(manager.GetStatistic("GDPL", "FloatStatistic"), gdp);
    EXPECT_STREQ(gdp->GetClassName(), "IntStatistic");
    EXPECT_STREQ(gdp->GetName().c_str(), "GDPL");

    test::LogCapture log;
    // The typed getter cannot hand out another kind as the one asked for, so it returns null and
    // logs both class names.
    EXPECT_EQ(manager.GetStatistic<FavoriteStringStatistic>("GDPL"), nullptr);
    EXPECT_TRUE(test::Logged(log, "Error: statistic 'GDPL' is a IntStatistic, not a FavoriteStringStatistic"));
    ASSERT_EQ(manager.GetStatistic<IntStatistic>("GDPL"), gdp);
    EXPECT_EQ(manager.GetStatistic<IntStatistic>("GDPL")->GetCount(), 5);
    EXPECT_NE(manager.GetStatistic<TimeStatistic>("GameTimeL"), nullptr);
    // GDPL and GameTimeL; the two requests with another class added nothing.
    EXPECT_EQ(manager.GetCount(), 2);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(StatisticRegistry, OnlyStatisticKindsAreEverConstructed)
{
    test::LogCapture log;
    // Covers a name that is not registered, two registered classes of another kind, the base class
    // itself and an empty name.
    for (const char* className : {"Nope", "Trigger", "CTessark3d", "Statistic", ""})
        EXPECT_EQ(manager.GetStatistic(CStr("X") + className, className), nullptr) << className;
    EXPECT_EQ(Bystander::constructed, 0);
    EXPECT_EQ(manager.GetCount(), 0);
    // One assert for each of the five names; the unregistered one is also logged by the kernel.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(5, "IS_KIND_OF( res, Statistic )"));
    EXPECT_TRUE(test::Logged(log, "Kernel::New -- class Nope is not registered "));

    // Cleared so that the asserts counted next come from loading alone: two, for A and B. The bad
    // elements are skipped and C after them still loads.
    asserts.clear();
    Load(R"(<Statistics>
        <Statistic ClassName="Nope" Name="A" />
        <Statistic ClassName="Trigger" Name="B" />
        <Statistic ClassName="IntStatistic" Name="C" Value="3" />
    </Statistics>)");
    EXPECT_EQ(Bystander::constructed, 0);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, "IS_KIND_OF( res, Statistic )"));
    EXPECT_EQ(manager.GetCount(), 1);
    EXPECT_STREQ(manager.DumpToText().c_str(), "C\t3\n");
}

TEST_F(StatisticRegistry, SavedFormLoadsBackEveryKind)
{
    EXPECT_TRUE(SavedElements().empty());
    EXPECT_STREQ(manager.DumpToText().c_str(), "");

    IntStatistic* bonus = manager.GetStatistic<IntStatistic>("BonusTotal");
    bonus->SetGlobal(true);
    bonus->Add(40);
    manager.GetStatistic<IntStatistic>("BonusTotalL")->Add(40);
    manager.GetStatistic<FloatStatistic>("PathElapsedL")->Add(12.25f);
    // A denominator without a numerator gives 0.00, unlike the 100.00 of a zero denominator.
    manager.GetStatistic<IntIntRatioStatistic>("HitRatioL")->AddDenominator(4);
    manager.GetStatistic<FavoriteStringStatistic>("FavoriteGunL")->Add("cannon");
    manager.GetStatistic<IntMultStatistic>("ZombieKilledL")->Add(30);
    manager.GetStatistic<TimeStatistic>("GameTimeL")->Add(61'000);
    const std::string dump = manager.DumpToText().c_str();
    // Lines are a name, a tab and the text, in name order and not in the order of creation.
    EXPECT_EQ(dump,
              "BonusTotal\t40\nBonusTotalL\t40\nFavoriteGunL\tcannon\nGameTimeL\t01 minutes 01 seconds \n"
              "HitRatioL\t0.00\nPathElapsedL\t12.25\nZombieKilledL\t1 x 30 = 30\n");

    const auto elements = SavedElements();
    ASSERT_EQ(elements.size(), 7u);
    EXPECT_EQ(elements[0], (std::map<std::string, std::string>{
                               {"ClassName", "IntStatistic"}, {"Name", "BonusTotal"}, {"Global", "1"}, {"Value", "40"}}));
    // Starts at 1 because the first element, BonusTotal, is the only one set global.
    for (size_t i = 1; i < elements.size(); ++i)
        EXPECT_EQ(elements[i].at("Global"), "0");
    auto root = Save();
    auto first = test::NewHandle(*document);
    ASSERT_TRUE(root->FirstChild(first.get()));
    // The maps above sort attributes by name and lose their order in the file, so the place of
    // ClassName as the first one has to be read from the element itself.
    auto attribute = test::Hold(first->CreateAttributeHandle());
    ASSERT_TRUE(first->FirstAttribute(attribute.get()));
    EXPECT_STREQ(attribute->GetName(), "ClassName");

    // A separate registry, so nothing in the second dump can be left over from the first.
    StatisticManager loaded;
    loaded.LoadFromXml(document.get(), root.get());
    // The factor of a count of equal amounts is not saved.
    EXPECT_EQ(std::string(loaded.DumpToText().c_str()),
              "BonusTotal\t40\nBonusTotalL\t40\nFavoriteGunL\tcannon\nGameTimeL\t01 minutes 01 seconds \n"
              "HitRatioL\t0.00\nPathElapsedL\t12.25\nZombieKilledL\t1 x 0 = 0\n");
    EXPECT_TRUE(loaded.FindStatistic("BonusTotal")->IsGlobal());
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(StatisticRegistry, LoadingReplacesEverythingAndTheFirstOfANameStays)
{
    manager.GetStatistic<IntStatistic>("Old")->Add(1);
    // Old is gone although the file names no statistic, and the element of another name is passed
    // over.
    Load("<Statistics><Other /></Statistics>");
    EXPECT_EQ(manager.GetCount(), 0);

    Load(R"(<Statistics>
        <Statistic ClassName="IntStatistic" Name="Same" Value="1" />
        <Statistic ClassName="FloatStatistic" Name="Same" Value="2" />
        <Statistic ClassName="IntStatistic" Value="9" />
    </Statistics>)");
    // Same is kept once, with its first class and value, and the statistic without a name counts
    // as the second.
    EXPECT_EQ(manager.GetCount(), 2);
    EXPECT_STREQ(manager.FindStatistic("Same")->GetClassName(), "IntStatistic");
    EXPECT_STREQ(manager.FindStatistic("Same")->GetText().c_str(), "1");

    // A missing element empties the registry just as an empty one does.
    manager.LoadFromXml(document.get(), nullptr);
    EXPECT_EQ(manager.GetCount(), 0);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(StatisticRegistry, ALevelResetTouchesOnlyThatLevelsCountsAndMakesNoNames)
{
    // FastCompletionL ends in L and yet keeps its 7, so the reset goes by known names with the
    // level added and not by the last letter. GDPM belongs to another level and BonusTotal to
    // none.
    for (const char* name : {"GDPL", "FastCompletionL", "BonusTotal", "GDPM", "BonusTotalL"})
        manager.GetStatistic<IntStatistic>(name)->Add(7);
    manager.GetStatistic<TimeStatistic>("GameTimeL")->Add(5'000);
    manager.GetStatistic<IntMultStatistic>("ZombieKilledL")->Add(50);
    manager.ResetLevelStatistics("L");
    EXPECT_EQ(std::string(manager.DumpToText().c_str()),
              "BonusTotal\t7\nBonusTotalL\t0\nFastCompletionL\t7\nGDPL\t0\nGDPM\t7\nGameTimeL\t\n"
              "ZombieKilledL\t0 x 50 = 0\n");
    // Five int statistics, one time and one mult: names the reset knows but did not find were not
    // created.
    EXPECT_EQ(manager.GetCount(), 7);
}

TEST_F(StatisticRegistry, TheContainersClocksCountIntoTimeStatisticsOnly)
{
    ITimeStatistics& clocks = manager;
    // The first call creates the time statistic. The single millisecond added next would be lost
    // if the sum went through a float.
    clocks.AddTime("GameTimeL", int64_t(1) << 40);
    clocks.AddTime("GameTimeL", 1);
    EXPECT_EQ(manager.GetStatistic<TimeStatistic>("GameTimeL")->GetMilliseconds(), (int64_t(1) << 40) + 1);
    manager.GetStatistic<IntStatistic>("RealTimeL");
    // The name is already taken by an IntStatistic, so the time is dropped and the count stays 0.
    clocks.AddTime("RealTimeL", 1000);
    EXPECT_STREQ(manager.FindStatistic("RealTimeL")->GetText().c_str(), "0");
}

}  // namespace statisticmanagertest
