// A live world for players: the vehicle world with the class Player, a "player" prototype, the
// demo vehicle "hauler", quest items (one of another resource), the statistics registry, a queue
// that records game events and the radio manager class. The player made is the local one.
#pragma once
#include "GunWorldFixture.h"
#include "VehicleWorldFixture.h"

#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/ChestPrototypeInfo.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/PlayerPrototypeInfo.h"
#include "GameLogic/Objects/QuestItemPrototypeInfo.h"
#include "GameLogic/Objects/RadioManager.h"
#include "GameLogic/Objects/RadioManagerPrototypeInfo.h"

#include <vector>

namespace playerworld {

inline ai::PrototypeInfo* MakePlayerRecord(const CStr& className)
{
    if (className == "Player")
        return new ai::PlayerPrototypeInfo;
    if (className == "RadioManager")
        return new ai::RadioManagerPrototypeInfo;
    if (className == "QuestItem")
        return new ai::QuestItemPrototypeInfo;
    if (className == "Chest")
        return new ai::ChestPrototypeInfo;
    return gunworld::MakeGunRecord(className);
}

struct GameEvents : ai::IGameEventQueue {
    void AddEvent(const ai::GameEvent& event) override { events.push_back(event); }
    std::vector<ai::GameEvent> events;
};

inline ai::Obj*& LocalPlayer()
{
    static ai::Obj* local = nullptr;
    return local;
}

class PlayerWorld : public vehicleworld::VehicleWorld {
protected:
    // The extra items join the prototypes; a factory of a test's own falls back to MakePlayerRecord.
    explicit PlayerWorld(const std::string& extra = "",
                         ai::PrototypeManager::RecordFactory factory = &MakePlayerRecord)
        : VehicleWorld(factory)
    {
        ai::Player::RegisterProperties();
        ai::GetObjServices().events = &game;
        ai::GetLiveWorldServices().localPlayer = [] { return LocalPlayer(); };
        LoadVehicles("<Item Class='Player' Name='player' ModelFile='pilot' SkinNum='2' CfgNum='-1'/>"
                     "<Item Class='QuestItem' Name='quest_goldsellector' ResourceType='QUEST_ITEM'/>"
                     "<Item Class='QuestItem' Name='letter' ResourceType='QUEST_ITEM'/>"
                     "<Item Class='QuestItem' Name='scrap' ResourceType='GOODS'/>" +
                     extra);
        application->RecordEvents();
    }
    ~PlayerWorld() override
    {
        // The objects go while the queue that hears of their removal still lives.
        container->Clear(true);
        ai::GetObjServices().events = nullptr;
        ai::GetLiveWorldServices().localPlayer = nullptr;
        LocalPlayer() = nullptr;
    }

    // A new player, the local one unless told otherwise.
    ai::Player* NewPlayer(bool local = true)
    {
        auto* player = New<ai::Player>("player");
        if (local)
            LocalPlayer() = player;
        return player;
    }
    ai::Vehicle* NewHauler(const char* name = "")
    {
        ai::Vehicle* hauler = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
        if (*name)
            container->SetObjName(hauler->GetId(), CStr(name));
        return hauler;
    }
    // A radio manager outside the player.
    ai::RadioManager* NewRadio()
    {
        auto* radio = new ai::RadioManager(nullptr);
        container->AddObject(radio);
        return radio;
    }
    // The subscriptions queued: (event, publisher, subscriber, watched event).
    std::vector<std::vector<int>> TakeSubscriptions()
    {
        std::vector<std::vector<int>> taken;
        for (const ai::GameEvent& event : game.events)
            if (event.m_eventId == ai::GE_SUBSCRIBE || event.m_eventId == ai::GE_UNSUBSCRIBE)
                taken.push_back({event.m_eventId, event.m_recipient, event.m_sender, event.m_param1.AsInt()});
        game.events.clear();
        return taken;
    }

    livetest::ScopedClass playerClass{ai::Player::StaticClass()};
    livetest::ScopedClass radioClass{ai::RadioManager::StaticClass()};
    gunworld::PlayerStatistics statistics;
    GameEvents game;
};

}  // namespace playerworld
