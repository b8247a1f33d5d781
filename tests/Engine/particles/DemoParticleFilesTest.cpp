// The demo effects under data/models/particles: one file for each render class, each read
// without a log line, naming only textures that texgen writes; an effect whose blend keys on
// the source colour has a texture whose colour fades out with its alpha.
#include "Engine/particles/ParticleSystem.h"
#include "support/LogCapture.h"
#include "tools/texgen/ParticleTextures.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

namespace {

constexpr int32_t kBlendAlpha = 1;  // the one blend that weighs the source by its alpha
constexpr int kNearlyBlack = 2;     // of 255

// The largest colour channel of the texture's corner texel, where every demo texture is clear;
// -1 when the file can't be read.
int CornerBrightness(const std::vector<uint8_t>& file)
{
    int width = 0, height = 0, channels = 0;
    uint8_t* pixels = stbi_load_from_memory(file.data(), int(file.size()), &width, &height, &channels, 4);
    if (!pixels)
        return -1;
    const int brightness = std::max({pixels[0], pixels[1], pixels[2]});
    stbi_image_free(pixels);
    return brightness;
}

}  // namespace

TEST(DemoParticleFiles, EachRenderClassHasAFileThatReadsCleanly)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    ASSERT_NE(nullptr, source);
    const std::vector<std::string> textures = texgen::ParticleTextureNames();
    std::set<std::string> classes;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source) / "data/models/particles")) {
        SCOPED_TRACE(entry.path().filename().string());
        test::LogCapture log;
        const std::unique_ptr<tkx::ParticleSystem> system(tkx::ParticleSystem::LoadFromFile(entry.path().c_str()));
        EXPECT_NE(typeid(tkx::ParticleSystem), typeid(*system));
        EXPECT_EQ(entry.path().stem().string(), system->name.c_str());
        EXPECT_TRUE(log.texts().empty()) << log.texts().front();
        classes.insert(system->className.c_str());
        const std::string texture = system->textureName.c_str();
        if (!texture.empty()) {
            EXPECT_EQ(0u, texture.rfind("data/textures/particles/", 0)) << texture;
            EXPECT_NE(textures.end(), std::find(textures.begin(), textures.end(), texture.substr(24))) << texture;
            if (system->blendMode != kBlendAlpha) {
                const int corner = CornerBrightness(texgen::MakeParticleTexture(texture.substr(24)));
                EXPECT_TRUE(corner >= 0 && corner <= kNearlyBlack) << texture << ": " << corner;
            }
        }
    }
    const std::set<std::string> expected = {"Quad",     "GlowQuad",   "Sprite", "Poly",  "StripAll",   "Poly1",
                                            "StripOne", "LandSprite", "Rain",   "Model", "PhysicModel"};
    EXPECT_EQ(expected, classes);
}
