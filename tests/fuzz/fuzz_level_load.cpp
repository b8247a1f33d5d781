// A level file (the input) loaded by the World beside the repository's demo level files, the
// texture grids of its time of day loaded as the weather loads them, and the level unloaded.
#include "FuzzFiles.h"

#include "Engine/CameraParams.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/world/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartFileRun();
    static World world{WorldServices()};
    CameraParams camera;
    const std::string path = fuzz::WriteInputFile(data, size, "fuzz.ssl");
    if (world.Load(path.c_str(), camera, true))
        world.GetLandscape().LoadTileTextures("day");
    world.Unload();
    return 0;
}
