// A live world file (the input) loaded by the game on the demo level flat_test: a saved game's
// objects when the input begins with "!" (the rest is the file), a level's objects otherwise;
// then one frame of the level, and every object cleared.
#include "FuzzGame.h"

#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ObjContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartGameRun();
    const bool saved = size > 0 && data[0] == '!';
    const size_t skipped = saved ? 1 : 0;
    const std::string path = fuzz::WriteGameFile(data + skipped, size - skipped, "DynamicScene.xml");
    ai::theObjects->SetSaveMode(saved ? ai::SAVE_MODE_SAVED_GAME : ai::SAVE_MODE_LEVEL);
    ai::gDynamicScene->LoadFromFile(CStr(path.c_str()), ai::LoadFilter());
    ai::theObjects->SetSaveMode(ai::SAVE_MODE_LEVEL);
    fuzz::StepGame();
    fuzz::ClearGame();
    return 0;
}
