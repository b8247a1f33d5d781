// Game objects (GameObjectFixture.h) with resource types for the grid inventory tests: a resource
// manager loaded from a small tree and installed, prototypes of things of those types, and an
// owner that counts the mass updates a repository asks of it.
#pragma once
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/ResourceManager.h"
#include "GameObjectFixture.h"
#include "support/TempFolder.h"

namespace gltest {

// The ids of the tree below.
enum GridType {
    SQUARE,   // 2 x 2
    CELL,     // 1 x 1
    CELL_B,   // 1 x 1, below CELL
    CELL_C,   // 1 x 1, below CELL
    TALL,     // 1 x 2
    NO_SIZE,  // -1 x -1
    FLAT,     // 0 x 4
    CELL_D,   // 1 x 1
};

inline constexpr const char* kGridTypes = "<ResourceTypes>"
                                          "<Type Name='SQUARE' geomsize='2 2'/>"
                                          "<Type Name='CELL' geomsize='1 1'><Type Name='CELL_B'/><Type Name='CELL_C'/></Type>"
                                          "<Type Name='TALL' geomsize='1 2'/>"
                                          "<Type Name='NO_SIZE'/>"
                                          "<Type Name='FLAT' geomsize='0 4'/>"
                                          "<Type Name='CELL_D' geomsize='1 1'/>"
                                          "</ResourceTypes>";

// Counts its mass updates and notes how many items the watched repository held at the last.
class MassOwner : public Thing, public ai::IRepositoryOwner {
public:
    void UpdateMass() override
    {
        ++massUpdates;
        itemsSeen = watched ? watched->GetItemsCount() : -1;
    }
    int massUpdates = 0;
    const ai::GeomRepository* watched = nullptr;
    int itemsSeen = -1;
};

class Grids : public GameObjects {
protected:
    Grids()
    {
        folder.Write("Types.xml", kGridTypes);
        types.LoadResourceTypes((folder / "Types.xml").c_str());
        ai::GetObjServices().resourceTypes = &types;
        folder.Write("Objects.xml", "<Prototypes>"
                                    "<Item Class='Thing' Name='crate' ResourceType='SQUARE'/>"
                                    "<Item Class='Thing' Name='can' ResourceType='CELL'/>"
                                    "<Item Class='Thing' Name='bolt' ResourceType='CELL_B'/>"
                                    "<Item Class='Thing' Name='post' ResourceType='TALL'/>"
                                    "<Item Class='Thing' Name='ghost' ResourceType='NO_SIZE'/></Prototypes>");
        prototypes.LoadFromFile((folder / "Objects.xml").c_str());
    }

    // A new object of the prototype in the container.
    Thing* Make(const char* prototype)
    {
        const ai::ObjId id = container->CreateObject(prototypes.GetPrototypeIdByName(prototype), "", ai::INVALID_ID);
        return static_cast<Thing*>(container->GetEntityByObjId(id));
    }
    ai::GeomRepositoryItem ObjectItem(const char* prototype)
    {
        return ai::GeomRepositoryItem::MakeObjectItem(Make(prototype)->GetId());
    }
    static ai::GeomRepositoryItem Stack(int type, int amount)
    {
        return ai::GeomRepositoryItem::MakeResourceItem(type, amount);
    }
    // Places the item at the cell; the test fails when it does not go there.
    static void Put(ai::GeomRepository& repository, ai::GeomRepositoryItem item, int x, int y)
    {
        ASSERT_TRUE(repository.AddItemAt(item, x, y)) << x << " " << y;
    }
    // The top-left cells of the items in order.
    static std::vector<std::pair<int, int>> Places(const ai::GeomRepository& repository)
    {
        std::vector<std::pair<int, int>> places;
        for (const ai::GeomRepositoryItem& item : repository.GetItems())
            places.emplace_back(item.m_posX, item.m_posY);
        return places;
    }

    test::TempFolder folder;
    ai::ResourceManager types;
};

}  // namespace gltest
