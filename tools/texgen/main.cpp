// texgen DATA_FOLDER: writes the demo textures (DemoTextures.h) into the folder.
#include "tools/texgen/DemoTextures.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: texgen DATA_FOLDER\n");
        return 2;
    }
    if (!texgen::WriteDemoTextures(argv[1])) {
        std::fprintf(stderr, "texgen: cannot write the demo textures under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
