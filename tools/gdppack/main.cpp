// gdppack: packs files into a .GDP archive.
//   gdppack OUTPUT ROOT FILE...
// Each FILE (a path below ROOT) is stored under its path relative to ROOT in lookup form, so
// ROOT/data/texts/a.txt becomes data/texts/a.txt and the game opens it as data\texts\a.txt.
// Entries keep the order of the command line; the output is written only when complete.
#include "tools/gdppack/ArchiveWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
bool ReadWhole(const std::filesystem::path& path, std::vector<uint8_t>& bytes)
{
    std::ifstream input(path, std::ios::binary);
    if (!input)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    return !input.bad();
}

bool WriteWhole(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
        output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!output)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: gdppack OUTPUT ROOT FILE...\n");
        return 2;
    }
    const std::filesystem::path root = std::filesystem::absolute(argv[2]);
    std::vector<gdppack::ArchiveEntry> entries;
    for (int i = 3; i < argc; ++i) {
        const std::filesystem::path file = std::filesystem::absolute(argv[i]);
        const std::filesystem::path relative = file.lexically_relative(root);
        if (relative.empty() || *relative.begin() == "..") {
            std::fprintf(stderr, "gdppack: %s is not below %s\n", argv[i], argv[2]);
            return 1;
        }
        gdppack::ArchiveEntry entry;
        entry.name = gdppack::ArchiveName(relative.generic_string());
        if (!ReadWhole(file, entry.data)) {
            std::fprintf(stderr, "gdppack: cannot read %s\n", argv[i]);
            return 1;
        }
        entries.push_back(std::move(entry));
    }
    if (!WriteWhole(argv[1], gdppack::BuildArchive(entries))) {
        std::fprintf(stderr, "gdppack: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
