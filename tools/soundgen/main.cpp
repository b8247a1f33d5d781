// soundgen DATA_FOLDER: writes the demo sounds under DATA_FOLDER/sounds and the demo music under
// DATA_FOLDER/music.
#include "tools/soundgen/DemoSounds.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen DATA_FOLDER\n");
        return 2;
    }
    if (!soundgen::WriteDemoSounds(argv[1])) {
        std::fprintf(stderr, "soundgen: cannot write the demo sounds under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
