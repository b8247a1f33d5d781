// MeshMaterialManager: the demo logos model (four logo materials) and a belongs table written
// below the working folder, read on the recording device; the logos the interface lists and
// the material each mesh of a node is drawn with.
#include "Engine/scene/servers/MeshMaterialManager.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/ModelFixture.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "tools/modelgen/DemoModels.h"
#include "tools/texgen/ImageFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace meshmaterialmanagertest {

using tkx::AnimatedModel;
using tkx::MeshMaterial;
using tkx::ModelMesh;

constexpr const char* kLogosSam = "data/models/Logos/Logos.sam";
constexpr const char* kLogosGam = "data/models/Logos/Logos.gam";
constexpr const char* kTable = "data/models/BelongsToLogos.xml";

// A model node that answers the skin parameter the animated model nodes answer.
class SkinnedNode final : public SgNode {
public:
    bool GetParam(int id, void* value) override
    {
        if (id != model_node::kSkin)
            return SgNode::GetParam(id, value);
        *static_cast<int32_t*>(value) = skin;
        return true;
    }
    int32_t skin = 0;
};

// Belongs 1 to 3 show logos 0 to 2; 4 has no "logo" and takes 2; 5 shows logo 9, which does not
// exist; 2 is named again and shows 3.
constexpr const char* kTableText = R"(<?xml version="1.0" encoding="windows-1251" ?>
<Belongs>
  <Belong id="1" logo="0" />
  <Belong id="2" logo="1" />
  <Belong id="3" logo="2" />
  <Belong id="4" />
  <Belong id="5" logo="9" />
  <Belong id="2" logo="3" />
</Belongs>
)";

class MeshMaterials : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        const std::string sam = m_folder / kLogosSam;
        std::filesystem::create_directories(std::filesystem::path(sam).parent_path());
        ASSERT_TRUE(draftwriter::Encode(modelgen::MakeLogos()).Write(sam));
        ASSERT_TRUE(m_working->Register(kLogosSam));
        AnimatedModel model;
        model.m_LoadAllSkins = false;
        ASSERT_TRUE(model.LoadFromDraft(kLogosSam, true));
        ASSERT_TRUE(model.SaveGAM((m_folder / kLogosGam).c_str()));
        ASSERT_TRUE(m_working->Register(kLogosGam));
        for (int logo = 0; logo < 4; ++logo) {
            const std::string name = "data/models/Logos/logo" + std::to_string(logo) + ".tga";
            m_folder.Write(name, texgen::MakeTga(4, 4, [](int, int) { return 0xFF808080u; }));
            ASSERT_TRUE(m_working->Register(name));
        }
        // The model the logo meshes belong to: two rows of two materials.
        m_model.m_Skins.assign(2, tkx::SkinRow(2));
    }
    void TearDown() override
    {
        m_logos.Clear();
        ModelTest::TearDown();
    }
    void WriteTable(const std::string& text)
    {
        m_folder.Write(kTable, text);
        ASSERT_TRUE(m_working->Register(kTable));
    }
    // The logo that the mesh (material index -1) of the node shows, or -1 when it shows a
    // material of its own model.
    int LogoShown(SgNode& node)
    {
        ModelMesh mesh;
        mesh.material = -1;
        const MeshMaterial* material = m_logos.GetMeshMaterial(node, m_model, mesh);
        for (int i = 0; i < m_logos.GetCount(); ++i)
            if (material == m_logos.GetMeshMaterial(LogoNode(i), m_model, mesh))
                return i;
        return material == &m_model.m_Skins[0][0] ? -1 : -2;
    }
    // A node that shows the logo through its user word.
    SgNode& LogoNode(int logo)
    {
        m_logoNode.SetParam(MeshMaterialManager::kLogoParam, &logo);
        return m_logoNode;
    }
    static void SetWords(SgNode& node, int32_t logo, int32_t belong)
    {
        node.SetParam(MeshMaterialManager::kLogoParam, &logo);
        node.SetParam(MeshMaterialManager::kBelongParam, &belong);
    }

    MeshMaterialManager m_logos;
    AnimatedModel m_model;
    SgNode m_logoNode;
};

TEST_F(MeshMaterials, LogoMeshesShowTheLogoOfTheirNode)
{
    WriteTable(kTableText);
    m_logos.Load(kLogosSam, kTable);
    ASSERT_EQ(4, m_logos.GetCount());
    const struct {
        int32_t logoWord;
        int32_t belong;
        int shown;
    } cases[] = {
        {-1, 1, 0}, {-1, 3, 2}, {-1, 4, 2},  // no "logo": the previous element's
        {-1, 2, 3},                           // named again: the later element's
        {-1, 77, 0},                          // not in the table
        {1, 3, 1}, {0, 2, 0},                 // the node's own logo wins
        {-1, 5, 0}, {4, 1, 0}, {-3, 1, 0},    // not a logo
    };
    for (const auto& c : cases) {
        SgNode node;
        SetWords(node, c.logoWord, c.belong);
        EXPECT_EQ(c.shown, LogoShown(node)) << c.logoWord << " " << c.belong;
    }
    EXPECT_EQ(2, m_logos.GetBelongLogo(4));
    EXPECT_EQ(-1, m_logos.GetBelongLogo(77));
    m_logos.SetBelongLogo(77, 1);
    m_logos.EraseBelong(1);
    SgNode node;
    SetWords(node, -1, 77);
    EXPECT_EQ(1, LogoShown(node));
    EXPECT_EQ(-1, m_logos.GetBelongLogo(1));
}

TEST_F(MeshMaterials, OwnMaterialsComeFromTheNodesSkinRow)
{
    WriteTable(kTableText);
    m_logos.Load(kLogosSam, kTable);
    SkinnedNode node;
    ModelMesh mesh;
    mesh.material = 1;
    for (const int32_t skin : {0, 1}) {
        node.skin = skin;
        EXPECT_EQ(&m_model.m_Skins[size_t(skin)][1], m_logos.GetMeshMaterial(node, m_model, mesh)) << skin;
    }
    node.skin = 5;
    EXPECT_EQ(&m_model.m_Skins[0][1], m_logos.GetMeshMaterial(node, m_model, mesh));
}

TEST_F(MeshMaterials, WithoutLogosTheModelsFirstMaterialIsShown)
{
    SgNode node;
    SetWords(node, 2, 1);
    EXPECT_EQ(-1, LogoShown(node));  // no logos model
    EXPECT_EQ(0, m_logos.GetCount());
    EXPECT_EQ(-1, m_logos.GetEntryId(0));
    EXPECT_EQ(-1, m_logos.FindEntry("logo0.tga"));

    test::LogCapture log;
    m_logos.Load("data/models/Logos/none.sam", kTable);
    EXPECT_EQ(0, m_logos.GetCount());
    EXPECT_EQ(-1, LogoShown(node));  // a logos model that did not load has no logos
}

TEST_F(MeshMaterials, LogosListWithoutATable)
{
    test::LogCapture log;
    m_logos.Load(kLogosSam, kTable);
    EXPECT_EQ('E', log.LetterOf(std::string("Error: BelongsToLogos: Can't open file: ") + kTable));
    ASSERT_EQ(4, m_logos.GetCount());
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(-1, m_logos.GetEntryId(i)) << i;
        EXPECT_EQ("logo" + std::to_string(i) + ".tga", std::string(m_logos.GetEntryName(i).c_str()));
        EXPECT_EQ(i, m_logos.FindEntry(m_logos.GetEntryName(i)));
    }
    EXPECT_EQ(-1, m_logos.GetEntryId(4));
    EXPECT_EQ(-1, m_logos.GetEntryId(-1));
    EXPECT_TRUE(m_logos.GetEntryName(4).IsEmpty());
    EXPECT_EQ(-1, m_logos.FindEntry("LOGO1.TGA"));
    EXPECT_EQ(-1, m_logos.FindEntry("logo9.tga"));
    for (const int32_t belong : {1, 2, 3, 1000}) {
        SgNode node;
        SetWords(node, -1, belong);
        EXPECT_EQ(0, LogoShown(node)) << belong;
    }
}

TEST_F(MeshMaterials, BrokenTableIsLoggedAndTheLogosStay)
{
    WriteTable("<Belongs><Belong id=\"1\" logo=\"2\"");
    test::LogCapture log;
    m_logos.Load(kLogosSam, kTable);
    EXPECT_EQ('I', log.LetterOf(std::string("Error: BelongsToLogos: Error while reading file: ") + kTable));
    EXPECT_EQ(4, m_logos.GetCount());
    EXPECT_EQ(-1, m_logos.GetBelongLogo(1));
}

// The server names the file the switch wants; both readers give the same logos.
TEST_F(MeshMaterials, TaggedLogosModelListsTheSameLogos)
{
    WriteTable(kTableText);
    const test::CVarOverride gam(CVAR(loadFromGAM), "yes");
    m_logos.Load(kLogosGam, kTable);
    ASSERT_EQ(4, m_logos.GetCount());
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(-1, m_logos.GetEntryId(i)) << i;
        EXPECT_EQ("logo" + std::to_string(i) + ".tga", std::string(m_logos.GetEntryName(i).c_str()));
    }
    m_logos.ReleaseModel();
    EXPECT_EQ(0, m_logos.GetCount());
    EXPECT_EQ(2, m_logos.GetBelongLogo(3));
    m_logos.Clear();
    EXPECT_EQ(-1, m_logos.GetBelongLogo(3));
}

}  // namespace meshmaterialmanagertest
