// The model array view over the drawing device of the model tests: several models under one
// pose, mirrored by the half turn, posed once when added, their skins and configurations by
// index, and the instances given back.
#include "tests/Engine/ui/ModelViewFixture.h"

#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/ui/ModelArrayWnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace modelarraywndtest {
namespace {

using ModelArrayWndTest = modelviewfixture::ModelViewTest;

// The view with its instances exposed.
class ProbedArrayWnd final : public ModelArrayWnd {
public:
    const tkx::AnimatedModelInstance& Instance(int index) const { return *m_instances[size_t(index)]; }
};

CMatrix Placed(float x)
{
    CMatrix m = CMatrix::Identity();
    m.m41 = x;
    return m;
}

TEST_F(ModelArrayWndTest, TwoModelsSideBySideAppearMirroredAndStayInTheirPose)
{
    auto model = TriangleModel();
    test::FixedStepClock clock;
    clock.Advance(40);
    ProbedArrayWnd view;
    ASSERT_TRUE(view.ReadFromXmlNode(document.get(), Node({{"org", "0 0 200 100"}, {"ModelTranslation", "0 0 10"}})));
    view.AddModel(model.get(), Placed(-2));
    view.AddModel(model.get(), Placed(2));
    const int frame = view.Instance(0).m_Frame;
    clock.Advance(500);
    Draw(view);
    ASSERT_EQ(2u, m_drawDevice->pushedViews.size());
    // The first model on the right of the picture: the half turn mirrors x.
    EXPECT_FLOAT_EQ(2, m_drawDevice->pushedViews[0].m41);
    EXPECT_FLOAT_EQ(-2, m_drawDevice->pushedViews[1].m41);
    for (const CMatrix& placed : m_drawDevice->pushedViews) {
        EXPECT_FLOAT_EQ(10, placed.m43);
        EXPECT_FLOAT_EQ(-1, placed.m11);
        EXPECT_FLOAT_EQ(-1, placed.m33);
    }
    EXPECT_EQ(frame, view.Instance(0).m_Frame) << "drawing does not animate";
    const std::vector<D3DMATRIX> projections = Calls().Transforms(D3DTS_PROJECTION);
    bool farProjection = false;
    for (const D3DMATRIX& p : projections)
        farProjection = farProjection || std::abs(p.m[3][2] + 1.001001f) < 1e-5f;
    EXPECT_TRUE(farProjection) << "near 1, far 1000";
    ASSERT_EQ(1u, ui.gfx.textures.size());
    EXPECT_FLOAT_EQ(0.25f, ui.gfx.textures[0].v0);
}

TEST_F(ModelArrayWndTest, SkinsAndConfigurationsByIndexIgnoreIndicesOutOfRange)
{
    auto model = TriangleModel();
    ModelArrayWnd view;
    ASSERT_TRUE(view.CreateWithTexture(-1, 0, {0, 0, 64, 64}, 1, -1));
    EXPECT_EQ(-1, view.GetSkin(0));
    view.AddModel(model.get(), Placed(-2));
    view.AddModel(model.get(), Placed(2));
    EXPECT_EQ(-1, view.GetSkin(5));
    EXPECT_EQ(-1, view.GetSkin(-1));
    view.SetSkin(3, 1);
    view.SetSkin(4, 2);
    view.SetConfiguration(7, 0);
    view.SetConfiguration(0, 9);
    EXPECT_EQ((std::vector<int> {0, 3}), (std::vector<int> {view.GetSkin(0), view.GetSkin(1)}));

    view.ClearModels();
    EXPECT_EQ(0, view.GetModelCount());
    Calls().Clear();
    Draw(view);
    EXPECT_EQ(0u, Calls().Count("SetRenderTarget")) << "no models, nothing rendered";
    EXPECT_TRUE(view.Done(0));
}

}  // namespace
}  // namespace modelarraywndtest
