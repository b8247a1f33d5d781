/*
 * Checks that ref_ptr keeps an object's count in step with copies and reassignment, and that
 * access through an empty pointer asserts.
 */
#include "Core/ref_ptr.h"

#include "Core/Object.h"
#include "support/AssertRecorder.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

TEST(ref_ptr, CountsItsReferences)
{
    const int aliveBefore = test::Alive();
    ref_ptr<test::Vehicle> first(new test::Vehicle());
    EXPECT_EQ(first->GetRefCount(), 1);
    {
        ref_ptr<test::Vehicle> second = first;
        ref_ptr<Object> base = second;
        // One reference each for first, second and base.
        EXPECT_EQ(first->GetRefCount(), 3);
        second = second.get();  // the same value: no early release
        EXPECT_EQ(first->GetRefCount(), 3);
    }
    EXPECT_EQ(first->GetRefCount(), 1);
    // The old Vehicle loses its last reference here, so only the new one remains alive.
    first = new test::Vehicle();
    EXPECT_EQ(test::Alive(), aliveBefore + 1);
    first.reset();
    EXPECT_EQ(test::Alive(), aliveBefore);
}

TEST(ref_ptr, EmptyAccessAsserts)
{
    test::AssertRecorder asserts;
    ref_ptr<Object> empty;
    const ref_ptr<Object>& readOnly = empty;
    EXPECT_EQ(empty.operator->(), nullptr);
    EXPECT_EQ(readOnly.operator->(), nullptr);
    // One assert from each operator-> overload.
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"0 != m_ptr", "0 != m_ptr"}));
    EXPECT_FALSE(empty);
}
