/*
 * Checks the statistic kinds one by one, without the registry: the text they show, the typed value
 * they hand out and what they write to and read from an XML element. A table of filled statistics
 * covers the texts and values, with limits, ties and zero divisors among the cases. The
 * StatisticXml fixture holds the current document and element for the XML tests; writing moves the
 * element on, and reading replaces both. Reset and Clone are tried on a few kinds directly.
 */
#include "Core/ref_ptr.h"
#include "Core/xml/XmlNode.h"
#include "StatisticClasses.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace statistickindstest {

using namespace ai;
using Attributes = std::map<std::string, std::string>;

// Kind has to be named by the caller, as it cannot be deduced from a lambda; it also fixes the
// type of the lambda's auto parameter. Returning the base pointer lets the different kinds share
// one table.
template <class Kind> ref_ptr<Statistic> Make(std::function<void(Kind&)> fill)
{
    Kind* statistic = new Kind();
    fill(*statistic);
    return ref_ptr<Statistic>(statistic);
}

TEST(StatisticKinds, TextsAndValues)
{
    struct Case {
        const char* what;
        ref_ptr<Statistic> statistic;
        const char* text;
        int valueType;
        const char* value;
    };
    // Sums stop at 2147483647 instead of wrapping. A ratio shows two decimals but hands out a
    // whole percentage, so 1/3 is 33.33 and 33, and a zero denominator counts as 100. A mult keeps
    // its first amount as the factor and only counts later ones: 50, 70, 0 give 3 x 50. Time hands
    // out days, hours, minutes and seconds, and its text leaves out units that are zero: 93784
    // seconds are 86400 + 7200 + 180 + 4, while 999 ms show nothing.
    const Case cases[] = {
        {"int 7", Make<IntStatistic>([](auto& s) { s.Add(3), s.Add(4); }), "7", tkx::AIPARAM_ID, "7"},
        {"int beyond 32 bits", Make<IntStatistic>([](auto& s) { s.Add(2147483647), s.Add(1); }), "2147483647",
         tkx::AIPARAM_ID, "2147483647"},
        {"ratio 1/3", Make<IntIntRatioStatistic>([](auto& s) { s.AddNumerator(1), s.AddDenominator(3); }), "33.33",
         tkx::AIPARAM_ID_LIST, "1 3 33"},
        {"ratio 5/0", Make<IntIntRatioStatistic>([](auto& s) { s.AddNumerator(5); }), "100.00", tkx::AIPARAM_ID_LIST,
         "5 0 100"},
        {"mult 50 70 0", Make<IntMultStatistic>([](auto& s) { s.Add(50), s.Add(70), s.Add(0); }), "3 x 50 = 150",
         tkx::AIPARAM_ID_LIST, "3 50 150"},
        {"mult beyond 32 bits", Make<IntMultStatistic>([](auto& s) { s.Add(2'000'000'000), s.Add(1), s.Add(1); }),
         "3 x 2000000000 = 2147483647", tkx::AIPARAM_ID_LIST, "3 2000000000 2147483647"},
        {"favorite b2 a2 c1", Make<FavoriteStringStatistic>([](auto& s) {
             // Both b and a are counted twice; a wins the tie by name, although b was added first.
             for (const char* name : {"b", "a", "c", "b", "a"})
                 s.Add(name);
         }),
         "a", tkx::AIPARAM_STRING, "a"},
        {"favorite empty", Make<FavoriteStringStatistic>([](auto&) {}), "", tkx::AIPARAM_STRING, ""},
        {"time 0", Make<TimeStatistic>([](auto&) {}), "", tkx::AIPARAM_ID_LIST, "0 0 0 0"},
        {"time 999 ms", Make<TimeStatistic>([](auto& s) { s.Add(999); }), "", tkx::AIPARAM_ID_LIST, "0 0 0 0"},
        {"time 61 s", Make<TimeStatistic>([](auto& s) { s.Add(61'000); }), "01 minutes 01 seconds ",
         tkx::AIPARAM_ID_LIST, "0 0 1 1"},
        {"time 1 day", Make<TimeStatistic>([](auto& s) { s.Add(86'400'000); }), "1 days ", tkx::AIPARAM_ID_LIST,
         "1 0 0 0"},
        {"time 1d 2h 3m 4s", Make<TimeStatistic>([](auto& s) { s.Add(93'784'000); }),
         "1 days 02 hours 03 minutes 04 seconds ", tkx::AIPARAM_ID_LIST, "1 2 3 4"},
        {"float 2.5", Make<FloatStatistic>([](auto& s) { s.Add(2.5f); }), "2.50", tkx::AIPARAM_FLOAT, "2.500"},
    };
    test::AssertRecorder asserts;
    for (const Case& c : cases) {
        EXPECT_STREQ(c.statistic->GetText().c_str(), c.text) << c.what;
        const tkx::AIParam value = c.statistic->GetValue();
        EXPECT_EQ(value.GetType(), c.valueType) << c.what;
        EXPECT_STREQ(value.ToString().c_str(), c.value) << c.what;
    }
    // Reaching a limit or dividing by zero is an ordinary result and raises no assert.
    EXPECT_TRUE(asserts.texts().empty());
}

TEST(StatisticKinds, ResetEmptiesTheValueButACountKeepsItsFactor)
{
    IntMultStatistic mult;
    mult.Add(50);
    mult.Add(70);
    // The count goes back to 0 but the factor of 50 stays, so the next amount only adds one to the
    // count, even when it is 0.
    mult.Reset();
    EXPECT_STREQ(mult.GetText().c_str(), "0 x 50 = 0");
    mult.Add(0);
    EXPECT_STREQ(mult.GetText().c_str(), "1 x 50 = 50");

    FavoriteStringStatistic favorite;
    favorite.Add("gun");
    favorite.Reset();
    EXPECT_TRUE(favorite.GetCounters().empty());
}

TEST(StatisticKinds, ACopyIsRefusedWithAFreshStatisticOfTheKind)
{
    test::AssertRecorder asserts;
    IntStatistic original;
    original.Add(4);
    ref_ptr<Object> copy(original.Clone());
    // Clone raises an assert and still returns a new object of the same kind, which the ref_ptr
    // takes over. Its count is 0, not the original's 4.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"0"});
    ASSERT_NE(dynamic_cast<IntStatistic*>(copy.get()), nullptr);
    EXPECT_EQ(static_cast<IntStatistic*>(copy.get())->GetCount(), 0);
}

class StatisticXml : public ::testing::Test {
protected:
    // The attributes the statistic writes into a new element.
    Attributes Written(Statistic& statistic)
    {
        // Each call appends another element to the same document, and the member then refers to
        // the latest one, so a test can look at its children after the call.
        element = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "Statistic"));
        document->AppendChild(element.get());
        statistic.WriteToXml(document.get(), element.get());
        return test::AttributesOf(element.get());
    }
    // The statistic read from the element of the text.
    template <class Kind> ref_ptr<Kind> Read(const std::string& text)
    {
        document = test::ParseDocument(text);
        element = test::NewHandle(*document);
        // An ASSERT cannot stand here, because it returns without a value and this method returns
        // a statistic.
        EXPECT_TRUE(document->FirstChild(element.get(), "Statistic"));
        ref_ptr<Kind> statistic(new Kind());
        statistic->ReadFromXml(document.get(), element.get());
        return statistic;
    }

    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    test::XmlHeld<tkx::cmn::XmlNode> element;
};

TEST_F(StatisticXml, EachKindWritesItsAttributes)
{
    FloatStatistic real;
    real.Add(2.5f);
    // The name was never set, so the expected one is taken from the statistic itself.
    EXPECT_EQ(Written(real), (Attributes{{"Name", real.GetName().c_str()}, {"Global", "0"}, {"Value", "2.500"}}));
    IntIntRatioStatistic ratio;
    ratio.AddNumerator(-2);
    ratio.AddDenominator(9);
    EXPECT_EQ(Written(ratio).at("Numerator"), "-2");
    EXPECT_EQ(Written(ratio).at("Denominator"), "9");
    IntMultStatistic mult;
    mult.Add(50);
    mult.Add(50);
    EXPECT_EQ(Written(mult).at("Value"), "2");
    // Only the count is saved. The factor is missing from the element, which is why a mult that is
    // read back starts with a factor of 0.
    EXPECT_EQ(Written(mult).count("Factor"), 0u);
    TimeStatistic time;
    // 2 to the 40th does not fit in 32 bits, so this shows that milliseconds are kept and written
    // in 64.
    time.Add(int64_t(1) << 40);
    EXPECT_EQ(Written(time).at("Milliseconds"), "1099511627776");

    FavoriteStringStatistic favorite;
    Written(favorite);
    auto child = test::NewHandle(*document);
    // Without any counted string there is no Counter child at all.
    EXPECT_FALSE(element->FirstChild(child.get()));
    favorite.Add("b");
    favorite.Add("a");
    Written(favorite);
    // Counters are written in name order, so a comes first though b was added before it.
    ASSERT_TRUE(element->FirstChild(child.get(), "Counter"));
    EXPECT_EQ(test::AttributesOf(child.get()), (Attributes{{"Name", "a"}, {"Value", "1"}}));
}

TEST_F(StatisticXml, ReadingTakesWhatIsPresentAndRefusesWhatDoesNotFit)
{
    auto time = Read<TimeStatistic>(R"(<Statistic Name="T" Global="yes" Milliseconds="1099511627776" />)");
    EXPECT_EQ(time->GetMilliseconds(), int64_t(1) << 40);
    EXPECT_STREQ(time->GetName().c_str(), "T");
    EXPECT_TRUE(time->IsGlobal());
    // An empty number reads as 0, and this happens before the log is captured below.
    EXPECT_EQ(Read<TimeStatistic>(R"(<Statistic Milliseconds="" />)")->GetMilliseconds(), 0);

    auto favorite = Read<FavoriteStringStatistic>(R"(<Statistic>
        <Counter Name="a" Value="-5" /><Counter Name="b" Value="2" /><Counter Name="b" Value="9" /><Counter Value="4" />
    </Statistic>)");
    // A negative count becomes 0, the first of two counters with the same name stays, and a
    // counter without a name is kept under the empty one. That one leads with 4, so the favorite's
    // text is empty.
    EXPECT_EQ(favorite->GetCounters(), (FavoriteStringStatistic::Counters{{"", 4}, {"a", 0}, {"b", 2}}));
    EXPECT_STREQ(favorite->GetText().c_str(), "");

    auto mult = Read<IntMultStatistic>(R"(<Statistic Value="3" />)");
    // The count of 3 is read without a factor. A factor of 0 is still open, so the next amount
    // sets it: adding 20 gives 4 x 20.
    EXPECT_STREQ(mult->GetText().c_str(), "3 x 0 = 0");
    mult->Add(20);
    EXPECT_STREQ(mult->GetText().c_str(), "4 x 20 = 80");

    // Digits up to the first other character are taken, and an odd Global value does not stop the
    // rest from being read.
    EXPECT_EQ(Read<IntStatistic>(R"(<Statistic Global="maybe" Value="12abc" />)")->GetCount(), 12);
    EXPECT_FLOAT_EQ(Read<FloatStatistic>(R"(<Statistic Value="2.500" />)")->GetAmount(), 2.5f);

    test::LogCapture log;
    // The numerator is beyond 32 bits, so it is refused and stays 0, while the denominator beside
    // it is still read. The same goes for nan and for milliseconds beyond 64 bits; each refusal
    // logs the attribute with its text.
    auto ratio = Read<IntIntRatioStatistic>(R"(<Statistic Numerator="99999999999" Denominator="4" />)");
    EXPECT_EQ(ratio->GetNumerator(), 0);
    EXPECT_EQ(ratio->GetDenominator(), 4);
    EXPECT_EQ(Read<FloatStatistic>(R"(<Statistic Value="nan" />)")->GetAmount(), 0.0f);
    EXPECT_EQ(Read<TimeStatistic>(R"(<Statistic Milliseconds="99999999999999999999" />)")->GetMilliseconds(), 0);
    EXPECT_TRUE(test::Logged(log, "Error: number out of range: Numerator=\"99999999999\""));
    EXPECT_TRUE(test::Logged(log, "Error: number out of range: Value=\"nan\""));
    EXPECT_TRUE(test::Logged(log, "Error: number out of range: Milliseconds=\"99999999999999999999\""));
}

}  // namespace statistickindstest
