/*
 * Checks how the container and its id table hand out ids, find objects by id and name, delete them
 * late and walk them in order. An id joins a slot with that slot's generation, which rises with
 * each removal, so an old id stops resolving once its slot is freed. Tests on the container delete
 * in two steps, marking and then DeleteMarkedObjects; tests on a bare ObjIdTable use objects on
 * the stack and remove them directly. The fixture also collects assertions and log text, through
 * which refused additions are seen.
 */
#include "GameObjectFixture.h"

#include "GameLogic/Objects/Base/ObjectsInOrder.h"

namespace gltest {
namespace {

using namespace ai;

TEST_F(GameObjects, IdsCarrySlotAndGeneration)
{
    Thing* first = NewThing();
    EXPECT_EQ(container->AddObject(first), 0);
    EXPECT_EQ(container->AddObject(NewThing()), 1);
    first->Remove();
    container->DeleteMarkedObjects();
    Thing* again = NewThing();
    // The freed slot 0 is used again with generation 1: 1 * 16384 + 0.
    EXPECT_EQ(container->AddObject(again), 16384);
    struct Case {
        ObjId id;
        bool resolves;
    };
    // 0 names the right slot in an old generation, and 2 a slot never filled. The low 14 bits of
    // -16384 and INT32_MIN are 0, the slot in use, so a lookup that only masked the id could take
    // them for live ones.
    for (const Case& c : {Case{0, false}, Case{16384, true}, Case{1, true}, Case{2, false}, Case{-1, false},
                          Case{-16384, false}, Case{INT32_MIN, false}})
        EXPECT_EQ(container->GetEntityByObjId(c.id) != nullptr, c.resolves) << c.id;
}

TEST_F(GameObjects, SlotIsRetiredAfterItsLastGeneration)
{
    ObjIdTable table;
    Thing thing;
    // Starts one generation before the last, which spares the test 131070 rounds. Slot and
    // generation take 14 and 17 bits, so 0x1FFFF is the highest generation that keeps an id
    // positive.
    ASSERT_TRUE(table.AddAt(&thing, MakeObjId(0, 0x1FFFE)));
    // With false the table lets go of the object without destroying it, as a Thing on the stack
    // requires.
    table.Remove(table.GetRecord(0), false);
    EXPECT_EQ(table.Add(&thing), MakeObjId(0, 0x1FFFF));
    table.Remove(table.GetRecord(0), false);
    EXPECT_EQ(table.Add(&thing), 1);
    // Two slots are missing from the free ones: slot 0, which is retired for good, and slot 1, now
    // in use.
    EXPECT_EQ(table.GetFreeSlotCount(), size_t(MAX_OBJECTS - 2));
}

TEST_F(GameObjects, AddAtRefusesLiveAndCorruptSlots)
{
    ObjIdTable table;
    Thing a, b;
    ASSERT_TRUE(table.AddAt(&a, 5));
    // The same id again is refused quietly. The same slot under another generation is refused as a
    // critical error.
    EXPECT_FALSE(table.AddAt(&b, 5));
    EXPECT_TRUE(asserts.texts().empty());
    EXPECT_FALSE(table.AddAt(&b, MakeObjId(5, 3)));
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""});
    EXPECT_EQ(table.Get(5), &a);
    EXPECT_EQ(table.GetCount(), 1);
    // The refusal must also leave the linked order alone: slot 5 is still both head and tail, with
    // no successor.
    EXPECT_EQ(table.GetHead(), 5);
    EXPECT_EQ(table.GetTail(), 5);
    EXPECT_EQ(table.GetRecord(5).next, -1);
}

TEST_F(GameObjects, RefusedAddsDumpTheObjectsOncePerRun)
{
    ObjIdTable table;
    Thing a, b;
    ASSERT_TRUE(table.AddAt(&a, 5));
    size_t dumps = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t mark = testlog::Mark();
        EXPECT_FALSE(table.AddAt(&b, MakeObjId(5, 3)));
        const std::string log = testlog::Since(mark);
        EXPECT_NE(log.find("Error: adding object with own objId"), std::string::npos);
        dumps += log.find("Dumping all objects") != std::string::npos;
    }
    // The dump appears once in the whole run, and an earlier test may already have caused it, so 0
    // is as good as 1.
    EXPECT_LE(dumps, 1u);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(3, "!\"Critical error, see log\""));
}

TEST_F(GameObjects, FullTableRefusesTheNextObject)
{
    ObjIdTable table;
    Thing thing;
    // One object fills all slots, since the table does not look for duplicates. Nor does it write
    // the id into the object, which is why the message below still shows -1.
    for (int i = 0; i < MAX_OBJECTS; ++i)
        table.Add(&thing);
    const size_t mark = testlog::Mark();
    EXPECT_EQ(table.Add(&thing), INVALID_ID);
    EXPECT_NE(testlog::Since(mark).find("Error: maximum objects count exceeded: 16384 when attempting to add Thing id = -1"),
              std::string::npos);
    EXPECT_EQ(table.GetCount(), MAX_OBJECTS);
    EXPECT_EQ(asserts.texts().back(), "!\"Critical error, see log\"");
}

TEST_F(GameObjects, NamesFollowTheLaterObject)
{
    Thing* first = NewThing();
    first->SetName("truck");
    Thing* second = NewThing();
    second->SetName("truck");
    container->AddObject(first);
    const ObjId secondId = container->AddObject(second);
    EXPECT_EQ(container->GetObjIdByName("truck"), secondId);
    first->Remove();
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetObjIdByName("truck"), INVALID_ID);
    // Setting the same name twice is harmless, while naming an id that has no object leaves no
    // entry behind.
    container->SetObjName(secondId, "boat");
    container->SetObjName(secondId, "boat");
    container->SetObjName(12345, "ghost");
    EXPECT_EQ(container->GetEntityByObjName("boat"), second);
    EXPECT_EQ(container->GetObjIdByName("ghost"), INVALID_ID);
    EXPECT_EQ(container->GetObjIdByName(""), INVALID_ID);
}

TEST_F(GameObjects, DeferredDeletionDetachesAndDestroysOnce)
{
    Thing* parent = NewThing();
    const ObjId parentId = container->AddObject(parent);
    Thing* child = NewThing();
    child->SetParent(parentId, false);
    const ObjId childId = container->AddObject(child);
    parent->AddChild(child);
    ASSERT_EQ(parent->GetChildren().size(), 1u);
    // The child is marked twice, by its own Remove and by the container. It still has to be
    // destroyed once, and also leave the parent's children and the updating list.
    child->Remove();
    container->MarkForDeletion(childId);
    container->DeleteMarkedObjects();
    EXPECT_TRUE(parent->GetChildren().empty());
    EXPECT_EQ(container->GetCount(), 1);
    EXPECT_EQ(container->GetUpdatingObjects().GetCount(), 1);
}

TEST_F(GameObjects, ClearKeepsPassingObjectsOnlyWithoutForce)
{
    Thing* passing = NewThing();
    container->AddObject(passing);
    container->AddObject(NewThing());
    passing->PassToAnotherMap();
    // Without force the container lets go of the passing object but does not destroy it. From here
    // the test owns it and deletes it below.
    container->Clear(false);
    EXPECT_EQ(container->GetCount(), 0);
    EXPECT_FALSE(passing->IsDead());
    // Numbering starts afresh after a clear, without a generation left over from the earlier slot
    // 0.
    EXPECT_EQ(container->AddObject(NewThing()), 0);
    delete passing;
    container->Clear(true);
    EXPECT_EQ(container->GetCount(), 0);
}

// The range of a class walks the container's order, skips the other classes and meets an
// object added during the walk; the list is taken at the call; without a container there are none.
TEST_F(GameObjects, TheObjectsOfAClassComeInTheContainersOrder)
{
    Thing* first = NewThing();
    container->AddObject(first);
    container->AddObject(new TestTrigger(nullptr));
    Thing* second = NewThing();
    container->AddObject(second);
    std::vector<Thing*> walked;
    for (Thing* thing : ObjectsOf<Thing>()) {
        walked.push_back(thing);
        // Adds on the first round only; since the walk meets what is added, adding on each round
        // would not end.
        if (walked.size() == 1)
            container->AddObject(NewThing());
    }
    ASSERT_EQ(walked.size(), 3u);
    EXPECT_EQ(walked[0], first);
    EXPECT_EQ(walked[1], second);
    EXPECT_EQ(FirstObjectOf<Thing>(), first);
    const tkx::Vector<Thing*> listed = ObjectsInOrder<Thing>();
    container->AddObject(NewThing());
    EXPECT_EQ(listed.size(), 3u);
    // Four things and the trigger, whereas the list taken before the last addition still holds
    // three.
    EXPECT_EQ(ObjectsInOrder<Obj>().size(), 5u);
    // The global is emptied for two checks and then put back. They use EXPECT, which goes on after
    // a failure, so the restoring line is always reached.
    ObjContainer* const objects = theObjects;
    theObjects = nullptr;
    EXPECT_EQ(FirstObjectOf<Thing>(), nullptr);
    EXPECT_TRUE(ObjectsInOrder<Thing>().empty());
    theObjects = objects;
}

}  // namespace
}  // namespace gltest
