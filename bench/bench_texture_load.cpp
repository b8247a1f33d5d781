// Loading textures: 200 files of 256 x 256 (100 PNG, 100 DXT5 DDS with their mip chains)
// through CDevice::LoadTexture with flags 4 (keep the file's format) and flags 2 (compress on
// load into DXT5), against stb_image's decode plus a plain GL upload of the same files (PNG:
// decode, upload, glGenerateTextureMipmap; DDS: the file's levels uploaded as they are). The
// device runs on the OpenGL layer in an offscreen window (SDL_VIDEODRIVER=offscreen).
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "support/TempFolder.h"
#include "tools/texgen/DdsWriter.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kEdge = 256;
constexpr int kFilesPerKind = 100;
// The full chain for an edge of 256: 256, 128, 64, 32, 16, 8, 4, 2, 1. A change to kEdge needs a
// matching change here, because the storage calls and the DDS layout both rely on it.
constexpr uint32_t kLevels = 9;

struct Fixture {
    Fixture()
    {
        // The final 0 keeps a value the caller has already set. The members are constructed before
        // this body runs, so the variable is in place for Get() but not for the StandaloneDevice
        // constructor.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        device = standalone.Get();
        if (!device)
            std::abort();
        // This is the format that the flags 2 loads compress into, so it is set before any texture
        // is loaded.
        device->m_rgbaTextureFormat = D3DFMT_DXT5;
        WriteFiles();
    }

    void WriteFiles()
    {
        // A fixed seed gives the same file contents on every run, which keeps timings comparable.
        // The multiplication wraps modulo 2^32, which is well defined for unsigned values.
        uint32_t seed = 12345;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        for (int i = 0; i < kFilesPerKind; ++i) {
            std::vector<uint8_t> rgba(kEdge * kEdge * 4);
            for (int y = 0; y < kEdge; ++y)
                for (int x = 0; x < kEdge; ++x) {
                    uint8_t* texel = &rgba[(y * kEdge + x) * 4];
                    // The file index shifts the red gradient, so the 100 images differ; sums above
                    // 255 wrap in the cast.
                    texel[0] = uint8_t(x + i);
                    texel[1] = uint8_t(y * 2);
                    // The top four bits add noise from 0 to 15, so the image is not a pure pattern
                    // for the PNG coder. A sum such as 255 + 15 = 270 wraps to 14.
                    texel[2] = uint8_t((x ^ y) + (next() >> 28));
                    texel[3] = uint8_t(255 - y);
                }
            const std::string png = folder / ("t" + std::to_string(i) + ".png");
            stbi_write_png(png.c_str(), kEdge, kEdge, 4, rgba.data(), kEdge * 4);
            pngs.push_back(png);

            std::vector<uint8_t> blocks;
            for (uint32_t level = 0; level < kLevels; ++level) {
                // DXT5 stores 4 x 4 texel blocks of 16 bytes, hence four words per block below.
                // Level 0 has 64 x 64 = 4,096 blocks; at edges 2 and 1 the division gives 0, and
                // the max keeps one block. The chain totals 5,463 blocks, or 87,408 bytes.
                const uint32_t count = std::max(1, (kEdge >> level) / 4) * std::max(1, (kEdge >> level) / 4);
                for (uint32_t b = 0; b < count * 4; ++b) {
                    // Random words will do, since any 16 bytes decode as a valid DXT5 block.
                    const uint32_t word = next();
                    blocks.insert(blocks.end(), reinterpret_cast<const uint8_t*>(&word),
                                  reinterpret_cast<const uint8_t*>(&word) + 4);
                }
            }
            texgen::DdsLayout layout{kEdge, kEdge, 1, kLevels};
            layout.fourCC = texgen::FourCC('D', 'X', 'T', '5');
            const std::string dds = folder.Write("t" + std::to_string(i) + ".dds", texgen::MakeDds(layout, blocks));
            ddss.push_back(dds);
        }
    }

    // Declared ahead of the device, so it is destroyed after it.
    test::TempFolder folder;
    tkx::StandaloneDevice standalone{256, 256};
    tkx::CDevice* device = nullptr;
    std::vector<std::string> pngs, ddss;
};

Fixture& Files()
{
    // Built on the first call, which every benchmark makes before its timed loop, so creating the
    // device and writing the files are not measured.
    static Fixture fixture;
    return fixture;
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void LoadThroughDevice(benchmark::State& state, int flags, bool withDds)
{
    Fixture& fixture = Files();
    std::vector<tkx::TexHandle> handles;
    for (auto _ : state) {
        for (const std::string& path : fixture.pngs)
            handles.push_back(fixture.device->LoadTexture(nullptr, CStr(path.c_str()), flags));
        if (withDds)
            for (const std::string& path : fixture.ddss)
                handles.push_back(fixture.device->LoadTexture(nullptr, CStr(path.c_str()), flags));
        // GL may queue uploads; waiting here puts their cost inside the measured time rather than
        // in the pause.
        glFinish();
        state.PauseTiming();
        // A failed load or release aborts the run, so it cannot pass for a fast result. The
        // negative check comes first, which keeps a bad handle away from ReleaseTexture.
        for (tkx::TexHandle& handle : handles)
            if (handle < 0 || fixture.device->ReleaseTexture(handle) != 0)
                std::abort();
        handles.clear();
        state.ResumeTiming();
    }
    state.counters["files"] = double(withDds ? 2 * kFilesPerKind : kFilesPerKind);
}

void BM_LoadTextureKeepFormat(benchmark::State& state) { LoadThroughDevice(state, 4, true); }
void BM_LoadTextureKeepFormatPngOnly(benchmark::State& state) { LoadThroughDevice(state, 4, false); }
void BM_LoadTextureCompressPngOnly(benchmark::State& state) { LoadThroughDevice(state, 2, false); }

void RawDecodeAndUpload(benchmark::State& state, bool withDds)
{
    // Besides the paths, this brings up the device whose GL context the raw calls below depend on;
    // none is created here.
    Fixture& fixture = Files();
    std::vector<GLuint> names;
    for (auto _ : state) {
        for (const std::string& path : fixture.pngs) {
            // The file is read inside the timed loop, because LoadTexture is also given a path and
            // not bytes.
            const std::vector<uint8_t> bytes = ReadFile(path);
            int width = 0, height = 0, channels = 0;
            // The last argument forces four channels whatever the file holds, matching the GL_RGBA
            // upload. The pixels belong to the caller until stbi_image_free, which may follow the
            // upload directly because GL has read them by then.
            stbi_uc* rgba = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
            GLuint name = 0;
            glCreateTextures(GL_TEXTURE_2D, 1, &name);
            glTextureStorage2D(name, kLevels, GL_RGBA8, width, height);
            glTextureSubImage2D(name, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            // Only level 0 has been uploaded; this fills levels 1 to 8 from it and so has to come
            // after the upload.
            glGenerateTextureMipmap(name);
            stbi_image_free(rgba);
            names.push_back(name);
        }
        if (withDds)
            for (const std::string& path : fixture.ddss) {
                const std::vector<uint8_t> bytes = ReadFile(path);
                GLuint name = 0;
                glCreateTextures(GL_TEXTURE_2D, 1, &name);
                glTextureStorage2D(name, kLevels, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, kEdge, kEdge);
                // The pixel data of a DDS file with a plain FourCC format starts after the 4-byte
                // magic and the 124-byte header.
                size_t offset = 128;
                for (uint32_t level = 0; level < kLevels; ++level) {
                    const int edge = std::max(1, kEdge >> int(level));
                    // Must agree with the block count in WriteFiles, as the levels lie back to
                    // back, largest first. Level 0 takes 65,536 bytes, so level 1 starts at
                    // 65,664.
                    const size_t size = size_t(std::max(1, edge / 4)) * std::max(1, edge / 4) * 16;
                    glCompressedTextureSubImage2D(name, GLint(level), 0, 0, edge, edge,
                                                  GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GLsizei(size),
                                                  bytes.data() + offset);
                    offset += size;
                }
                names.push_back(name);
            }
        glFinish();
        state.PauseTiming();
        glDeleteTextures(GLsizei(names.size()), names.data());
        names.clear();
        state.ResumeTiming();
    }
    state.counters["files"] = double(withDds ? 2 * kFilesPerKind : kFilesPerKind);
}

void BM_RawStbDecodeAndUpload(benchmark::State& state) { RawDecodeAndUpload(state, true); }
void BM_RawStbDecodeAndUploadPngOnly(benchmark::State& state) { RawDecodeAndUpload(state, false); }

// Each device run is followed by its raw counterpart over the same files. The fixed count of 3
// means 600 loads for a run with both kinds.
BENCHMARK(BM_LoadTextureKeepFormat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawStbDecodeAndUpload)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadTextureKeepFormatPngOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawStbDecodeAndUploadPngOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadTextureCompressPngOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
