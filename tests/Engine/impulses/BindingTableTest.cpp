/*
 * Binds key combinations to impulses or scripts and checks which one Search picks for the held
 * keys and the newly pressed key. A combination belongs to one record at a time: binding it
 * elsewhere takes it from its old record, which stays in the table without keys. Search prefers
 * the whole held combination, then those of one key fewer, then goes depth-first into smaller
 * ones, and answers -1 when nothing fits. A plain second implementation of that order checks it on
 * random tables, and a count of allocations limits its work.
 */
#include "Engine/impulses/BindingTable.h"
#include "platform/input/KeyCodes.h"

#include "Core/Kernel.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace {

using tkx::BindingTable;
using tkx::KeySet;

constexpr int A = 1;
constexpr int B = 2;
constexpr int C = 3;

// The impulse that the held keys trigger for the new key.
int SearchOf(BindingTable& table, KeySet held, int newKey, KeySet* matched = nullptr)
{
    // Starts empty, so a search without a match hands an empty set to the caller.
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
    // The record of the first impulse remains after losing its only combination, so two records
    // are expected.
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
    // Binding to the same impulse again adds a second copy, and Unbind removes one copy per call,
    // so the key still works afterwards.
    EXPECT_EQ(table.FindRecordByImpulse(A)->m_keySets.size(), 2u);
    table.Unbind(A, {tkx::KEY_W});
    EXPECT_EQ(table.FindRecordByImpulse(A)->m_keySets.size(), 1u);
    EXPECT_EQ(SearchOf(table, {tkx::KEY_W}, tkx::KEY_W), A);
}

TEST(BindingTable, MovingACombinationHeldTwiceTakesBothCopies)
{
    BindingTable table;
    table.Bind({tkx::KEY_W}, A);
    table.Bind({tkx::KEY_W}, A);
    // Moving to another impulse has to remove both copies. One left behind would come first in the
    // table and still win the search.
    table.Bind({tkx::KEY_W}, B);
    EXPECT_TRUE(table.FindRecordByImpulse(A)->m_keySets.empty());
    EXPECT_EQ(SearchOf(table, {tkx::KEY_W}, tkx::KEY_W), B);
    table.Bind({tkx::KEY_W}, A);
    EXPECT_TRUE(table.FindRecordByImpulse(B)->m_keySets.empty());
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
    // Shift+W is not bound, so the search falls back to W alone, and matched reports only the keys
    // that were used.
    EXPECT_EQ(SearchOf(table, {tkx::KEY_SHIFT, tkx::KEY_W}, tkx::KEY_W, &matched), A);
    EXPECT_EQ(matched, KeySet {tkx::KEY_W});
    // Either key may be the last one pressed, but all keys of the combination must be held:
    // Control alone finds nothing.
    EXPECT_EQ(SearchOf(table, {tkx::KEY_CONTROL, tkx::KEY_W}, tkx::KEY_CONTROL), B);
    EXPECT_EQ(SearchOf(table, {tkx::KEY_CONTROL}, tkx::KEY_CONTROL), -1);
}

TEST(BindingTable, UnbindOfASetTheRecordLacksChangesNothing)
{
    BindingTable table;
    table.Bind({tkx::KEY_CONTROL, tkx::KEY_W}, A);
    // Unbind compares whole sets, so a part of the bound combination does not count. The second
    // call names an impulse that has no record.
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
    // The script's record keeps its place at the front but has no keys left, so it can no longer
    // be found.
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
    // The second script takes the place of the first and adds no third record.
    ASSERT_EQ(table.GetRecords().size(), 2u);
    EXPECT_TRUE(table.FindRecordByImpulse(A)->m_keySets.empty());
    const tkx::BindingRecord& script = table.GetRecords()[1];
    EXPECT_EQ(script.m_impulse, tkx::kScriptImpulse);
    EXPECT_STREQ(script.m_script.c_str(), "Second()");

    KeySet matched;
    CStr text("untouched");
    EXPECT_EQ(table.Search({tkx::KEY_F5}, tkx::KEY_F5, matched, text), tkx::kScriptImpulse);
    EXPECT_STREQ(text.c_str(), "Second()");
    // A miss empties matched but leaves the script text of the last hit, so a caller has to look
    // at the returned impulse first.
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
    // With -1 as the new key, the held keys are tried in turn. Q and W are both bound alone, and W
    // wins by its higher code; Alt has no binding and is passed over.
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
    // Two of the three keys are not enough: a search only drops held keys and never adds any.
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
    // While {W} is unbound nothing ends the first branch early, so the search goes on to the
    // larger combination.
    EXPECT_EQ(SearchOf(table, held, tkx::KEY_W), B);
    table.Bind({tkx::KEY_W}, A);
    KeySet matched;
    EXPECT_EQ(SearchOf(table, held, tkx::KEY_W, &matched), A);
    EXPECT_EQ(matched, KeySet {tkx::KEY_W});
}

// The search order written out without any shortcut: the whole combination, those of one key
// fewer, then depth-first into smaller ones; the first record holding the set wins.
const tkx::BindingRecord* ExhaustiveFind(const BindingTable& table, const KeySet& others, int key, KeySet& matched)
{
    // Looks for exactly this set in table order and stores it in matched only on a hit, so a
    // failed attempt leaves matched as it was.
    const auto exact = [&](const KeySet& keys) -> const tkx::BindingRecord* {
        for (const tkx::BindingRecord& record : table.GetRecords())
            for (const KeySet& set : record.m_keySets)
                if (set == keys) {
                    matched = set;
                    return &record;
                }
        return nullptr;
    };
    // Both helpers take the set by value and return the changed copy, so the set being looped over
    // stays intact.
    const auto with = [](KeySet keys, int code) { return keys.insert(code), keys; };
    const auto without = [](KeySet keys, int code) { return keys.erase(code), keys; };
    const int count = int(others.size());
    // The count leaves out the new key. With at most 3 keys per binding and 4 others held, the
    // sets tried here would have 5 and 4 keys and could not be bound, so only the recursion is
    // left.
    if (count <= table.GetMaxKeys()) {
        if (const tkx::BindingRecord* whole = exact(with(others, key)))
            return whole;
        // With one other key or none, the new key alone is the last set to try. This ends the
        // recursion.
        if (count <= 1)
            return exact(KeySet {key});
        for (int left : others)
            if (const tkx::BindingRecord* record = exact(with(without(others, left), key)))
                return record;
    }
    // Drops one key and repeats the whole order on the rest, going to the bottom of this branch
    // before the next key is dropped.
    for (int left : others)
        if (const tkx::BindingRecord* record = ExhaustiveFind(table, without(others, left), key, matched))
            return record;
    return nullptr;
}

TEST(BindingTable, SearchFindsWhatTheExhaustiveOrderFinds)
{
    // The fixed seed gives the same tables in every run, so a reported round can be repeated.
    std::minstd_rand random(17);
    const auto below = [&](int n) { return int(random() % unsigned(n)); };
    // So few keys make bound and held combinations overlap often.
    constexpr int kKeys = 9;
    for (int round = 0; round < 200; ++round) {
        BindingTable table;
        // Counts down to 0 inclusive, so a table gets 1 to 12 bindings and is never empty.
        for (int binding = below(12); binding >= 0; --binding) {
            KeySet keys;
            // A repeated key does not enlarge the set, so the loop runs until the size is reached.
            // It ends because at most 3 of 9 keys are wanted.
            for (int size = 1 + below(3); int(keys.size()) < size;)
                keys.insert(1 + below(kKeys));
            // Only six impulses for up to 12 bindings, so records collect several combinations and
            // combinations move between records.
            table.Bind(keys, below(6));
        }
        KeySet held;
        for (int size = 1 + below(7); int(held.size()) < size;)
            held.insert(1 + below(kKeys));
        for (int newKey : held) {
            KeySet expected, found;
            // ExhaustiveFind wants the new key apart from the others, while Search takes the full
            // held set with the new key in it.
            const tkx::BindingRecord* record = ExhaustiveFind(table, [&] {
                KeySet others = held;
                others.erase(newKey);
                return others;
            }(), newKey, expected);
            const int impulse = SearchOf(table, held, newKey, &found);
            ASSERT_EQ(impulse, record ? record->m_impulse : -1) << "round " << round << " key " << newKey;
            if (record) {
                ASSERT_EQ(found, expected) << "round " << round << " key " << newKey;
            }
        }
    }
}

// Sets are copied on the kernel heap at every step of the search, so its allocations measure its
// work: with ten held keys that no binding uses the search must stay far below the factorial.
TEST(BindingTable, SearchWorkGrowsPolynomiallyWithTheHeldKeys)
{
    BindingTable table;
    table.Bind({tkx::KEY_CONTROL, tkx::KEY_SHIFT, tkx::KEY_F12}, A);
    table.Bind({tkx::KEY_W}, B);
    table.Bind({tkx::KEY_ALT, tkx::KEY_1}, C);
    const int unbound[] = {tkx::KEY_F, tkx::KEY_G, tkx::KEY_K, tkx::KEY_O, tkx::KEY_Y,
                           tkx::KEY_Z, tkx::KEY_8, tkx::KEY_9, tkx::KEY_0, tkx::KEY_F2};
    const KeySet held(std::begin(unbound), std::end(unbound));
    // Static, so that the lambda can use them without a capture; only a lambda without captures
    // converts to a plain function pointer.
    static int allocations = 0;
    static tkx::Kernel::AllocateFn kernelAllocate = nullptr;
    kernelAllocate = tkx::g_Kernel->m_allocate;
    tkx::g_Kernel->m_allocate = [](size_t size) {
        ++allocations;
        return kernelAllocate(size);
    };
    allocations = 0;
    const int nothing = SearchOf(table, held, tkx::KEY_F2);
    const int nothingAllocations = allocations;
    KeySet heldWithW = held;
    heldWithW.insert(tkx::KEY_W);
    // Copying and extending the held set also allocates, so the count restarts right before the
    // second search.
    allocations = 0;
    const int w = SearchOf(table, heldWithW, tkx::KEY_W);
    const int wAllocations = allocations;
    // Put back before the checks, so that the hook does not outlive the measurement.
    tkx::g_Kernel->m_allocate = kernelAllocate;

    EXPECT_EQ(nothing, -1);
    EXPECT_EQ(w, B);
    // With 11 keys the limit is 10 * 121 = 1210 allocations, while trying ten keys in every order
    // would take 3628800 steps.
    const int n = int(heldWithW.size());
    EXPECT_LT(nothingAllocations, 10 * n * n) << nothingAllocations;
    EXPECT_LT(wAllocations, 10 * n * n) << wAllocations;
}

TEST(BindingTable, ClearRemovesRecordsButKeepsMaxKeys)
{
    BindingTable table;
    table.Bind({tkx::KEY_A, tkx::KEY_W}, A);
    table.Clear();
    EXPECT_TRUE(table.GetRecords().empty());
    // The maximum is not lowered when the records go, so it can be larger than any combination now
    // bound.
    EXPECT_EQ(table.GetMaxKeys(), 2);
    EXPECT_EQ(SearchOf(table, {tkx::KEY_A, tkx::KEY_W}, tkx::KEY_W), -1);
}

}  // namespace
