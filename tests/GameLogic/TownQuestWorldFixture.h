// A live world for the towns' dynamic quests: the player world (PlayerWorldFixture.h) with the
// game's records and classes of towns, teams, locations, bars, characters and the quest kinds, a
// dynamic quest manager as the objects' quest factory, a side table that records the tolerances
// set, and the local player in its hauler. The prototypes:
//   "town"  a town of no lists         "bar", "quietBar"  bars with and without a barman
//   "NPC"   the barman and client      "location"         a place of radius 10
//   "caravanTeam", "settlementTeam"    the quest kinds "dynamicQuest<type>" as the demo gives them
#pragma once
#include "PlayerWorldFixture.h"

#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/DynamicQuestManager.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Bar.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/DynamicQuestConvoy.h"
#include "GameLogic/Objects/DynamicQuestDestroy.h"
#include "GameLogic/Objects/DynamicQuestDrugs.h"
#include "GameLogic/Objects/DynamicQuestHunt.h"
#include "GameLogic/Objects/DynamicQuestPeace.h"
#include "GameLogic/Objects/DynamicQuestReach.h"
#include "GameLogic/Objects/DynamicQuestTreasure.h"
#include "GameLogic/Objects/InfectionTeam.h"
#include "GameLogic/Objects/InfectionZone.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Npc.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Town.h"
#include "support/XmlTestUtil.h"

#include <string>
#include <vector>

namespace townquestworld {

// Hands the town and quest classes to the game's CreatePrototypeInfo and the rest to the player
// world's function. A new quest kind needs its name here, a ScopedClass in TownQuestClasses and an
// item in kItems or in the constructor's extra text.
inline ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    // The comparison is CStr against const char*, by text, and needs an exact match:
    // "DynamicQuestReach" does not cover "DynamicQuestReachComplete", which is listed on its own.
    for (const char* name :
         {"Town", "Team", "Location", "Building", "Bar", "Npc", "DynamicQuestPeace", "DynamicQuestReach",
          "DynamicQuestReachComplete", "DynamicQuestTreasure", "DynamicQuestDrugs", "DynamicQuestSellDrugs",
          "DynamicQuestHunt", "DynamicQuestDestroy", "InfectionZone", "InfectionTeam"})
        if (className == name)
            return ai::CreatePrototypeInfo(className);
    if (className == "DynamicQuestConvoy")
        return ai::CreatePrototypeInfo(className);
    return playerworld::MakePlayerRecord(className);
}

inline constexpr const char* kItems =
    "<Item Class='Team' Name='settlementTeam'/>"
    "<Item Class='Team' Name='caravanTeam'/>"
    "<Item Class='Location' Name='location' LookRadius='10'/>"
    "<Item Class='Town' Name='town'/>"
    "<Item Class='Bar' Name='bar' BuildingType='Bar'/>"
    "<Item Class='Bar' Name='quietBar' BuildingType='Bar' WithBarman='false'/>"
    "<Item Class='DynamicQuestPeace' Name='dynamicQuestPeace' PlayerMoneyPart='0.1' MinReward='50'/>"
    "<Item Class='DynamicQuestReach' Name='dynamicQuestReach' PlayerSchwarzPart='0.5' TimeLimit='0.2'/>"
    "<Item Class='DynamicQuestReachComplete' Name='dynamicQuestReachComplete'/>"
    "<Item Class='DynamicQuestTreasure' Name='dynamicQuestTreasure' PlayerSchwarzPart='0.5' MinReward='100'/>"
    "<Item Class='DynamicQuestDrugs' Name='dynamicQuestDrugs' PlayerSchwarzPart='0.25' MinReward='50'/>"
    "<Item Class='DynamicQuestSellDrugs' Name='dynamicQuestSellDrugs'/>"
    "<Item Class='QuestItem' Name='quest_reach' ResourceType='QUEST_ITEM'/>"
    "<Item Class='QuestItem' Name='quest_drugs' ResourceType='QUEST_ITEM'/>";

// The tolerances set, (a, b, tolerance) each.
struct RecordedSides : ai::IRelationTable {
    // The answers depend on nothing but whether the two sides are equal: 4 for the same side, 2
    // for different ones. SetTolerance does not change them, so a test checks a change by reading
    // set and not by asking again.
    int GetRelation(int a, int b) override { return a == b ? 4 : 2; }
    float GetTolerance(int a, int b) override { return a == b ? 4.0f : 2.0f; }
    // The sides are stored as floats so that a record fits one vector; whole numbers up to 2^24
    // survive this unchanged.
    void SetTolerance(int a, int b, float tolerance) override { set.push_back({float(a), float(b), tolerance}); }
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(ai::Obj*, float) override {}
    std::vector<std::vector<float>> set;
};

// Returns a reference, so the same call reads and assigns the pointer. The static inside an inline
// function is one object for the whole program; it outlives each fixture and has to be nulled by
// the fixture's destructor.
inline ai::Obj*& PlayerVehicle()
{
    static ai::Obj* vehicle = nullptr;
    return vehicle;
}

// Each member holds its class for as long as the struct lives. Members are built from top to
// bottom and destroyed in reverse, so settlement is there before town, building before bar, and
// quest before the quest kinds.
struct TownQuestClasses {
    livetest::ScopedClass settlement{ai::Settlement::StaticClass()};
    livetest::ScopedClass town{ai::Town::StaticClass()};
    livetest::ScopedClass team{ai::Team::StaticClass()};
    livetest::ScopedClass location{ai::Location::StaticClass()};
    livetest::ScopedClass building{ai::Building::StaticClass()};
    livetest::ScopedClass bar{ai::Bar::StaticClass()};
    livetest::ScopedClass npc{ai::Npc::StaticClass()};
    livetest::ScopedClass quest{ai::DynamicQuest::StaticClass()};
    livetest::ScopedClass reach{ai::DynamicQuestReach::StaticClass()};
    livetest::ScopedClass reachComplete{ai::DynamicQuestReachComplete::StaticClass()};
    livetest::ScopedClass peace{ai::DynamicQuestPeace::StaticClass()};
    livetest::ScopedClass drugs{ai::DynamicQuestDrugs::StaticClass()};
    livetest::ScopedClass sellDrugs{ai::DynamicQuestSellDrugs::StaticClass()};
    livetest::ScopedClass treasure{ai::DynamicQuestTreasure::StaticClass()};
    livetest::ScopedClass hunt{ai::DynamicQuestHunt::StaticClass()};
    livetest::ScopedClass destroy{ai::DynamicQuestDestroy::StaticClass()};
    livetest::ScopedClass zone{ai::InfectionZone::StaticClass()};
    livetest::ScopedClass infectionTeam{ai::InfectionTeam::StaticClass()};
    livetest::ScopedClass convoy{ai::DynamicQuestConvoy::StaticClass()};
};

// The order of the bases matters: C++ builds TownQuestClasses before PlayerWorld and destroys it
// after, so the classes are present for the whole life of the world and its objects. The
// constructor then connects the services to this object's members and gives the player a vehicle.
class TownQuestWorld : protected TownQuestClasses, public playerworld::PlayerWorld {
protected:
    // Without the barman's prototype "NPC" when told.
    explicit TownQuestWorld(const std::string& extra = "", bool withBarmanPrototype = true)
        : PlayerWorld(kItems + (withBarmanPrototype ? std::string("<Item Class='Npc' Name='NPC'/>") : "") + extra,
                      &MakeRecord)
    {
        ai::DynamicQuest::RegisterProperties();
        ai::Npc::RegisterProperties();
        ai::Town::RegisterProperties();
        // The services keep the addresses of manager and sides. Both members are already
        // constructed when this body runs, and the destructor takes the addresses back before they
        // die.
        ai::GetObjServices().dynamicQuests = &manager.GetFactory();
        ai::GetObjServices().relations = &sides;
        // The lambda captures nothing and reads the pointer at each call, so a vehicle stored
        // later, as happens at the end of this constructor, is seen without installing the service
        // again.
        ai::GetLiveWorldServices().playerVehicle = [] { return PlayerVehicle(); };
        player = NewPlayer();
        hauler = NewHauler("hauler");
        player->AddChild(hauler);
        PlayerVehicle() = hauler;
    }
    ~TownQuestWorld() override
    {
        // Objects are destroyed while the quest factory and the relations still answer. The
        // services are cleared afterwards, because the members they point to are gone by the time
        // the base destructors run.
        container->Clear(true);
        ai::GetObjServices().dynamicQuests = nullptr;
        ai::GetObjServices().relations = nullptr;
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        PlayerVehicle() = nullptr;
    }

    // A town of the prototype "town" at the point, its level attributes read from the text (as
    // "ReachLocations='b' IsSellingDrugs='0'").
    ai::Town* NewTown(const char* name, const CVector& position, const std::string& attributes = "")
    {
        const ai::ObjId id =
            container->CreateNewObject(prototypes.GetPrototypeIdByName("town"), name, ai::INVALID_ID, 1002);
        // The loop below runs over a copy of the parts, because SetPart works on the town's own
        // map and could disturb an iteration over it.
        auto* town = static_cast<ai::Town*>(container->GetEntityByObjId(id));
        // Loading makes the part teams afresh.
        for (const auto& [part, team] : tkx::Map<CStr, ai::Team*>(town->GetParts()))
            town->SetPart(part, nullptr);
        // The attributes are pasted into the tag as they stand, so their values need single quotes
        // and valid XML. An empty text gives a town with just its prototype's settings.
        auto document = test::ParseDocument("<Object Prototype='town' " + attributes + "/>");
        auto element = test::NewHandle(*document);
        document->FirstChild(element.get(), "Object");
        town->LoadFromXml(document.get(), element.get());
        // Set after loading, so the position passed in has the last word.
        town->SetPosition(position);
        return town;
    }
    ai::Location* NewLocation(const char* name, const CVector& position)
    {
        // The object is renamed after creation, and this is the name that lists such as
        // TreasureLocations='Dig' refer to. The prototype's LookRadius of 10 sets the size that
        // the caravan route test relies on.
        auto* location = New<ai::Location>("location");
        container->SetObjName(location->GetId(), CStr(name));
        location->SetPosition(position);
        return location;
    }
    // Returns a snapshot, so a caller may change quests while walking it. Nothing is filtered:
    // quests of other towns and finished ones are included, and the caller has to check hirer and
    // state. The pointers do not own the quests.
    template <class Kind> std::vector<Kind*> Quests()
    {
        const tkx::Vector<Kind*> quests = ai::ObjectsInOrder<Kind>();
        return std::vector<Kind*>(quests.begin(), quests.end());
    }
    // The application events of the types since the last call, (type, first, second) each.
    std::vector<std::vector<int>> TakeEvents(std::initializer_list<int> types)
    {
        // TakeFullEvents hands over the whole queue, so events of types not asked for are lost to
        // later calls; ask for the needed types in one call. Queue order is kept, and a type
        // listed twice would yield its events twice.
        std::vector<std::vector<int>> taken;
        for (const auto& [type, first, second, third, text] : application->TakeFullEvents())
            for (int wanted : types)
                if (type == wanted)
                    taken.push_back({type, first, second});
        return taken;
    }

    ai::DynamicQuestManager manager;
    RecordedSides sides;
    ai::Player* player = nullptr;
    ai::Vehicle* hauler = nullptr;
};

}  // namespace townquestworld
