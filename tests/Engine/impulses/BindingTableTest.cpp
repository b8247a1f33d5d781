#include "Engine/impulses/BindingTable.h"
#include "Engine/impulses/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

using tkx::BindingTable;
using tkx::KeySet;

constexpr int A = 1;
constexpr int B = 2;
constexpr int C = 3;

// The impulse that the held keys trigger for the new key.
int SearchOf(BindingTable& table, KeySet held, int newKey, KeySet* matched = nullptr)
{
    KeySet found;
    CStr script;
    const int impulse = table.Search(held, newKey, found, script);
    if (matched)
        *matched = found;
    return impulse;
}

TEST(BindingTable, RebindingACombinationMovesIt)
{
    BindingTable table;
    table.Bind({tkx::KEY_W}, A);
    table.Bind({tkx::KEY_W}, B);
    ASSERT_EQ(table.GetRecords().size(), 2u);
    EXPECT_TRUE(table.FindRecordByImpulse(A)->m_keySets.empty());
    EXPECT_EQ(table.FindRecordByImpulse(B)->m_keySets, (tkx::Vector<KeySet> {{tkx::KEY_W}}));
    EXPECT_EQ(SearchOf(table, {tkx::KEY_W}, tkx::KEY_W), B);
}

TEST(BindingTable, SameCombinationTwiceIsHeldTwiceAndUnboundOnce)
{
    BindingTable table;
    table.Bind({tkx::KEY_W}, A);
    table.Bind({tkx::KEY_W}, A);
    EXPECT_EQ(table.FindRecordByImpulse(A)->m_keySets.size(), 2u);
    table.Unbind(A, {tkx::KEY_W});
    EXPECT_EQ(table.FindRecordByImpulse(A)->m_keySets.size(), 1u);
    EXPECT_EQ(SearchOf(table, {tkx::KEY_W}, tkx::KEY_W), A);
}

TEST(BindingTable, LargestCombinationWithTheNewKeyWins)
{
    BindingTable table;
    table.Bind({tkx::KEY_CONTROL, tkx::KEY_W}, B);
    table.Bind({tkx::KEY_W}, A);
    KeySet matched;
    EXPECT_EQ(SearchOf(table, {tkx::KEY_CONTROL, tkx::KEY_W}, tkx::KEY_W, &matched), B);
    EXPECT_EQ(matched, (KeySet {tkx::KEY_W, tkx::KEY_CONTROL}));
    EXPECT_EQ(SearchOf(table, {tkx::KEY_W}, tkx::KEY_W), A);
    EXPECT_EQ(SearchOf(table, {tkx::KEY_SHIFT, tkx::KEY_W}, tkx::KEY_W, &matched), A);
    EXPECT_EQ(matched, KeySet {tkx::KEY_W});
    EXPECT_EQ(SearchOf(table, {tkx::KEY_CONTROL, tkx::KEY_W}, tkx::KEY_CONTROL), B);
    EXPECT_EQ(SearchOf(table, {tkx::KEY_CONTROL}, tkx::KEY_CONTROL), -1);
}

TEST(BindingTable, UnbindOfASetTheRecordLacksChangesNothing)
{
    BindingTable table;
    table.Bind({tkx::KEY_CONTROL, tkx::KEY_W}, A);
    table.Unbind(A, {tkx::KEY_W});
    table.Unbind(B, {tkx::KEY_CONTROL, tkx::KEY_W});
    EXPECT_EQ(table.FindRecordByImpulse(A)->m_keySets, (tkx::Vector<KeySet> {{tkx::KEY_CONTROL, tkx::KEY_W}}));
    EXPECT_EQ(table.GetMaxKeys(), 2);
}

TEST(BindingTable, ImpulseTakesTheCombinationOfAScript)
{
    BindingTable table;
    table.BindToScript({tkx::KEY_F5}, "Save()");
    table.Bind({tkx::KEY_F5}, A);
    ASSERT_EQ(table.GetRecords().size(), 2u);
    EXPECT_EQ(table.GetRecords()[0].m_impulse, tkx::kScriptImpulse);
    EXPECT_TRUE(table.GetRecords()[0].m_keySets.empty());
    EXPECT_EQ(SearchOf(table, {tkx::KEY_F5}, tkx::KEY_F5), A);
}

TEST(BindingTable, NewScriptReplacesTheOldOne)
{
    BindingTable table;
    table.Bind({tkx::KEY_F5}, A);
    table.BindToScript({tkx::KEY_F5}, "First()");
    table.BindToScript({tkx::KEY_F5}, "Second()");
    ASSERT_EQ(table.GetRecords().size(), 2u);
    EXPECT_TRUE(table.FindRecordByImpulse(A)->m_keySets.empty());
    const tkx::BindingRecord& script = table.GetRecords()[1];
    EXPECT_EQ(script.m_impulse, tkx::kScriptImpulse);
    EXPECT_STREQ(script.m_script.c_str(), "Second()");

    KeySet matched;
    CStr text("untouched");
    EXPECT_EQ(table.Search({tkx::KEY_F5}, tkx::KEY_F5, matched, text), tkx::kScriptImpulse);
    EXPECT_STREQ(text.c_str(), "Second()");
    EXPECT_EQ(table.Search({tkx::KEY_F6}, tkx::KEY_F6, matched, text), -1);
    EXPECT_STREQ(text.c_str(), "Second()");
    EXPECT_TRUE(matched.empty());
}

TEST(BindingTable, SearchWithoutNewKeyTriesHeldKeysFromTheHighest)
{
    BindingTable table;
    table.Bind({tkx::KEY_Q}, A);
    table.Bind({tkx::KEY_W}, B);
    KeySet matched;
    EXPECT_EQ(SearchOf(table, {tkx::KEY_Q, tkx::KEY_W, tkx::KEY_ALT}, -1, &matched), B);
    EXPECT_EQ(matched, KeySet {tkx::KEY_W});
    EXPECT_EQ(SearchOf(table, {tkx::KEY_ALT}, -1), -1);
}

// The three keys pressed one after the other raise the binding; with a fourth key held the
// combinations of one key fewer find it.
TEST(BindingTable, ThreeKeyBindingFoundWithAndWithoutAFourthKey)
{
    BindingTable table;
    table.Bind({tkx::KEY_CONTROL, tkx::KEY_SHIFT, tkx::KEY_W}, C);
    EXPECT_EQ(table.GetMaxKeys(), 3);
    KeySet matched;
    EXPECT_EQ(SearchOf(table, {tkx::KEY_CONTROL, tkx::KEY_SHIFT, tkx::KEY_W}, tkx::KEY_W, &matched), C);
    EXPECT_EQ(SearchOf(table, {tkx::KEY_X, tkx::KEY_CONTROL, tkx::KEY_SHIFT, tkx::KEY_W}, tkx::KEY_W, &matched), C);
    EXPECT_EQ(matched, (KeySet {tkx::KEY_CONTROL, tkx::KEY_SHIFT, tkx::KEY_W}));
    EXPECT_EQ(SearchOf(table, {tkx::KEY_CONTROL, tkx::KEY_W}, tkx::KEY_W), -1);
}

// With two other keys held, the combinations of one key fewer are all tried before W alone.
TEST(BindingTable, CombinationsOfOneKeyFewerComeFirst)
{
    BindingTable table;
    table.Bind({tkx::KEY_A, tkx::KEY_W}, B);
    table.Bind({tkx::KEY_W}, A);
    KeySet matched;
    EXPECT_EQ(SearchOf(table, {tkx::KEY_A, tkx::KEY_S, tkx::KEY_W}, tkx::KEY_W, &matched), B);
    EXPECT_EQ(matched, (KeySet {tkx::KEY_A, tkx::KEY_W}));
}

// Depth-first: with A, S, D, F and W held, the first branch (without A) reaches {W} alone
// before a later branch (without S) reaches the larger {A, F, W}.
TEST(BindingTable, RecursionIsDepthFirst)
{
    BindingTable table;
    table.Bind({tkx::KEY_A, tkx::KEY_F, tkx::KEY_W}, B);
    const KeySet held {tkx::KEY_A, tkx::KEY_S, tkx::KEY_D, tkx::KEY_F, tkx::KEY_W};
    EXPECT_EQ(SearchOf(table, held, tkx::KEY_W), B);
    table.Bind({tkx::KEY_W}, A);
    KeySet matched;
    EXPECT_EQ(SearchOf(table, held, tkx::KEY_W, &matched), A);
    EXPECT_EQ(matched, KeySet {tkx::KEY_W});
}

TEST(BindingTable, ClearRemovesRecordsButKeepsMaxKeys)
{
    BindingTable table;
    table.Bind({tkx::KEY_A, tkx::KEY_W}, A);
    table.Clear();
    EXPECT_TRUE(table.GetRecords().empty());
    EXPECT_EQ(table.GetMaxKeys(), 2);
    EXPECT_EQ(SearchOf(table, {tkx::KEY_A, tkx::KEY_W}, tkx::KEY_W), -1);
}

}  // namespace
