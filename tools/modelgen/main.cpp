// modelgen [--gam] DATA_FOLDER: writes the demo models (DemoModels.h) below the folder; with
// --gam each also as a tagged model file beside its draft file.
#include "tools/modelgen/DemoModels.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool gam = argc == 3 && std::strcmp(argv[1], "--gam") == 0;
    if (argc != 2 && !gam) {
        std::fprintf(stderr, "usage: modelgen [--gam] DATA_FOLDER\n");
        return 2;
    }
    const char* folder = argv[argc - 1];
    if (!modelgen::WriteDemoModels(folder)) {
        std::fprintf(stderr, "modelgen: cannot write the demo models under %s\n", folder);
        return 1;
    }
    if (gam && !modelgen::WriteDemoGamModels(folder)) {
        std::fprintf(stderr, "modelgen: cannot write the tagged demo models under %s\n", folder);
        return 1;
    }
    return 0;
}
