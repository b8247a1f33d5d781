// mkvideo DATA_FOLDER: writes the demo video clips under DATA_FOLDER/video.
#include "tools/mkvideo/DemoVideos.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkvideo DATA_FOLDER\n");
        return 2;
    }
    if (!mkvideo::WriteDemoVideos(argv[1])) {
        std::fprintf(stderr, "mkvideo: cannot write the demo videos under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
