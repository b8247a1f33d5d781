// levelgen [--out DATA] [--name NAME] [--size L] [--seed S] [--maps FOLDER] [--kind play|menu|flat]:
// writes the level NAME of L x L landscape cells below the data folder (LevelGenerator.h). The
// shipped levels are levelgen --out data --name demo --size 4 --seed 1, --name demo2 --seed 2,
// --name MainMenu --seed 3 --kind menu, --name flat_test --size 8 --kind flat, --name arena
// --size 8 --kind flat, --name mp_arena --size 4 --kind flat, --name mp_dunes --size 4 --kind flat
// --seed 5 (the arena's objects and paths under other grass), --name proving --size 4 --kind flat,
// --maps TestMaps --name flat --size 2, --maps TestMaps --name pickups --size 4 --kind flat and
// --maps TestMaps --name roads --size 4 --kind flat.
#include "tools/levelgen/LevelGenerator.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

template <class T> bool ParseNumber(const char* text, T& value)
{
    const char* end = text + std::strlen(text);
    const auto [last, status] = std::from_chars(text, end, value);
    return status == std::errc() && last == end;
}

bool ParseKind(const char* text, levelgen::LevelKind& kind)
{
    using levelgen::LevelKind;
    const struct {
        const char* name;
        LevelKind kind;
    } kinds[] = {{"play", LevelKind::Play}, {"menu", LevelKind::Menu}, {"flat", LevelKind::Flat}};
    for (const auto& entry : kinds)
        if (!std::strcmp(text, entry.name)) {
            kind = entry.kind;
            return true;
        }
    return false;
}

bool ParseOptions(int argc, char** argv, levelgen::LevelGenOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const char* flag = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (!std::strcmp(flag, "--out"))
            options.dataFolder = value;
        else if (!std::strcmp(flag, "--name"))
            options.name = value;
        else if (!std::strcmp(flag, "--maps"))
            options.mapsFolder = value;
        else if (!std::strcmp(flag, "--kind") ? !ParseKind(value, options.kind)
                 : !std::strcmp(flag, "--size") ? !ParseNumber(value, options.levelSize)
                 : !std::strcmp(flag, "--seed") ? !ParseNumber(value, options.seed)
                                                : true)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    levelgen::LevelGenOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: levelgen [--out DATA] [--name NAME] [--size L] [--seed S] [--maps FOLDER] "
                     "[--kind play|menu|flat]\n");
        return 2;
    }
    std::string error;
    if (!levelgen::GenerateLevel(options, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
