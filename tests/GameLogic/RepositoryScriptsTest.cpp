// The script methods of grid inventories, called from Lua: adding, removing, counting and trying
// objects by prototype name, and the bound on the objects one call makes.
#include "GridFixture.h"
#include "RepositoryWorldFixture.h"

#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <climits>

namespace repositoryscripttest {
namespace {

using ai::GeomRepository;

// CallFunction finds a function by its name, so each method gets a small Lua function that passes
// its arguments on and returns the answer.
constexpr const char* kScript = R"(
function repository_add(repository, name, amount) return repository:AddItems(name, amount) end
function repository_remove(repository, name, amount) return repository:RemoveItems(name, amount) end
function repository_has(repository, name, amount) return repository:HasAmountOfItems(name, amount) end
function repository_can_place(repository, name, amount) return repository:CanPlaceItems(name, amount) end
)";

class RepositoryScripts : public repositoryworld::RepositoryWorld {
protected:
    RepositoryScripts()
    {
        LoadWith("<Item Class='WanderersGenerator' Name='spawner' ResourceType='GOODS'/>");
        // A failed script shows up as a test failure here. ASSERT macros cannot be used in a
        // constructor, hence the EXPECT.
        EXPECT_EQ(Server()->Execute(kScript, "repository_script_test"), SCRIPT_OK);
        container->AddObject(&owner);
        ground->SetOwner(&owner);
    }
    // The grid lets go of its objects before the members and the base are destroyed. Clear(false)
    // empties the grid but leaves the objects in the container.
    ~RepositoryScripts() override { ground->Clear(false); }
    static ScriptServer* Server() { return tkx::g_Kernel->GetScriptServer(); }

    // The method's answer through its script function; the test fails when the call fails.
    bool Call(const char* function, const char* name, int amount)
    {
        sArgStack stack;
        // The arguments go in the order of the Lua parameters: repository, name, amount.
        stack.PushIn().SetObject(ground.get());
        stack.PushIn().SetString(name);
        stack.PushIn().SetInt(amount);
        // After a failed call there is no result to read. The added failure marks the test, so the
        // false returned here cannot pass for an answer of the method.
        if (Server()->CallFunction(function, stack, 1) != SCRIPT_OK) {
            ADD_FAILURE() << GetLastScriptError()->m_message.c_str();
            return false;
        }
        return stack.NextOut().GetBool();
    }
    // The objects of the container once the removed ones are gone.
    int LiveObjects()
    {
        // Removed objects are at first just marked and would still be counted, so they are deleted
        // before the count.
        container->DeleteMarkedObjects();
        return container->GetCount();
    }

    // Room for two barrels.
    ref_ptr<GeomRepository> ground = new GeomRepository(4, 2);
    gltest::MassOwner& owner = *new gltest::MassOwner;
};

TEST_F(RepositoryScripts, CountingAndRemovingByName)
{
    // An amount of zero is met by any grid, even for a name without a prototype. Asking for one of
    // an unknown name logs an error and answers false.
    EXPECT_TRUE(Call("repository_has", "anything", 0));
    test::LogCapture log;
    EXPECT_FALSE(Call("repository_has", "nothing", 1));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Error: No prototype 'nothing' registered"});

    test::Crate* scrap = New<test::Crate>("scrap");
    Hold(*ground, scrap);
    EXPECT_TRUE(Call("repository_has", "scrap", 1));
    EXPECT_FALSE(Call("repository_has", "scrap", 2));
    // Removing is all or nothing: one scrap is held and two are asked for, so the call fails and
    // the scrap stays where it is.
    EXPECT_FALSE(Call("repository_remove", "scrap", 2));
    EXPECT_EQ(HeldIds(*ground), std::vector<ai::ObjId>{scrap->GetId()}) << "nothing taken";
    EXPECT_TRUE(Call("repository_remove", "scrap", 1));
    EXPECT_TRUE(ground->GetItems().empty());
    EXPECT_EQ(scrap->GetParentRepository(), nullptr);
    EXPECT_FALSE(IsRemoved(scrap)) << "taken out, not deleted";
}

TEST_F(RepositoryScripts, TryingPlacesRealObjectsAndTakesThemAway)
{
    Hold(*ground, New<test::Crate>("scrap"));
    const ai::GeomRepository::Items before = ground->GetItems();
    // Counted while the scrap is held. Clear(false) below leaves the scrap in the container, so
    // the same number still holds for the later checks.
    const int objects = LiveObjects();
    EXPECT_FALSE(Call("repository_can_place", "barrel", 2)) << "the scrap takes a barrel's place";
    // The trial makes objects and places them for real, so both the items of the grid and the
    // number of objects must be back to what they were.
    EXPECT_EQ(ground->GetItems(), before);
    EXPECT_EQ(LiveObjects(), objects);

    ground->Clear(false);
    EXPECT_TRUE(Call("repository_can_place", "barrel", 2));
    EXPECT_FALSE(Call("repository_can_place", "barrel", 3));
    EXPECT_TRUE(ground->GetItems().empty());
    EXPECT_EQ(LiveObjects(), objects);
}

TEST_F(RepositoryScripts, AddingMakesHeldObjectsAndTellsTheOwner)
{
    // Taken before the call, because setting up the fixture may already have told the owner about
    // its mass.
    const int updates = owner.massUpdates;
    EXPECT_TRUE(Call("repository_add", "barrel", 2));
    ASSERT_EQ(ground->GetItemsCount(), 2);
    for (const ai::ObjId id : HeldIds(*ground))
        EXPECT_EQ(container->GetEntityByObjId(id)->GetParentRepository(), ground.get());
    EXPECT_GT(owner.massUpdates, updates);
    // The two barrels fill the grid. The third is refused without an assertion, and those already
    // placed stay.
    EXPECT_FALSE(Call("repository_add", "barrel", 1));
    EXPECT_EQ(ground->GetItemsCount(), 2);
    EXPECT_TRUE(asserts.texts().empty());
}

// Every object covers a cell: an amount above the cells of the grid is refused before any object
// is made, however large.
TEST_F(RepositoryScripts, AnAmountAboveTheCellCountMakesNoObject)
{
    const int objects = LiveObjects();
    // The grid has 4 * 2 = 8 cells, so 9 is the first amount above the bound and INT_MAX the
    // largest an int can pass.
    for (const int amount : {9, 1000000, INT_MAX}) {
        EXPECT_FALSE(Call("repository_can_place", "scrap", amount)) << amount;
        EXPECT_FALSE(Call("repository_add", "scrap", amount)) << amount;
        // GetCount is read without deleting marked objects first, so an object that was made and
        // removed again would be noticed too.
        EXPECT_EQ(container->GetCount(), objects) << amount;
    }
    // The bound itself is allowed: eight scraps of one cell each fill the eight cells.
    EXPECT_TRUE(Call("repository_add", "scrap", 8));
    EXPECT_EQ(ground->GetItemsCount(), 8);
}

// A wanderers generator is prototype data only: making one asserts and gives nothing.
TEST_F(RepositoryScripts, AnObjectThatCannotBeMadeEndsTheCallWithFalse)
{
    // Both calls must stop at the first object that cannot be made. A loop that waited for the
    // full amount would not end.
    EXPECT_FALSE(Call("repository_can_place", "spawner", 1));
    EXPECT_FALSE(Call("repository_add", "spawner", 1));
    EXPECT_TRUE(ground->GetItems().empty());
    const std::vector<std::string>& texts = asserts.texts();
    EXPECT_FALSE(texts.empty());
    // Every recorded text has to be the same "0", so any other assertion set off by the missing
    // object fails the test.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), long(texts.size())) << testing::PrintToString(texts);
}

}  // namespace
}  // namespace repositoryscripttest
