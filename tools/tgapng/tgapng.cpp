// tgapng SOURCE [TARGET]: reads a picture (the device's screenNNNNN.tga screenshots, or any
// format stb reads) and writes it as an 8-bit RGB(A) PNG, by default beside the source with
// the extension replaced. Exit code 0 when the PNG was written.
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tgapng SOURCE [TARGET]\n");
        return 2;
    }
    const std::string source = argv[1];
    std::string target;
    if (argc == 3) {
        target = argv[2];
    } else {
        const size_t dot = source.find_last_of('.');
        const size_t slash = source.find_last_of('/');
        target = (dot == std::string::npos || (slash != std::string::npos && dot < slash) ? source
                                                                                           : source.substr(0, dot)) +
                 ".png";
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(source.c_str(), &width, &height, &channels, 0);
    if (!pixels) {
        std::fprintf(stderr, "tgapng: cannot read %s: %s\n", source.c_str(), stbi_failure_reason());
        return 1;
    }
    const bool written = stbi_write_png(target.c_str(), width, height, channels, pixels, width * channels) != 0;
    stbi_image_free(pixels);
    if (!written) {
        std::fprintf(stderr, "tgapng: cannot write %s\n", target.c_str());
        return 1;
    }
    std::printf("%s: %dx%d, %d channels\n", target.c_str(), width, height, channels);
    return 0;
}
