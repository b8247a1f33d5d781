// modelgen DATA_FOLDER: writes the demo models (DemoModels.h) below the folder.
#include "tools/modelgen/DemoModels.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: modelgen DATA_FOLDER\n");
        return 2;
    }
    if (!modelgen::WriteDemoModels(argv[1])) {
        std::fprintf(stderr, "modelgen: cannot write the demo models under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
