// Skin rows as the unit of device resources: loading, releasing and selecting rows, rows added
// for skin colouring, the cube maps that follow the global one, and the row accessors. Each row
// of the test models has an effect file of its own, so the device's effect count tells rows
// apart; with the default adapter and g_shadowMap off a row holds variants 0 and 1.
#include "Engine/skelModel/ModelFixture.h"

#include "Engine/skelModel/SkinSelection.h"
#include "dxrender9/effects/IEffect.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using modeltest::Material;
using tkx::AnimatedModel;
using tkx::MaterialPass;
using tkx::TextureBinding;

// Material() takes a list of these kinds, and a binding's place in that list names its texture:
// {kDiffuse, kBump} gives 0.dds and 1.dds, the two files that SetUp writes.
constexpr int kDiffuse = TextureBinding::DIFFUSE, kBump = TextureBinding::BUMP, kCube = TextureBinding::CUBE_MAP;

class ModelSkins : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        WriteTexture("models/0.dds");
        WriteTexture("models/1.dds");
        WriteTexture("models/sky.dds");
        tkx::SetGlobalCubeMap(CStr("models/sky.dds"));
        m_model.m_FilePath = "models";
        m_model.m_FileName = "test.sam";
    }
    void TearDown() override
    {
        // The model gives its rows back while the fixture's device is still up. As a member,
        // m_model is destroyed only after TearDown has finished, so leaving the release to its
        // destructor would come too late.
        m_model.Clear();
        ModelTest::TearDown();
    }
    // Rows of one material each: row i draws with effect "row<i>" and binds a diffuse and a
    // bump map, released until loaded.
    void AddRows(int count, bool loaded)
    {
        for (int row = 0; row < count; ++row) {
            const std::string effect = "row" + std::to_string(row);
            WriteEffect(effect);
            m_model.m_Skins.push_back({Material(effect.c_str(), {kDiffuse, kBump})});
        }
        // The flag alone loads nothing here: the loop below loads each row by hand. With loaded
        // false the loop ends at once, and the model holds rows in the state that a selection has
        // to start from.
        m_model.m_LoadAllSkins = loaded;
        for (int row = 0; loaded && row < count; ++row)
            m_model.LoadSkinResources(row);
    }
    bool RowLoaded(int row) const
    {
        // Looks at material 0 and its first two bindings, so the row needs at least those. Handle
        // 0 counts as a texture; -1 is the empty one.
        const tkx::MeshMaterial& material = m_model.m_Skins[size_t(row)][0];
        return material.passes[0].effect && material.bindings[0].texture >= 0 && material.bindings[1].texture >= 0;
    }
    bool RowReleased(int row) const
    {
        // Not the opposite of RowLoaded: no pass may keep an effect and both handles must be -1,
        // so a row that was only half released fails both checks.
        const tkx::MeshMaterial& material = m_model.m_Skins[size_t(row)][0];
        for (const MaterialPass& pass : material.passes)
            if (pass.effect)
                return false;
        return material.bindings[0].texture == -1 && material.bindings[1].texture == -1;
    }

    AnimatedModel m_model;
};

TEST_F(ModelSkins, ASelectionAppliedTwiceLoadsNothingTheSecondTime)
{
    AddRows(3, false);
    ASSERT_EQ(0, LiveTextures());
    tkx::SkinSelection selection;
    selection.loadAll = false;
    selection.rows = {0, 2};
    m_model.ApplySkinSelection(selection);
    EXPECT_TRUE(RowLoaded(0) && RowReleased(1) && RowLoaded(2));
    // Two loaded rows with two bindings each make 4 textures, although both rows name the same two
    // files: handles are counted, not files. Two rows with variants 0 and 1 make 4 effects.
    EXPECT_EQ(4, LiveTextures());
    EXPECT_EQ(4u, LiveEffects());
    const size_t loads = m_modelDevice->effectLoads.size();
    // Kept to compare after the second call. A release followed by a load might hand out the same
    // handle again, which is why the effect loads and the device calls are checked as well.
    const tkx::TexHandle texture = m_model.GetBindingTexture(2, 0, 1);

    // Drops the calls of the first selection, so the count of 0 below speaks for the second one
    // alone.
    Calls().Clear();
    m_model.ApplySkinSelection(selection);
    EXPECT_EQ(loads, m_modelDevice->effectLoads.size());
    EXPECT_EQ(4, LiveTextures());
    EXPECT_EQ(texture, m_model.GetBindingTexture(2, 0, 1));
    EXPECT_EQ(0u, Calls().Size());
    EXPECT_FALSE(m_model.m_LoadAllSkins);
    EXPECT_EQ(selection.rows, m_model.m_LoadedSkinRows);
}

TEST_F(ModelSkins, LeavingLoadAllForOneRowReleasesTheOthers)
{
    AddRows(3, true);
    ASSERT_EQ(6, LiveTextures());
    ASSERT_EQ(6u, LiveEffects());
    tkx::SkinSelection one;
    one.loadAll = false;
    one.rows = {1};
    m_model.ApplySkinSelection(one);
    EXPECT_TRUE(RowReleased(0) && RowLoaded(1) && RowReleased(2));
    EXPECT_EQ(2, LiveTextures());
    EXPECT_EQ(2u, LiveEffects());

    // A default selection asks for all rows. Row 1 is still loaded, so rows 0 and 2 join it and
    // the textures go from 2 back to 6.
    m_model.ApplySkinSelection(tkx::SkinSelection());
    EXPECT_TRUE(RowLoaded(0) && RowLoaded(1) && RowLoaded(2));
    EXPECT_EQ(6, LiveTextures());
    EXPECT_TRUE(m_model.m_LoadAllSkins);
}

TEST_F(ModelSkins, SkinColouringCopiesRowZeroBeforeTheLastRowOnce)
{
    AddRows(2, true);
    m_model.AddSkinRows(2);
    ASSERT_EQ(4u, m_model.m_Skins.size());
    // Rows {row0, row1} with 2 added: the copies of row 0 go in at indices 1 and 2, and row1 moves
    // from index 1 to 3, staying last.
    const char* effects[] = {"row0", "row0", "row0", "row1"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_STREQ(effects[row], m_model.m_Skins[size_t(row)][0].passes[0].effectName.c_str()) << row;
        EXPECT_TRUE(RowLoaded(row)) << row;
    }
    EXPECT_NE(m_model.GetBindingTexture(0, 0, 0), m_model.GetBindingTexture(1, 0, 0)) << "a handle of its own";
    // Row 0 and its two copies draw with the same effect object, one reference each, which makes
    // 3. Textures are not shared that way: each row has handles of its own, hence 8 for four rows.
    EXPECT_EQ(3, m_model.m_Skins[0][0].passes[0].effect->GetRefCount()) << "a reference of its own";
    EXPECT_EQ(8, LiveTextures());
    EXPECT_TRUE(m_model.m_SkinsExtended);

    m_model.AddSkinRows(2);
    EXPECT_EQ(4u, m_model.m_Skins.size()) << "once per model";

    // Inserting moves the rows after the new one; the loaded set keeps its indices.
    AnimatedModel other;
    other.m_Skins = {{Material("", {})}, {Material("", {})}};
    other.m_LoadAllSkins = false;
    other.m_LoadedSkinRows = {1};
    other.AddSkinRows(0);
    EXPECT_FALSE(other.m_SkinsExtended) << "a count of 0 leaves it to a later call";
    other.AddSkinRows(1);
    EXPECT_EQ(3u, other.m_Skins.size());
    // The former row 1 now sits at index 2, so the 1 in the set names the new copy. Code that
    // needs the old row after this call must not look it up through the set.
    EXPECT_EQ((tkx::Set<int32_t>{1}), other.m_LoadedSkinRows);
}

TEST_F(ModelSkins, SkinColouringStopsAtTheRowsAModelHolds)
{
    m_model.m_FileName = "full.gam";
    // These rows hold no materials, so nothing is loaded for them. 65534 + 2 = 65536 passes the
    // limit of 65535 and the request is refused whole, not cut down to one row. The flag stays
    // clear, so the later call for 1 row still works and fills the model exactly.
    m_model.m_Skins.resize(AnimatedModel::kMaxSkinRows - 1);
    test::LogCapture log;
    m_model.AddSkinRows(2);
    EXPECT_EQ(std::vector<std::string>{"AnimatedModel::AddSkinRows -- full.gam has 65534 skin rows; 2 more would pass "
                                       "the 65535 a model holds"},
              log.texts());
    EXPECT_EQ(65534u, m_model.m_Skins.size());
    EXPECT_FALSE(m_model.m_SkinsExtended);
    m_model.AddSkinRows(1);
    EXPECT_EQ(65535u, m_model.m_Skins.size());
}

TEST_F(ModelSkins, SkinColouringOfAModelWithoutRowsAsserts)
{
    // Records the failed assertion's text so the test can go on and look at the model. Row 0 is
    // the source of the copies, so a model without rows has nothing to copy.
    test::AssertRecorder asserts;
    m_model.AddSkinRows(2);
    EXPECT_EQ((std::vector<std::string>{"!m_Skins.empty()"}), asserts.texts());
    EXPECT_TRUE(m_model.m_Skins.empty());
}

// A binding of a kind that loads nothing keeps no copied handle: the source row's texture is
// given back once, by the source row.
TEST_F(ModelSkins, ACopiedRowSharesNoHandleWithItsSource)
{
    AddRows(1, true);
    TextureBinding odd;
    odd.kind = 7;
    odd.textureName = "0.dds";
    // Loaded through the device directly, because the model loads nothing for kind 7. With the
    // row's own two textures that makes 3, and the binding pushed below carries the handle into
    // the row.
    m_device->LoadTexture(&odd.texture, CStr("models/0.dds"), 2);
    m_model.m_Skins[0][0].bindings.push_back(odd);
    ASSERT_EQ(3, LiveTextures());

    // The source passed in is an element of the same vector that this call makes longer.
    m_model.AddSkinRow(1, m_model.m_Skins[0]);
    EXPECT_EQ(-1, m_model.GetBindingTexture(1, 0, 2));
    // Gives back only what the copy loaded for itself. Had the copy kept the odd handle, this call
    // would free the source's texture and Clear would then give it back a second time.
    m_model.ReleaseSkinResources(1);
    EXPECT_NE(nullptr, Texture(odd.texture)) << "the source row's texture lives on";
    m_model.Clear();
    EXPECT_EQ(0, LiveTextures());
    EXPECT_EQ(0u, LiveEffects());
}

TEST_F(ModelSkins, CubeMapsFollowTheGlobalCubeMap)
{
    m_model.m_Skins = {{Material("", {kCube})}, {Material("", {kCube})}};
    m_model.m_UsesGlobalCubeMap = true;
    // Only row 0 is loaded, so the test can watch one row that has to swap its texture and one
    // that only has to change its name.
    m_model.m_LoadAllSkins = false;
    m_model.m_LoadedSkinRows = {0};
    m_model.LoadSkinResources(0);
    EXPECT_EQ(CStr("sky.dds"), m_model.GetBindingTextureName(0, 0, 0)) << "the file's name is not used";
    EXPECT_EQ(3u, Texture(m_model.GetBindingTexture(0, 0, 0))->addressW);

    WriteTexture("models/night.dds");
    // Written with capitals and a forward slash, yet the binding reads "night.dds" and the device
    // "models\\night.dds": names are brought to one form, and the binding's is relative to the
    // model's folder.
    tkx::SetGlobalCubeMap(CStr("Models/Night.dds"));
    m_model.RefreshGlobalCubeMap();
    EXPECT_EQ(CStr("night.dds"), m_model.GetBindingTextureName(0, 0, 0));
    const tkx::TexEntry* loaded = Texture(m_model.GetBindingTexture(0, 0, 0));
    ASSERT_NE(nullptr, loaded);
    EXPECT_STREQ("models\\night.dds", loaded->name.c_str());
    EXPECT_EQ(CStr("night.dds"), m_model.GetBindingTextureName(1, 0, 0)) << "an unloaded row is renamed";
    EXPECT_EQ(-1, m_model.GetBindingTexture(1, 0, 0));
    EXPECT_EQ(1, LiveTextures()) << "the old cube map is given back";

    tkx::SetGlobalCubeMap(CStr("models/sky.dds"));
    m_model.m_UsesGlobalCubeMap = false;
    m_model.RefreshGlobalCubeMap();
    EXPECT_EQ(CStr("night.dds"), m_model.GetBindingTextureName(0, 0, 0)) << "only models that use it follow";
}

TEST_F(ModelSkins, AccessorsRefuseIndicesOutOfRange)
{
    AddRows(2, true);
    // Needs a loaded row, as the parameter descriptions come from the effect's current technique.
    // Parameters are built for row 1 only, so the reads below use that row.
    tkx::IEffect* effect = m_model.m_Skins[1][0].passes[0].effect;
    AnimatedModel::BuildShaderParams(m_model.m_Skins[1][0], effect->GetTechnique(effect->GetTechniqueIndex()).userParams);
    const tkx::ShaderParam* bend = m_model.GetShaderParam(1, 0, 1);
    ASSERT_NE(nullptr, bend);
    EXPECT_STREQ("bend", bend->name.c_str());
    EXPECT_EQ(tkx::ShaderParam::MATRIX, bend->kind);
    EXPECT_EQ(50, bend->id);
    // One diagonal and one other element are enough to tell an identity start value from sixteen
    // zeros.
    EXPECT_FLOAT_EQ(1.0f, bend->value[15]);
    EXPECT_FLOAT_EQ(0.0f, bend->value[1]);
    const tkx::ShaderParam* time = m_model.GetShaderParam(1, 0, 2);
    ASSERT_NE(nullptr, time);
    EXPECT_EQ(18, time->id);
    EXPECT_FLOAT_EQ(0.0f, time->value[0]);

    float value[16] = {};
    value[3] = 0.5f;
    m_model.SetShaderParamValue(1, 0, 0, value);
    EXPECT_FLOAT_EQ(0.5f, m_model.GetShaderParam(1, 0, 0)->value[3]);
    // Each case has one index just outside: row 2 of 2, material 1 of 1, parameter 3 of 3, row -1.
    // The binding checks add 2 because a row has bindings 0 and 1, so that index is out of range
    // as well.
    for (const auto& [row, material, index] : {std::tuple{2, 0, 0}, std::tuple{1, 1, 0}, std::tuple{1, 0, 3},
                                               std::tuple{-1, 0, 0}}) {
        EXPECT_EQ(nullptr, m_model.GetShaderParam(row, material, index)) << row << material << index;
        m_model.SetShaderParamValue(row, material, index, value);
        EXPECT_EQ(-1, m_model.GetBindingTexture(row, material, index + 2));
        EXPECT_TRUE(m_model.GetBindingTextureName(row, material, index + 2).IsEmpty());
    }
    EXPECT_EQ(CStr("1.dds"), m_model.GetBindingTextureName(0, 0, 1));
    // Loading or releasing a row that does not exist is ignored: both real rows keep their two
    // textures.
    m_model.LoadSkinResources(5);
    m_model.ReleaseSkinResources(-1);
    EXPECT_EQ(4, LiveTextures());
}

}  // namespace
