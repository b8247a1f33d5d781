/*
 * Covers what ties a game object to its surroundings: the affixes it collects, the belong and logo
 * it takes from a parent, and the events the application receives as objects come and go. The
 * tests are independent of each other, and the last two work through the container of the fixture.
 */
#include "GameObjectFixture.h"

#include "Engine/tkxapp.h"

#include <utility>

namespace gltest {
namespace {

using namespace ai;

struct AffixFake : IAffix {
    AffixFake(int id, int type) : id(id), type(type) {}
    int GetId() const override { return id; }
    int GetType() const override { return type; }
    bool CanApplyTo(Obj*) const override { return true; }
    const char* GetName() const override { return "fake"; }
    int GetResourceType() const override { return -1; }
    int id;
    int type;
};

TEST_F(GameObjects, AffixesAreStoredByType)
{
    Thing thing;
    // Type 0 goes to the prefixes and type 1 to the suffixes; type 2 has no list.
    const AffixFake prefix(4, 0), suffix(5, 1), odd(6, 2);
    EXPECT_TRUE(thing.ApplyAffix(&prefix));
    EXPECT_TRUE(thing.ApplyAffix(&suffix));
    const size_t mark = testlog::Mark();
    // An unknown type logs an error yet still returns true, and its id 6 appears in neither list.
    // A null affix is what returns false.
    EXPECT_TRUE(thing.ApplyAffix(&odd));
    EXPECT_NE(testlog::Since(mark).find("Error: invalid affix type: 2"), std::string::npos);
    EXPECT_EQ(thing.GetPrefixes(), tkx::Vector<int32_t>{4});
    EXPECT_EQ(thing.GetSuffixes(), tkx::Vector<int32_t>{5});
    EXPECT_FALSE(thing.ApplyAffix(nullptr));
}

TEST_F(GameObjects, UnresolvedParentKeepsBelongAndLogo)
{
    Thing* parent = NewThing();
    parent->SetBelong(5);
    parent->SetLogo(9);
    const ObjId parentId = container->AddObject(parent);
    Thing* thing = NewThing();
    container->AddObject(thing);
    // No object answers to this id. The id and the part flag are stored all the same, while belong
    // and logo keep their starting values of 1000 and -1.
    thing->SetParent(parentId + MAX_OBJECTS, true);
    EXPECT_EQ(thing->GetParentId(), parentId + MAX_OBJECTS);
    EXPECT_TRUE(thing->IsPart());
    EXPECT_EQ(thing->GetBelong(), 1000);
    EXPECT_EQ(thing->GetLogo(), -1);
    // Now the parent is found, so its 5 and 9 are copied to the object.
    thing->SetParent(parentId, false);
    EXPECT_EQ(thing->GetBelong(), 5);
    EXPECT_EQ(thing->GetLogo(), 9);
}

// An application whose listener records the events the game objects send it.
class RecordingApplication final : public tkx::tkxApplication {
public:
    RecordingApplication() : tkxApplication("Skidrail.log") {}
    bool InitMedia() override { return true; }
    void DoneMedia() override {}
    void RenderDebugInfo(bool) override {}
    void UpdateGame() override {}
    void OnLoopPass() override {}
    int OnEvent(const tkx::ApplicationEvent& event) override
    {
        // For added and dead objects the first integer of the payload is the object id.
        events.emplace_back(event.m_type, event.m_payload.i[0]);
        return 0;
    }
    std::vector<std::pair<int, int>> events;
};

TEST_F(GameObjects, ApplicationHearsOfAddedDeadAndClearedObjects)
{
    // Must exist before the first object is added, or that event would go unrecorded.
    RecordingApplication application;
    const ObjId first = container->AddObject(NewThing());
    Thing* second = NewThing();
    const ObjId secondId = container->AddObject(second);
    // Killing, removing and clearing together report the death of the second object once. Clear
    // then reports the first one, and the cleared event comes last.
    second->Kill();
    second->Remove();
    container->Clear(true);
    using Event = std::pair<int, int>;
    const std::vector<Event> expected = {{AE_OBJECT_ADDED, first},   {AE_OBJECT_ADDED, secondId},
                                         {AE_OBJECT_DIED, secondId}, {AE_OBJECT_DIED, first},
                                         {AE_OBJECTS_CLEARED, 0}};
    EXPECT_EQ(application.events, expected);
}

}  // namespace
}  // namespace gltest
