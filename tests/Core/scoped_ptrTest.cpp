/*
 * Checks that scoped_ptr deletes its object on replacement and at scope exit, keeps it when reset
 * to the same pointer, and asserts on null.
 */
#include "Core/scoped_ptr.h"

#include "support/AssertRecorder.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

TEST(scoped_ptr, DeletesOnResetAndDestruction)
{
    const int aliveBefore = test::Alive();
    {
        scoped_ptr<Object> owner(new test::Vehicle());
        Object* second = new test::Vehicle();
        owner.reset(second);
        EXPECT_EQ(test::Alive(), aliveBefore + 1);
        owner.reset(second);  // the same object stays
        EXPECT_EQ(owner.get(), second);
        EXPECT_EQ(test::Alive(), aliveBefore + 1);
    }
    EXPECT_EQ(test::Alive(), aliveBefore);
}

TEST(scoped_ptr, NullAsserts)
{
    test::AssertRecorder asserts;
    scoped_ptr<Object> owner(nullptr);
    EXPECT_EQ(owner.operator->(), nullptr);
    owner.reset(nullptr);
    // The constructor and reset test their argument p, operator-> the stored m_ptr, in call order.
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"0 != p", "0 != m_ptr", "0 != p"}));
}
