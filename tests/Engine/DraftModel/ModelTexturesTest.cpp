// The model texture table, texture paths, binding textures with their sampler settings, the
// global cube map and the fake light map. The lines these tests log stay in the test program's
// log (Skidrail.log beside it).
#include "Engine/skelModel/ModelFixture.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using modeltest::ModelTest;
using tkx::AnimatedModel;

class ModelTextures : public ModelTest {
protected:
    // Has to run before LoadModelTextureTable, since the table is read from the registered file. A
    // failed registration ends this helper, not the test.
    void WriteTable(const std::string& text)
    {
        m_folder.Write(tkx::kModelTextureTablePath, text);
        ASSERT_TRUE(m_working->Register(tkx::kModelTextureTablePath));
    }
};

TEST_F(ModelTextures, AMissingTableIsLoggedAndNamesResolveToTheModelFolder)
{
    // A leftover entry, so that the empty table at the end proves that loading clears old entries
    // even when the file is missing.
    tkx::g_ModelTextures[CStr("old.dds")] = CStr("data/old.dds");
    // Marks the place in the log before the call, so the search below cannot match a line from an
    // earlier test.
    const size_t mark = testlog::Mark();
    tkx::LoadModelTextureTable();
    EXPECT_NE(std::string::npos, testlog::Since(mark).find("Error: Can't open file: data/models/ModelTextures.xml\n"));
    EXPECT_TRUE(tkx::g_ModelTextures.empty());

    AnimatedModel model;
    model.m_FilePath = "Data/Models/Crate";
    // With an empty table the path is the model's folder plus the name, in lower case and with
    // backslashes: "Data/Models/Crate" and "Skins/Side.DDS" become
    // data\models\crate\skins\side.dds.
    EXPECT_STREQ("data\\models\\crate\\skins\\side.dds", model.ResolveTexturePath(CStr("Skins/Side.DDS")).c_str());
}

TEST_F(ModelTextures, TableEntriesAreFoundByTheirExactName)
{
    // Each line tests a rule: a repeated name, a name with a capital, an element that is not a
    // file, and a path that needs normalising.
    WriteTable("<Textures>\n"
               "  <file name=\"wheel.dds\" path=\"data/first/wheel.dds\"/>\n"
               "  <file name=\"Rim.dds\" path=\"data/shared/rim.dds\"/>\n"
               "  <other name=\"hub.dds\" path=\"data/shared/hub.dds\"/>\n"
               "  <file name=\"wheel.dds\" path=\"Data/Shared/Wheel.DDS\"/>\n"
               "</Textures>\n");
    tkx::LoadModelTextureTable();
    // Four elements give two entries: the two wheel.dds lines share one key and the "other"
    // element is not read.
    EXPECT_EQ(2u, tkx::g_ModelTextures.size());
    AnimatedModel model;
    model.m_FilePath = "data/models/truck";
    struct Case {
        const char* name;
        const char* path;
    };
    // The later wheel.dds line wins, with its path in lower case. "rim.dds" does not match the key
    // "Rim.dds" and, like the ignored hub.dds, falls back to the model's folder.
    for (const Case& c : {Case{"wheel.dds", "data\\shared\\wheel.dds"}, Case{"rim.dds", "data\\models\\truck\\rim.dds"},
                          Case{"hub.dds", "data\\models\\truck\\hub.dds"}})
        EXPECT_STREQ(c.path, model.ResolveTexturePath(CStr(c.name)).c_str()) << c.name;
}

TEST_F(ModelTextures, AnUnreadableTableLeavesItEmpty)
{
    // The file element is never closed, so the file opens but does not parse. The message is
    // therefore "Can't read" and not the "Can't open" of a missing file.
    WriteTable("<Textures><file name=\"a.dds\" path=\"b\"></Textures>");
    const size_t mark = testlog::Mark();
    tkx::LoadModelTextureTable();
    EXPECT_NE(std::string::npos, testlog::Since(mark).find("Error: Can't read file: data/models/ModelTextures.xml\n"));
    EXPECT_TRUE(tkx::g_ModelTextures.empty());
}

// The demo table, read through the repository's data: the cube map and the light map come
// from data/models/textures, the entry with capitals is never found.
TEST_F(ModelTextures, TheDemoTableResolvesTheSharedTextures)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    ASSERT_NE(nullptr, source);
    WriteTable(test::ReadWholeFile(std::string(source) + "/data/models/ModelTextures.xml"));
    tkx::LoadModelTextureTable();
    // The count and the paths below follow the repository's own table, so a change to that file
    // has to be matched here.
    EXPECT_EQ(9u, tkx::g_ModelTextures.size());
    AnimatedModel model;
    model.m_FilePath = "data/models/crate";
    model.m_FileName = "crate.sam";
    struct Case {
        const char* name;
        const char* path;
    };
    // rover_a.tga shows that the table is used: it resolves to the demo folder, while the fallback
    // would give data\models\crate.
    for (const Case& c : {Case{"lobbycube.dds", "data\\models\\textures\\lobbycube.dds"},
                          Case{"fakelightmap.dds", "data\\models\\textures\\fakelightmap.dds"},
                          Case{"crate.dds", "data\\models\\crate\\crate.dds"},
                          Case{"rover_a.tga", "data\\models\\demo\\rover_a.tga"}}) {
        const CStr path = model.ResolveTexturePath(CStr(c.name));
        EXPECT_STREQ(c.path, path.c_str()) << c.name;
        tkx::TexHandle texture = -1;
        model.LoadBindingTexture(path, tkx::TextureBinding::DIFFUSE, texture);
        EXPECT_EQ(-1, texture) << "the test folder holds none of them";
    }
}

TEST_F(ModelTextures, EachBindingKindGetsItsOptionAddressingAndFilter)
{
    // These are Direct3D 9 values from two enumerations, texture addressing and texture filter,
    // which is why wrap and point can both be 1.
    constexpr uint32_t wrap = 1, clamp = 3, linear = 2, point = 1;
    struct Case {
        int kind;
        uint32_t option, address, addressW, mip;
    };
    // Two kinds stand out: kind 1 has option 5 and a linear mip filter, kind 3 clamps on all three
    // axes. The other four share option 2, wrap and a point mip filter.
    const Case cases[] = {{0, 2, wrap, wrap, point},   {1, 5, wrap, wrap, linear}, {2, 2, wrap, wrap, point},
                          {3, 2, clamp, clamp, point}, {4, 2, wrap, wrap, point},  {5, 2, wrap, wrap, point}};
    AnimatedModel model;
    for (const Case& c : cases) {
        // One file per kind, so that no kind meets a texture entry whose sampler settings an
        // earlier kind has already written.
        const std::string name = "kind" + std::to_string(c.kind) + ".dds";
        WriteTexture(name);
        tkx::TexHandle texture = -1;
        model.LoadBindingTexture(CStr(name.c_str()), c.kind, texture);
        const tkx::TexEntry* entry = Texture(texture);
        ASSERT_NE(nullptr, entry) << c.kind;
        EXPECT_EQ(c.option, entry->frames[0]->loadFlags) << c.kind;
        EXPECT_EQ(c.address, entry->addressU) << c.kind;
        EXPECT_EQ(c.address, entry->addressV) << c.kind;
        EXPECT_EQ(c.addressW, entry->addressW) << c.kind;
        EXPECT_EQ(linear, entry->minFilter) << c.kind;
        EXPECT_EQ(linear, entry->magFilter) << c.kind;
        EXPECT_EQ(c.mip, entry->mipFilter) << c.kind;
    }
}

TEST_F(ModelTextures, AFailedLoadIsLoggedAndAnUnknownKindLoadsNothing)
{
    WriteTexture("known.dds");
    AnimatedModel model;
    model.m_FileName = "crate.sam";
    size_t mark = testlog::Mark();
    // Starts at a value other than -1, so the check shows that a failed load overwrites the
    // handle.
    tkx::TexHandle texture = 4;
    model.LoadBindingTexture(CStr("data\\models\\missing.dds"), tkx::TextureBinding::BUMP, texture);
    EXPECT_EQ(-1, texture);
    EXPECT_NE(std::string::npos,
              testlog::Since(mark).find("Error: Couldn't load texture data\\models\\missing.dds for model crate.sam\n"));

    mark = testlog::Mark();
    // Kind 6 is past the last kind, 5. The handle stays as it was, so the outcome depends on what
    // it held: 4 logs nothing, while -1 below is reported as a failed load although known.dds
    // exists.
    texture = 4;
    model.LoadBindingTexture(CStr("known.dds"), 6, texture);
    EXPECT_EQ(4, texture);
    EXPECT_EQ("", testlog::Since(mark));
    texture = -1;
    model.LoadBindingTexture(CStr("known.dds"), 6, texture);
    EXPECT_NE(std::string::npos, testlog::Since(mark).find("Error: Couldn't load texture known.dds for model crate.sam\n"));
    // The file could have been loaded, so a count of zero shows that an unknown kind does not
    // reach the device's textures.
    EXPECT_EQ(0, LiveTextures());
}

TEST_F(ModelTextures, TheGlobalCubeMapIsNormalisedAndNamed)
{
    // The path is put in lower case with backslashes, and the name is what follows the last
    // backslash. A path without a folder, as in the second call, is its own name.
    tkx::SetGlobalCubeMap(CStr("Data/Maps/Town/Sky.DDS"));
    EXPECT_STREQ("data\\maps\\town\\sky.dds", tkx::g_GlobalCubeMapPath.c_str());
    EXPECT_STREQ("sky.dds", tkx::g_GlobalCubeMapName.c_str());
    tkx::SetGlobalCubeMap(CStr("lobby.dds"));
    EXPECT_STREQ("lobby.dds", tkx::g_GlobalCubeMapName.c_str());
}

TEST_F(ModelTextures, TheFakeLightmapLoadsWithOptionTwo)
{
    // Called before the file exists, to show that a failed load leaves -1; the second call then
    // finds the file.
    tkx::LoadFakeLightmap();
    EXPECT_EQ(-1, tkx::g_FakeLightmap);
    WriteTexture(tkx::kFakeLightmapPath);
    tkx::LoadFakeLightmap();
    ASSERT_NE(nullptr, Texture(tkx::g_FakeLightmap));
    EXPECT_EQ(2u, Texture(tkx::g_FakeLightmap)->frames[0]->loadFlags);
    // The handle is a global that outlives the fixture, so it is released while the device exists
    // and set back to -1 for the tests that follow.
    m_device->ReleaseTexture(tkx::g_FakeLightmap);
    tkx::g_FakeLightmap = -1;
}

}  // namespace
