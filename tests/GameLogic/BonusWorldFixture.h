// A live world for bonuses and special wares: the player world (PlayerWorldFixture.h) with the
// classes Bonus, BonusCollection, Ware and SpecialWare and the game's records for them, and the
// local player driving "bonusHauler",
// a hauler of IntersectionRadius 2.5. The bonuses are boxes of the model prim3 with an
// IntersectionRadius of 0.5: "bonus" (common), "rareBonus" (the effect skins5) and the collection
// "collection". Every bonus kind pays something, so each one the player gets leaves a notice;
// Kinds reads them.
#pragma once
#include "PlayerWorldFixture.h"

#include "GameLogic/GameClasses.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Bonus.h"
#include "GameLogic/Objects/BonusCollection.h"
#include "GameLogic/Objects/SpecialWare.h"

#include <string>
#include <vector>

namespace bonusworld {

inline ai::PrototypeInfo* MakeBonusRecord(const CStr& className)
{
    ai::PrototypeInfo* record = playerworld::MakePlayerRecord(className);
    return record ? record : ai::CreatePrototypeInfo(className);
}

struct BonusClasses {
    livetest::ScopedClass bonus{ai::Bonus::StaticClass()};
    livetest::ScopedClass collection{ai::BonusCollection::StaticClass()};
    livetest::ScopedClass ware{ai::Ware::StaticClass()};
    livetest::ScopedClass specialWare{ai::SpecialWare::StaticClass()};
};

inline const std::string kBonusItems =
    vehicleworld::VehicleItem("bonusHauler", vehicleworld::kHaulerEngine + " IntersectionRadius='2.5'",
                              vehicleworld::kHaulerParts, 4) +
    "<Item Class='Bonus' Name='bonus' ModelFile='prim3' IntersectionRadius='0.5'/>"
    "<Item Class='Bonus' Name='rareBonus' ModelFile='prim3' IntersectionRadius='0.5' BonusType='rare' "
    "  OnGiveEffectName='skins5'/>"
    "<Item Class='BonusCollection' Name='collection'/>";

inline ai::Obj* LocalPlayersVehicle()
{
    auto* player = static_cast<ai::Player*>(playerworld::LocalPlayer());
    return player ? player->GetVehicle() : nullptr;
}

class BonusWorld : protected BonusClasses, public playerworld::PlayerWorld {
protected:
    // The extra items join the prototypes.
    explicit BonusWorld(const std::string& extra = "") : PlayerWorld(kBonusItems + extra, &MakeBonusRecord)
    {
        ai::GetLiveWorldServices().playerVehicle = &LocalPlayersVehicle;
        ai::g_GlobalProperties.m_bonusUnique = 30;
        player = NewPlayer();
        hauler = NewVehicle("bonusHauler", CVector(20.0f, 5.0f, 20.0f));
        player->AddChild(hauler);
        application->TakeFullEvents();
    }
    ~BonusWorld() override
    {
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        ai::g_GlobalProperties = savedProperties;
    }

    ai::Bonus* NewBonus(const char* prototype = "bonus", const CVector& position = {64.0f, 5.0f, 64.0f},
                        const char* name = "")
    {
        auto* bonus = New<ai::Bonus>(prototype);
        bonus->SetPosition(position);
        if (*name)
            container->SetObjName(bonus->GetId(), CStr(name));
        return bonus;
    }
    // The kinds of the bonus notices sent since the last call.
    std::vector<int> Kinds()
    {
        std::vector<int> kinds;
        for (const auto& [type, code, amount, kind, text] : application->TakeFullEvents())
            if (type == ai::AE_PLAYER_NOTICE && code == ai::kNoticeBonus)
                kinds.push_back(kind);
        return kinds;
    }
    static bool IsRemoved(const ai::Obj* obj) { return (obj->GetFlags() & ai::OF_REMOVED) != 0; }

    ai::GlobalProperties savedProperties = ai::g_GlobalProperties;
    ai::Player* player = nullptr;
    ai::Vehicle* hauler = nullptr;
};

}  // namespace bonusworld
