// A prototype file (the input) read by a prototype manager of its own beside the game's, of the
// game's record kinds, and refreshed as the game refreshes its prototypes against their models.
#include "FuzzGame.h"

#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartGameRun();
    const std::string path = fuzz::WriteGameFile(data, size, "Prototypes.xml");
    ai::PrototypeManager prototypes(&ai::CreatePrototypeInfo);
    prototypes.LoadFromFile(path.c_str());
    prototypes.Refresh(path.c_str());
    return 0;
}
