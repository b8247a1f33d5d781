// A render device on the recording backend with a temporary folder for image files: helpers
// write DDS and PNG files there and load them by absolute path (the file server reads absolute
// paths straight from disk).
#pragma once
#include "RecordingDeviceFixture.h"
#include "Core/file/FileServer.h"
#include "dxrender9/TexMan.h"
#include "support/TempFolder.h"
#include "tools/gdppack/ArchiveWriter.h"
#include "tools/texgen/DdsWriter.h"

#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

class TextureTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        m_device->m_rgbaTextureFormat = D3DFMT_DXT5;
        m_device->m_rgbaUncompressedTextureFormat = D3DFMT_A8R8G8B8;
        m_device->m_rgbTextureFormat = D3DFMT_DXT1;
        m_device->m_rgbUncompressedTextureFormat = D3DFMT_X8R8G8B8;
        Calls().Clear();
    }

    tkx::TexMan& Manager() { return m_device->GetTexMan(); }

    // An A8R8G8B8 DDS whose levels are each one colour (colours[i] for level i).
    std::string WriteArgbDds(const std::string& name, uint32_t size, const std::vector<uint32_t>& colours)
    {
        std::vector<uint8_t> images;
        for (uint32_t level = 0; level < colours.size(); ++level) {
            const uint32_t edge = std::max(1u, size >> level);
            for (uint32_t i = 0; i < edge * edge; ++i)
                for (int b = 0; b < 4; ++b)
                    images.push_back(uint8_t(colours[level] >> (8 * b)));
        }
        texgen::DdsLayout layout;
        layout.width = layout.height = size;
        layout.levels = uint32_t(colours.size());
        return m_folder.Write(name, texgen::MakeDds(layout, images));
    }
    // A DXT1 DDS of one flat colour on every level.
    std::string WriteDxtDds(const std::string& name, uint32_t size, uint32_t levels, uint16_t colour565)
    {
        std::vector<uint8_t> images;
        for (uint32_t level = 0; level < levels; ++level) {
            const uint32_t blocks = (std::max(1u, size >> level) + 3) / 4;
            for (uint32_t i = 0; i < blocks * blocks; ++i)
                texgen::AppendFlatDxt1Block(images, colour565);
        }
        texgen::DdsLayout layout;
        layout.width = layout.height = size;
        layout.levels = levels;
        layout.fourCC = texgen::FourCC('D', 'X', 'T', '1');
        return m_folder.Write(name, texgen::MakeDds(layout, images));
    }
    // A cube DDS, A8R8G8B8, one level, face f filled with colour + f.
    std::string WriteCubeDds(const std::string& name, uint32_t size, uint32_t colour)
    {
        std::vector<uint8_t> images;
        for (uint32_t face = 0; face < 6; ++face)
            for (uint32_t i = 0; i < size * size; ++i)
                for (int b = 0; b < 4; ++b)
                    images.push_back(uint8_t((colour + face) >> (8 * b)));
        texgen::DdsLayout layout;
        layout.width = layout.height = size;
        layout.shape = texgen::DdsShape::Cube;
        return m_folder.Write(name, texgen::MakeDds(layout, images));
    }
    // An RGBA PNG of one colour (ARGB word).
    std::string WritePng(const std::string& name, uint32_t width, uint32_t height, uint32_t argb)
    {
        std::vector<uint8_t> rgba;
        for (uint32_t i = 0; i < width * height; ++i) {
            const uint8_t texel[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
            rgba.insert(rgba.end(), texel, texel + 4);
        }
        std::string bytes;
        stbi_write_png_to_func(
            [](void* context, void* data, int size) {
                static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
            },
            &bytes, int(width), int(height), 4, rgba.data(), int(width * 4));
        return m_folder.Write(name, bytes);
    }

    // An animated-texture description naming numbered frame files.
    std::string WriteDescription(const std::string& name, const std::string& frame, int fps, int looped,
                                 const char* header = "<!-- TKX_SHADER -->")
    {
        return m_folder.Write(name, std::string(header) + "\n<Ini><Section name=\"MAPS\"><Key name=\"FPS\">" +
                                        std::to_string(fps) + "</Key><Key name=\"FRAME\">" + frame +
                                        "</Key><Key name=\"LOOPED\">" + std::to_string(looped) +
                                        "</Key></Section></Ini>\n");
    }
    // Frame files name0.dds ... with colour 0xFF000000 + number.
    void WriteFrames(const std::string& prefix, std::initializer_list<int> numbers, const std::string& suffix = ".dds")
    {
        for (int number : numbers)
            WriteArgbDds(prefix + std::to_string(number) + suffix, 4, {0xFF000000u + uint32_t(number)});
    }
    tkx::TexHandle Load(const std::string& path, int flags)
    {
        tkx::TexHandle handle = -1;
        return m_device->LoadTexture(&handle, CStr(path.c_str()), flags);
    }
    // Level 0 read back as ARGB words.
    std::vector<uint32_t> ReadBack(tkx::TexHandle handle)
    {
        int width = 0, height = 0;
        m_device->GetTextureSize(handle, &width, &height);
        std::vector<uint32_t> texels(size_t(width) * height, 0xDEADBEEF);
        EXPECT_TRUE(m_device->ReadTexturePixels(texels.data(), handle));
        return texels;
    }
    const tkx::TexMap& FirstFrame(tkx::TexHandle handle) { return *Manager().Entry(handle)->frames[0]; }

    test::TempFolder m_folder;
};

// Serves relative names ("data/mips.dds") from an archive in the temporary folder while it
// lives; the file server's registrations go at the end.
class ArchivedData {
public:
    ArchivedData(const test::TempFolder& folder, const std::vector<gdppack::ArchiveEntry>& entries)
        : m_server(*tkx::g_Kernel->GetFileServer())
    {
        const std::string path = folder.Write("data.gdp", gdppack::BuildArchive(entries));
        EXPECT_EQ(0, m_server.AddArchive(path.c_str()));
    }
    ~ArchivedData() { m_server.Clear(); }

private:
    tkx::FileServer& m_server;
};
