// The demo effects under data/models/particles: one file for each render class, each read
// without a log line, naming only textures that texgen writes.
#include "Engine/particles/ParticleSystem.h"
#include "support/LogCapture.h"
#include "tools/texgen/ParticleTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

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
        }
    }
    const std::set<std::string> expected = {"Quad",     "GlowQuad",   "Sprite", "Poly",  "StripAll",   "Poly1",
                                            "StripOne", "LandSprite", "Rain",   "Model", "PhysicModel"};
    EXPECT_EQ(expected, classes);
}
