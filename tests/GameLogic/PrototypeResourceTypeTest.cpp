// Prototypes looked up by resource type, through the installed resource types.
#include "GameObjectFixture.h"

#include "support/TempFolder.h"

#include <map>
#include <string>

namespace gltest {
namespace {

using namespace ai;

// Wares (1) with tyres (2) and their snow tyres (3) below them; fuel (4) stands alone.
struct ResourceTreeFake : IResourceTypes {
    int GetResourceId(const char* name) override
    {
        const auto found = ids.find(name);
        return found == ids.end() ? -1 : found->second;
    }
    CStr GetResourceName(int) override { return CStr(); }
    const ResourceType* GetResourceType(int) override { return nullptr; }
    void GetKindsOf(int, tkx::Vector<int32_t>& ids) override { ids.clear(); }
    int GetPartResourceId(const char*) override { return -1; }
    bool IsKindOf(int type, int ancestor) override
    {
        // Climbs from the type through its parents until the ancestor turns up, so a type counts
        // as its own kind: IsKindOf(3, 1) goes 3, 2, 1 and is true. The chain ends at 0, and a
        // type of -1 never enters the loop. An id missing from the map, such as 9, gets the parent
        // 0 from operator[], which ends the climb as well.
        for (; type > 0; type = parents[type])
            if (type == ancestor)
                return true;
        return false;
    }
    std::map<std::string, int> ids{{"Ware", 1}, {"Tyre", 2}, {"SnowTyre", 3}, {"Fuel", 4}};
    std::map<int, int> parents{{1, 0}, {2, 1}, {3, 2}, {4, 0}};
};

TEST_F(GameObjects, PrototypeIdsByResourceTypeTakeTheTypeAndItsDescendantsInIdOrder)
{
    test::TempFolder folder;
    // The ids follow the order of the items: snow 0, can 1, plain 2, tyre 3, crate 4. The
    // descendants stand before their ancestors here, so a result in tree order would differ from
    // one in id order.
    folder.Write("Objects.xml", "<Prototypes>"
                                "<Item Class=\"Thing\" Name=\"snow\" ResourceType=\"SnowTyre\"/>"
                                "<Item Class=\"Thing\" Name=\"can\" ResourceType=\"Fuel\"/>"
                                "<Item Class=\"Thing\" Name=\"plain\"/>"
                                "<Item Class=\"Thing\" Name=\"tyre\" ResourceType=\"Tyre\"/>"
                                "<Item Class=\"Thing\" Name=\"crate\" ResourceType=\"Ware\"/></Prototypes>");
    ResourceTreeFake types;
    GetObjServices().resourceTypes = &types;
    prototypes.LoadFromFile((folder / "Objects.xml").c_str());
    ASSERT_EQ(prototypes.GetCount(), 5);

    struct Case {
        int type;
        tkx::Vector<int32_t> ids;
    };
    const Case cases[] = {{1, {0, 3, 4}}, {2, {0, 3}}, {3, {0}}, {4, {1}}, {-1, {}}, {9, {}}};
    for (const Case& c : cases) {
        // The stale 42 shows that the call replaces the list, also when nothing matches, as for -1
        // and 9.
        tkx::Vector<int32_t> ids{42};
        prototypes.GetPrototypeIdsByResourceType(c.type, ids);
        EXPECT_EQ(ids, c.ids) << c.type;
    }

    GetObjServices().resourceTypes = nullptr;
    tkx::Vector<int32_t> ids{42};
    prototypes.GetPrototypeIdsByResourceType(1, ids);
    EXPECT_TRUE(ids.empty());
}

}  // namespace
}  // namespace gltest
