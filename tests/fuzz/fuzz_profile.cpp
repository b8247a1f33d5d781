// A profile file (the input) read as the profile manager reads a profile, then, when it reads,
// its game objects of the level flat_test loaded into the game as a level start loads them (the
// player and its vehicle, the start place, the statistics), one frame of the level, and every
// object cleared.
#include "FuzzGame.h"

#include "GameLogic/Profile.h"
#include "GameLogic/ProfileFile.h"
#include "GameLogic/ProfileManager.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartGameRun();
    const std::string path = fuzz::WriteGameFile(data, size, ai::kDefaultProfileFileName);
    const ai::ProfileDocument read = ai::ReadProfileDocument(CStr(path.c_str()));
    const ref_ptr<tkx::cmn::XmlNode> root = read.document ? ai::FindProfileRoot(read.document.get()) : nullptr;
    if (ai::IsProfileElement(root)) {
        ai::Profile profile;
        if (profile.LoadFromXml(read.document.get(), root.get())) {
            profile.SetFolder(CStr(std::filesystem::path(path).parent_path().c_str()));
            profile.LoadGameObjects(CStr("flat_test"));
        }
    }
    fuzz::StepGame();
    fuzz::ClearGame();
    return 0;
}
