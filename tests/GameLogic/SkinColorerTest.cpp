// Custom skins: the record's attributes, the mask records of a model with their checks and the
// reserved rows, and a skin painted into a row and read back.
#include "Core/xml/XmlFile.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/SkinColorer.h"
#include "dxrender9/shaders/EffectParams.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skincolorertest {
namespace {

using namespace ai;
using tkx::AnimatedModel;

// One material per skin: a diffuse map, then the mask of the name (none for "") with the colour
// matrix beside it.
void BuildModel(AnimatedModel& model, const std::vector<std::string>& masks, bool matrix = true)
{
    // Messages join path and name with a slash, which gives the 'models\\hauler/cabin.gam'
    // expected further down.
    model.m_FileName = "cabin.gam";
    model.m_FilePath = "models\\hauler";
    // No row loads textures: the tests have no device.
    model.m_LoadAllSkins = false;
    for (const std::string& mask : masks) {
        tkx::MeshMaterial material;
        material.bindings.push_back({tkx::TextureBinding::DIFFUSE, 0, CStr("paint.tga"), -1});
        // An empty name leaves the material with the diffuse map alone. Otherwise the mask is the
        // second binding, the texture index 1 that the records are expected to hold.
        if (!mask.empty())
            material.bindings.push_back({tkx::TextureBinding::MASK, 0, CStr(mask.c_str()), -1});
        if (matrix) {
            tkx::ShaderParam colours;
            colours.name = "MASK_COLORS";
            colours.id = tkx::MASK_COLORS;
            colours.kind = tkx::ShaderParam::MATRIX;
            // The diagonal (0, 5, 10 and 15) is 1 and the rest 0.5, so a test can tell which
            // floats painting has replaced and which it has left.
            for (int i = 0; i < 16; ++i)
                colours.value[i] = i % 5 == 0 ? 1.0f : 0.5f;
            material.shaderParams.push_back(colours);
        }
        model.m_Skins.push_back(tkx::SkinRow{material});
    }
}

// The log's lines but those of textures that can't load without a device.
std::vector<std::string> SkinLines(const test::LogCapture& log)
{
    std::vector<std::string> lines;
    // A search from the end that may only match at position 0 is a test for the prefix.
    for (const std::string& line : log.texts())
        if (line.rfind("Error: Couldn't load texture", 0) != 0)
            lines.push_back(line);
    return lines;
}

// Each channel of each colour has a value of its own, so swapped channels or colours would show in
// the tests.
CustomSkinInfo Skin(int id, int mask)
{
    CustomSkinInfo skin;
    skin.skin = id;
    skin.mask = mask;
    skin.colors[0] = 0xff102030u;
    skin.colors[1] = 0xff405060u;
    skin.colors[2] = 0xff708090u;
    return skin;
}

TEST(CustomSkinRecord, AttributesAreWrittenOnlyWithAnIdAndColoursNeedThree)
{
    auto document = test::NewDocument();
    auto node = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Player");
    // A record that was never given an id must write nothing, not even its mask or colours.
    CustomSkinInfo none;
    none.SaveToXml(node.get());
    EXPECT_TRUE(test::AttributesOf(node.get()).empty());
    Skin(3, 1).SaveToXml(node.get());
    EXPECT_EQ(test::AttributesOf(node.get()), (std::map<std::string, std::string>{
                                                  {"CustomSkin", "3"},
                                                  {"CustomSkinMask", "1"},
                                                  {"CustomSkinColors", "ff102030 ff405060 ff708090"},
                                              }));

    struct Case {
        const char* attributes;
        int skin;
        int mask;
        uint32_t first;
        uint32_t third;
    };
    // Each element is read into a record already holding skin 5 and known colours, so what is
    // missing must leave those alone. Two colours are too few and the whole attribute is passed
    // over; brackets, commas, semicolons and tabs separate like blanks; a fourth colour is
    // ignored.
    const Case cases[] = {
        {"", 5, 0, 0xff000001u, 0xff000003u},
        {"CustomSkinColors='ff102030 ff405060'", 5, 0, 0xff000001u, 0xff000003u},
        {"CustomSkinColors='(ff102030, ff405060; ff708090)'", 5, 0, 0xff102030u, 0xff708090u},
        {"CustomSkinColors='ff102030\tff405060 ff708090 ffffffff'", 5, 0, 0xff102030u, 0xff708090u},
        {"CustomSkin='2' CustomSkinMask='1'", 2, 1, 0xff000001u, 0xff000003u},
    };
    for (const Case& c : cases) {
        auto read = test::ParseDocument(std::string("<Player ") + c.attributes + "/>");
        auto element = test::NewHandle(*read);
        read->FirstChild(element.get(), "Player");
        CustomSkinInfo skin;
        skin.skin = 5;
        skin.colors[0] = 0xff000001u;
        skin.colors[2] = 0xff000003u;
        skin.LoadFromXml(element.get());
        EXPECT_EQ(skin.skin, c.skin) << c.attributes;
        EXPECT_EQ(skin.mask, c.mask) << c.attributes;
        EXPECT_EQ(skin.colors[0], c.first) << c.attributes;
        EXPECT_EQ(skin.colors[2], c.third) << c.attributes;
    }
}

TEST(SkinColorer, ConsistentMasksGiveRecordsAndNineReservedRowsOnce)
{
    AnimatedModel model;
    // The ending _mt marks a trade mask and _mw a war mask. The three rows share one material
    // layout and so yield one record with both names.
    BuildModel(model, {"cabin_mt.tga", "cabin_mw.tga", "cabin_mt.tga"});
    SkinMasks records;
    test::LogCapture log;
    SkinColorer::CollectModelSkinMasks(model, records);
    EXPECT_TRUE(SkinLines(log).empty());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].material, 0);
    EXPECT_EQ(records[0].texture, 1);
    EXPECT_EQ(records[0].matrixEntry, 0);
    EXPECT_EQ(records[0].warMask, "cabin_mw.tga");
    EXPECT_EQ(records[0].tradeMask, "cabin_mt.tga");
    EXPECT_EQ(model.m_Skins.size(), 3u + 9u);
    // A second run over the same model must find the rows already reserved; otherwise the count
    // would grow to 21.
    SkinColorer::CollectModelSkinMasks(model, records);
    EXPECT_EQ(model.m_Skins.size(), 3u + 9u);

    AnimatedModel plain;
    BuildModel(plain, {"", ""});
    // The list still holds the first model's record here, so an empty result proves that the call
    // replaces its contents instead of adding to them.
    SkinColorer::CollectModelSkinMasks(plain, records);
    EXPECT_TRUE(records.empty());
    AnimatedModel withoutMatrix;
    BuildModel(withoutMatrix, {"cabin_mt.tga", "cabin_mw.tga"}, false);
    SkinColorer::CollectModelSkinMasks(withoutMatrix, records);
    EXPECT_TRUE(records.empty()) << "a mask without its colour matrix is no record";
    // Both models keep their two rows: without a record nothing is reserved.
    EXPECT_EQ(plain.m_Skins.size() + withoutMatrix.m_Skins.size(), 4u);
}

TEST(SkinColorer, BadMasksLeaveTheModelWithoutRecords)
{
    struct Case {
        std::vector<std::string> masks;
        size_t records;
        std::vector<std::string> lines;
    };
    // The last row does not take part in the check. 'broken.tga' there passes without a message,
    // while 'plain.tga' in row 2 of four is an error, and a war mask found only in the last row
    // still brings the warning that there is none. A missing war mask is just a warning and keeps
    // the record; a name that differs or has no known ending drops it.
    const Case cases[] = {
        {{"cabin_mw.tga"},
         0,
         {"Skin Error: model 'models\\hauler/cabin.gam' have mask textures but only 1 skins"}},
        {{"cabin_mw.tga", "cabin_mt.tga", "other_mw.tga", "cabin_mt.tga"},
         0,
         {"Skin Error: Invalid skin 2 for model 'models\\hauler/cabin.gam': invalid name for war mask texture: "
          "'other_mw.tga' (differs from texture in skin 0: 'cabin_mw.tga')"}},
        {{"cabin_mw.tga", "cabin_mt.tga", "broken.tga"}, 1, {}},
        {{"cabin_mw.tga", "cabin_mt.tga", "plain.tga", "cabin_mt.tga"},
         0,
         {"Skin Error: Invalid skin 2 for model 'models\\hauler/cabin.gam': invalid name for texture number 1: "
          "plain.tga"}},
        {{"cabin_mt.tga", "cabin_mt.tga", "cabin_mw.tga"},
         1,
         {"Skin Warning: no war mask texture (but trade mask texture present) for model 'models\\hauler/cabin.gam'"}},
    };
    for (const Case& c : cases) {
        AnimatedModel model;
        BuildModel(model, c.masks);
        SkinMasks records;
        test::LogCapture log;
        SkinColorer::CollectModelSkinMasks(model, records);
        EXPECT_EQ(records.size(), c.records) << c.masks[0] << " " << c.masks.size();
        EXPECT_EQ(SkinLines(log), c.lines) << c.masks.size();
        // The nine rows are added only when the check left a record.
        EXPECT_EQ(model.m_Skins.size(), c.masks.size() + (c.records ? 9 : 0));
    }

    AnimatedModel tradeOnly;
    BuildModel(tradeOnly, {"cabin_mt.tga", "cabin_mt.tga"});
    CStr war, trade;
    EXPECT_TRUE(SkinColorer::ValidateMasks(tradeOnly, 0, 1, war, trade));
    // With no war mask among the rows, the trade mask stands in for it.
    EXPECT_EQ(war, "cabin_mt.tga");
    // The material has bindings 0 and 1 only, so index 2 fails. Both names were filled by the call
    // before and must come back empty.
    EXPECT_FALSE(SkinColorer::ValidateMasks(tradeOnly, 0, 2, war, trade));
    EXPECT_TRUE(war.IsEmpty() && trade.IsEmpty());
}

// Each test starts from a model of twelve rows, three of its own and nine reserved, with the one
// mask record that painting needs. The ASSERT in SetUp keeps a test body from running without that
// record.
class PaintedSkins : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildModel(model, {"cabin_mt.tga", "cabin_mw.tga", "cabin_mt.tga"});
        SkinColorer::CollectModelSkinMasks(model, records);
        ASSERT_EQ(records.size(), 1u);
    }
    // Points into the model's first material and first parameter of the row, so it shows what
    // painting has just written.
    const float* Matrix(int row) { return model.GetShaderParam(row, 0, 0)->value; }

    AnimatedModel model;
    SkinMasks records;
};

TEST_F(PaintedSkins, AColourMatrixTakesTheColoursAndTheRowTheChosenMask)
{
    int row = -1;
    ASSERT_TRUE(SkinColorer::ApplyCustomSkin(model, Skin(0, 1), records, row));
    // The ten ids take the last ten of the twelve rows: id 0 goes to 12 - 10 = 2, the model's own
    // last row, and id 9 to 2 + 9 = 11.
    EXPECT_EQ(row, 12 - 10);
    const float* matrix = Matrix(row);
    // 0xff102030 is split into red 0x10, green 0x20 and blue 0x30, each divided by 255. Colour n
    // fills the first three floats of matrix row n, so the blue of the third colour, 0x90, lands
    // at 2 * 4 + 2 = 10.
    EXPECT_FLOAT_EQ(matrix[0], 0x10 / 255.0f);
    EXPECT_FLOAT_EQ(matrix[1], 0x20 / 255.0f);
    EXPECT_FLOAT_EQ(matrix[2], 0x30 / 255.0f);
    EXPECT_FLOAT_EQ(matrix[3], 0.5f) << "the fourth float of a row stays";
    EXPECT_FLOAT_EQ(matrix[4], 0x40 / 255.0f);
    EXPECT_FLOAT_EQ(matrix[10], 0x90 / 255.0f);
    EXPECT_FLOAT_EQ(matrix[12], 0.5f) << "row 3 stays";
    EXPECT_FLOAT_EQ(matrix[15], 1.0f);
    // Mask 1 chooses the war mask and mask 0 the trade mask; row 2 carried the trade mask before.
    EXPECT_EQ(model.GetBindingTextureName(row, 0, 1), "cabin_mw.tga");
    EXPECT_FLOAT_EQ(Matrix(0)[0], 1.0f) << "other rows keep their colours";

    CustomSkinInfo read;
    SkinColorer::ReadCustomSkin(model, row, records, read);
    EXPECT_EQ(read.mask, 1);
    for (int i = 0; i < 3; ++i) {
        const CustomSkinInfo painted = Skin(0, 1);
        // Going through floats and back may cost one step in a channel, hence the tolerance of 1.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((read.colors[i] >> shift) & 0xff), int((painted.colors[i] >> shift) & 0xff), 1) << i;
        // The matrix does not take the alpha, so reading always has to supply full opacity.
        EXPECT_EQ(read.colors[i] >> 24, 0xffu);
    }

    ASSERT_TRUE(SkinColorer::ApplyCustomSkin(model, Skin(9, 0), records, row));
    EXPECT_EQ(row, 11);
    SkinColorer::ReadCustomSkin(model, row, records, read);
    EXPECT_EQ(read.mask, 0);
    EXPECT_EQ(model.GetBindingTextureName(row, 0, 1), "cabin_mt.tga");
}

TEST_F(PaintedSkins, IdsOutsideTheRowsFailAndLeaveThem)
{
    // -3 and 10 would fall on rows -1 and 12, just outside. The two extreme values would overflow
    // or wrap if they were added to a row number before being checked. The smallest int is written
    // as a difference because 2147483648 does not fit an int.
    for (int id : {-3, 10, 2147483647, -2147483647 - 1}) {
        int row = -7;
        EXPECT_FALSE(SkinColorer::ApplyCustomSkin(model, Skin(id, 1), records, row)) << id;
        // The output keeps its old value on failure, so a caller must look at the result before
        // using the row.
        EXPECT_EQ(row, -7) << id;
    }
    for (int row = 0; row < int(model.m_Skins.size()); ++row) {
        EXPECT_FLOAT_EQ(Matrix(row)[0], 1.0f) << row;
        // Row 1 is the only one with the war mask; the reserved rows carry the trade mask like the
        // last own row.
        EXPECT_EQ(model.GetBindingTextureName(row, 0, 1), row == 1 ? "cabin_mw.tga" : "cabin_mt.tga") << row;
    }
    int row = -7;
    EXPECT_FALSE(SkinColorer::ApplyCustomSkin(model, Skin(0, 1), SkinMasks(), row));

    // Mask 1 needs the war mask's name, so emptying it in a copy of the records makes the painting
    // fail with a message.
    SkinMasks nameless = records;
    nameless[0].warMask = CStr();
    test::LogCapture log;
    EXPECT_FALSE(SkinColorer::ApplyCustomSkin(model, Skin(0, 1), nameless, row));
    EXPECT_EQ(SkinLines(log), std::vector<std::string>{"Error: no mask textures specified for model cabin.gam"});
}

}  // namespace
}  // namespace skincolorertest
