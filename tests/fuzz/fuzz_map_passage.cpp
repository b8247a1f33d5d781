// A map passage into a live world file (the input): on the demo level flat_test the player and
// its hauler pass at once to the location "arrive" of the next map, the level ends with the
// carried objects kept, and the input is loaded as the next map's level objects while the
// passage arrives (the carried objects under their old ids first, the hauler placed at the
// location after); then one frame of the level, every object cleared and the passage discarded.
#include "FuzzGame.h"

#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/PassageData.h"

#include <cstring>

namespace {

constexpr const char* kDeparture = R"(<?xml version="1.0" encoding="windows-1251" standalone="yes" ?>
<DynamicScene LastId="0">
	<Object Prototype="player" Name="Player1">
		<Object Prototype="dustHauler" Pos="120 1 120" />
	</Object>
</DynamicScene>
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ai::GameLogic& logic = fuzz::StartGameRun();
    static const std::string departure = fuzz::WriteGameFile(reinterpret_cast<const uint8_t*>(kDeparture),
                                                              std::strlen(kDeparture), "Departure.xml");
    ai::gDynamicScene->LoadFromFile(CStr(departure.c_str()), ai::LoadFilter());
    ai::theObjects->PassToMap(CStr("flat_test"), CStr("arrive"), -1, true);
    logic.ClearPlayers();
    ai::theObjects->Clear(false);
    const std::string path = fuzz::WriteGameFile(data, size, "DynamicScene.xml");
    ai::gDynamicScene->LoadFromFile(CStr(path.c_str()), ai::LoadFilter());
    fuzz::StepGame();
    fuzz::ClearGame();
    ai::DiscardPendingPassage();
    return 0;
}
