/*
 * Exercises the kernel's table of classes: registering and removing them, looking them up by exact
 * name, creating objects and listing. The fixture adds four test classes before each test and
 * removes them afterwards, so a test that removes one of them must put it back, and one that adds
 * its own must take it out. The table belongs to the shared kernel, so ids are compared with one
 * another, except for Object's fixed 0.
 */
#include "Core/Kernel.h"

#include "Core/Allocate.h"
#include "Core/Object.h"
#include "support/AssertRecorder.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using tkx::g_Kernel;

namespace {
// Registers the test classes for one test and removes them again.
class ClassRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (tkx::Class* cl : kClasses)
            g_Kernel->RegisterClass(cl);
    }
    void TearDown() override
    {
        for (tkx::Class* cl : kClasses)
            g_Kernel->UnregisterClass(cl);
    }
    // The order matters: IdsFollowRegistrationOrder expects Vehicle, Truck and Boat to get
    // consecutive ids.
    inline static tkx::Class* const kClasses[] = {test::Vehicle::StaticClass(), test::Truck::StaticClass(),
                                                  test::Boat::StaticClass(), test::Part::StaticClass()};
};
}  // namespace

TEST_F(ClassRegistry, ObjectIsRegisteredFirst)
{
    tkx::Class* object = g_Kernel->FindClass("Object");
    ASSERT_EQ(object, Object::StaticClass());
    EXPECT_EQ(object->m_classId, 0);
    EXPECT_EQ(g_Kernel->FindClass("object"), nullptr);
}

TEST_F(ClassRegistry, IdsFollowRegistrationOrder)
{
    const int truckId = test::Truck::StaticClass()->m_classId;
    EXPECT_EQ(test::Vehicle::StaticClass()->m_classId + 1, truckId);
    EXPECT_EQ(test::Boat::StaticClass()->m_classId, truckId + 1);
}

TEST_F(ClassRegistry, NewCreatesByNameWithAClearScriptTable)
{
    Object* object = g_Kernel->New("Truck");
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->GetClassName(), "Truck");
    EXPECT_EQ(object->GetScriptTableRef(), 0);
    // A new object has no references yet, so the test deletes it directly.
    EXPECT_EQ(object->GetRefCount(), 0);
    delete object;
    EXPECT_EQ(g_Kernel->New("Lorry"), nullptr);
    EXPECT_EQ(g_Kernel->New("truck"), nullptr);
}

TEST_F(ClassRegistry, AbstractClassAssertsAndGivesNull)
{
    // Part is a registered name without a creation function; the assertion is reported and New
    // still returns null.
    test::AssertRecorder asserts;
    EXPECT_EQ(g_Kernel->New("Part"), nullptr);
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"m_fnCreateObject"}));
}

TEST_F(ClassRegistry, DuplicateNameAssertsAndKeepsTheFirst)
{
    test::AssertRecorder asserts;
    tkx::Class impostor = {"Truck", sizeof(test::Boat), tkx::CreateInstanceOf<test::Boat>, &Object::StaticClass};
    int classCount = 0;
    tkx::Class** classes = nullptr;
    g_Kernel->GetClasses(classes, classCount);
    tkx::Release(classes);

    g_Kernel->RegisterClass(&impostor);
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"0 == cl"}));
    // The refused class still gets the next number, equal to the count before it, while the name
    // keeps leading to the first class.
    EXPECT_EQ(impostor.m_classId, classCount);
    EXPECT_EQ(g_Kernel->FindClass("Truck"), test::Truck::StaticClass());
}

TEST_F(ClassRegistry, RegisteringAClassAgainKeepsItsId)
{
    test::AssertRecorder asserts;
    const int truckId = test::Truck::StaticClass()->m_classId;
    g_Kernel->RegisterClass(test::Truck::StaticClass());
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"0 == cl"}));
    EXPECT_EQ(test::Truck::StaticClass()->m_classId, truckId);
}

// Taking the class count as the next id would clash here: with ids 0 to 8, removing Truck leaves 8
// classes, and 8 is still in use. The freed id has to be reused first.
TEST_F(ClassRegistry, AnUnregisteredClassLeavesItsIdToTheNext)
{
    const int truckId = test::Truck::StaticClass()->m_classId;
    g_Kernel->UnregisterClass(test::Truck::StaticClass());
    tkx::Class lorry = {"Lorry", sizeof(Object), &Object::CreateInstance, &Object::StaticClass};
    g_Kernel->RegisterClass(&lorry);
    EXPECT_EQ(lorry.m_classId, truckId);

    // Truck goes back in both to draw a fresh id beside Lorry and because TearDown unregisters it,
    // which asserts for an unknown class.
    g_Kernel->RegisterClass(test::Truck::StaticClass());
    tkx::Class** classes = nullptr;
    int count = 0;
    g_Kernel->GetClasses(classes, count);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(classes[i]->m_classId);
    tkx::Release(classes);
    g_Kernel->UnregisterClass(&lorry);

    // adjacent_find sees only neighbours, so sorting brings equal ids together.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "two classes share an id";
}

TEST_F(ClassRegistry, UnregisterUnknownAsserts)
{
    test::AssertRecorder asserts;
    tkx::Class stranger = {"Stranger", sizeof(Object), &Object::CreateInstance, &Object::StaticClass};
    g_Kernel->UnregisterClass(&stranger);
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {"cmi != m_classes->end()"}));
    EXPECT_NE(g_Kernel->FindClass("Truck"), nullptr);
}

TEST_F(ClassRegistry, GetClassesInByteOrder)
{
    tkx::Class lower = {"boat", sizeof(Object), &Object::CreateInstance, &Object::StaticClass};
    g_Kernel->RegisterClass(&lower);
    tkx::Class** classes = nullptr;
    int count = 0;
    g_Kernel->GetClasses(classes, count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.emplace_back(classes[i]->m_name);
    tkx::Release(classes);
    g_Kernel->UnregisterClass(&lower);

    // Capitals sort before small letters in byte order, which puts "boat" after "Vehicle". The
    // list is filtered first because other classes may be registered in the same program.
    const std::vector<std::string> expected {"Boat", "Object", "Part", "Truck", "Vehicle", "boat"};
    std::vector<std::string> ours;
    for (const std::string& name : names)
        if (std::find(expected.begin(), expected.end(), name) != expected.end())
            ours.push_back(name);
    EXPECT_EQ(ours, expected);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}
