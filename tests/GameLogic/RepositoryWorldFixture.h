// A live world for the grid inventories' persistence, scripts and transfers and for chests: the
// parts world (PartsWorldFixture.h) with a resource type tree of the same names and ids that gives
// every type a size, the game's record kinds for the classes the parts world does not make (chests
// among them), crates of the goods kinds and the chest's property names. The tests write their
// prototypes with LoadWith, which adds the chests and crates:
//   "chest"      a chest of the model prim3, the prototype the transfers make
//   "timedChest" a chest with a LifeTime of 30 s
//   "scrap"      a crate of 1 x 1 cells     "barrel" a crate of 2 x 2 cells
#pragma once
#include "PartsWorldFixture.h"

#include "GameLogic/GameClasses.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Chest.h"
#include "GameLogic/ResourceManager.h"

#include <string>
#include <utility>
#include <vector>

namespace repositoryworld {

// The parts world's types in its order, with sizes.
inline constexpr const char* kSizedPartTypes =
    "<ResourceTypes>"
    "<Type Name='VEHICLE_PART' geomsize='3 3'><Type Name='CABIN'/><Type Name='BASKET'/><Type Name='CHASSIS'/></Type>"
    "<Type Name='GUN' geomsize='2 2'><Type Name='SMALL_GUN'/><Type Name='BIG_GUN'/><Type Name='SIDE_GUN'/>"
    "<Type Name='SPECIAL_WEAPON'/></Type>"
    "<Type Name='GADGET' geomsize='1 1'><Type Name='GADGET_WEAPON'/><Type Name='GADGET_COMMON'>"
    "<Type Name='GADGET_SHIELD'/></Type></Type>"
    "<Type Name='GOODS' geomsize='1 1'/>"
    "<Type Name='CRATE' geomsize='2 2'/>"
    "</ResourceTypes>";

inline constexpr const char* kChestsAndCrates =
    "<Item Class='Chest' Name='chest' ModelFile='prim3'/>"
    "<Item Class='Chest' Name='timedChest' ModelFile='prim3' LifeTime='30'/>"
    "<Item Class='Crate' Name='scrap' ResourceType='GOODS' Price='20'/>"
    "<Item Class='Crate' Name='barrel' ResourceType='CRATE' Price='7'/>";

// The parts world's records, the game's for the other classes (chests and wares among them).
inline ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    ai::PrototypeInfo* record = partsworld::MakePartRecord(className);
    return record ? record : ai::CreatePrototypeInfo(className);
}

class RepositoryWorld : public partsworld::PartsWorld {
protected:
    RepositoryWorld() : PartsWorld(&MakeRecord)
    {
        folder.Write("Types.xml", kSizedPartTypes);
        sizedTypes.LoadResourceTypes((folder / "Types.xml").c_str());
        ai::GetObjServices().resourceTypes = &sizedTypes;
        ai::SimplePhysicObj::RegisterProperties(nullptr);
        ai::Chest::RegisterProperties();
    }

    // The chests and crates above and the items, loaded and refreshed; the log since.
    std::string LoadWith(const std::string& items) { return Load(kChestsAndCrates + items); }
    // A new built object of the prototype at the position.
    template <class Kind = ai::Obj> Kind* NewAt(const char* name, const CVector& position)
    {
        Kind* object = New<Kind>(name);
        if (auto* physic = dynamic_cast<ai::PhysicObj*>(object))
            physic->SetPosition(position);
        return object;
    }
    ai::Chest* NewChest(const char* name = "chest", const CVector& position = {64, 5, 64})
    {
        return NewAt<ai::Chest>(name, position);
    }
    static ai::GeomRepositoryItem ItemOf(const ai::Obj* obj)
    {
        return ai::GeomRepositoryItem::MakeObjectItem(obj->GetId());
    }
    // Adds the object's item to the repository from row 0; the test fails when it does not fit.
    static void Hold(ai::GeomRepository& repository, const ai::Obj* obj)
    {
        ai::GeomRepositoryItem item = ItemOf(obj);
        ASSERT_TRUE(repository.AddItem(item, 0)) << obj->GetDescriptionText();
    }
    // The ids of the objects the repository holds, in item order.
    static std::vector<ai::ObjId> HeldIds(const ai::GeomRepository& repository)
    {
        std::vector<ai::ObjId> ids;
        for (const ai::GeomRepositoryItem& item : repository.GetItems())
            if (item.m_isObject)
                ids.push_back(item.GetObjectId());
        return ids;
    }
    // The top-left cells of the items in order.
    static std::vector<std::pair<int, int>> Places(const ai::GeomRepository& repository)
    {
        std::vector<std::pair<int, int>> places;
        for (const ai::GeomRepositoryItem& item : repository.GetItems())
            places.emplace_back(item.m_posX, item.m_posY);
        return places;
    }
    static bool IsRemoved(const ai::Obj* obj) { return (obj->GetFlags() & ai::OF_REMOVED) != 0; }

    ai::ResourceManager sizedTypes;
};

}  // namespace repositoryworld
