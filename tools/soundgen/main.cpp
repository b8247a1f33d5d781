// soundgen SOUNDS_FOLDER: writes the demo sounds (click.wav, engine_hum.wav, ui/*.wav) into the folder.
#include "tools/soundgen/DemoSounds.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen SOUNDS_FOLDER\n");
        return 2;
    }
    if (!soundgen::WriteDemoSounds(argv[1])) {
        std::fprintf(stderr, "soundgen: cannot write the demo sounds under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
