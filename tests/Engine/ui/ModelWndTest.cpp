// The model view and what the 3D views share: the render-target size rule and its references,
// the fit of a model's box, the pose from the dialog keys as the model is drawn, the crop or
// square of the target in the window, the render pass, auto size and the empty states.
#include "tests/Engine/ui/ModelViewFixture.h"

#include "Core/math/Quaternion.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelActions.h"
#include "Engine/ui/ModelWnd.h"
#include "Engine/ui/ViewRenderTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace modelwndtest {
namespace {

using ModelWndTest = modelviewfixture::ModelViewTest;

// The view with its playback exposed, as the item previews see it.
class ProbedModelWnd final : public ModelWnd {
public:
    // The instance belongs to the view; tests only borrow it to set an action and read the frame.
    tkx::AnimatedModelInstance* Instance() const { return m_instance; }
};

// The sixteen elements in storage order, row by row, so the translation is found at 12 to 14.
std::vector<float> Rows(const CMatrix& m)
{
    const float* v = m.Data();
    return std::vector<float>(v, v + 16);
}

void ExpectNear(const std::vector<float>& expected, const std::vector<float>& actual)
{
    // A failed ASSERT leaves only this helper, not the calling test, but it does keep the loop
    // from reading past the shorter vector.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-4f) << "element " << i;
}

TEST(ViewRenderTarget, SizeIsThePowerOfTwoAboveTheLargerSideWithinLimits)
{
    // The power is strictly above the side, so 64 gives 128. The side is rounded first: 127.4
    // becomes 127 and gives 128, while 127.6 becomes 128 and gives 256. The result stays within 32
    // and 512, so 600 gives 512, and 3, a negative size and NaN all give 32.
    const struct {
        float width, height;
        int size;
    } cases[] = {{100, 60, 128},    {64, 64, 128},     {20, 10, 32},   {600, 300, 512},
                 {3, 3, 32},        {10, 127.4f, 128}, {10, 127.6f, 256}, {-50, -50, 32},
                 {std::numeric_limits<float>::quiet_NaN(), 0, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(c.size, GetViewRenderTargetSize({0, 0, c.width, c.height})) << c.width << " x " << c.height;
}

TEST_F(ModelWndTest, FitModelPutsTheBoxInViewMeasuredFromTheOrigin)
{
    auto model = TriangleModel();
    ModelWnd view;
    // Starts at values no fit here yields, so an untouched result can be told from a computed one.
    CVector fitted(7, 7, 7);
    view.FitModel(fitted);
    EXPECT_FLOAT_EQ(7, fitted.z) << "nothing without a model";
    view.SetModel(model.get());
    // Both boxes are 2 wide, but the second reaches 2 from the origin instead of 1, so it is
    // pushed back to 8.1427 rather than 4.5713. In x and y the model moves by minus the centre of
    // the box, here -1 for a centre at 1.
    const struct {
        CVector low, high, translation;
    } cases[] = {{{-1, -1, -1}, {1, 1, 1}, {0, 0, 4.5713f}}, {{0, 0, 0}, {2, 2, 2}, {-1, -1, 8.1427f}}};
    for (const auto& c : cases) {
        // The bounds change after SetModel, so FitModel has to read them from the model at each
        // call.
        model->m_BoundsMin = c.low;
        model->m_BoundsMax = c.high;
        view.FitModel(fitted);
        ExpectNear({c.translation.x, c.translation.y, c.translation.z}, {fitted.x, fitted.y, fitted.z});
    }
}

TEST_F(ModelWndTest, TheDialogPoseIsTheWorldMatrixOfTheModelDraw)
{
    auto model = TriangleModel();
    ModelWnd view;
    ASSERT_TRUE(view.ReadFromXmlNode(
        document.get(), Node({{"org", "0 0 100 100"}, {"ModelScale", "2 3 4"}, {"ModelTranslation", "5 6 7"}})));
    view.SetModel(model.get());
    Draw(view);
    ASSERT_EQ(1u, m_drawDevice->pushedViews.size());
    // The half turn about y negates the x and z axes, so scale 2 3 4 shows as -2, 3, -4 on the
    // diagonal. The translation is neither turned nor scaled: 5 6 7 stands unchanged in the last
    // row.
    ExpectNear({-2, 0, 0, 0, 0, 3, 0, 0, 0, 0, -4, 0, 5, 6, 7, 1}, Rows(m_drawDevice->pushedViews[0]));
    ExpectNear(Rows(view.GetPoseMatrix()), Rows(m_drawDevice->pushedViews[0]));
}

TEST_F(ModelWndTest, RotationKeysRoundTripWithTheSwappedAnglesAndAnAbsentKeyResetsIt)
{
    ModelWnd view;
    ASSERT_TRUE(view.ReadFromXmlNode(
        document.get(), Node({{"org", "0 0 64 64"}, {"ModelRotation", "0.3 0.5 0.1"}, {"ModelTranslation", "1 2 3"}})));
    Quaternion expected;
    // The first two numbers of the key change places: "0.3 0.5 0.1" is passed on as 0.5, 0.3, 0.1.
    expected.FromMatrix(CMatrix::FromEuler(0.5f, 0.3f, 0.1f));
    const Quaternion& read = view.GetModelRotation();
    ExpectNear({expected.x, expected.y, expected.z, expected.w}, {read.x, read.y, read.z, read.w});
    EXPECT_FLOAT_EQ(3, view.GetStoredTranslation().z);

    auto written = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Node");
    ASSERT_TRUE(view.WriteToXmlNode(document.get(), written.get()));
    const auto keys = test::AttributesOf(written.get());
    // Writing has to swap the angles back. If only the reading or only the writing changed its
    // order, a dialog would turn each time it was saved and loaded.
    EXPECT_EQ("0.300 0.500 0.100", keys.at("ModelRotation"));
    EXPECT_EQ("1.000 2.000 3.000", keys.at("ModelTranslation"));
    // The scale was not among the attributes read; it is written all the same, as 1 on each axis.
    EXPECT_EQ("1.000 1.000 1.000", keys.at("ModelScale"));

    // Without the rotation: none; without the translation: the one in use, stored too.
    ASSERT_TRUE(view.ReadFromXmlNode(document.get(), Node({{"org", "0 0 64 64"}})));
    const Quaternion& reset = view.GetModelRotation();
    // The identity quaternion, so the rotation read earlier is gone, while the translation of the
    // same read stays.
    ExpectNear({0, 0, 0, 1}, {reset.x, reset.y, reset.z, reset.w});
    EXPECT_FLOAT_EQ(2, view.GetModelTranslation().y);
    EXPECT_FLOAT_EQ(2, view.GetStoredTranslation().y);
}

TEST_F(ModelWndTest, TheTargetIsCroppedToTheWindowOrShownAsACentredSquare)
{
    auto model = TriangleModel();
    // The target is square. In a 200 x 100 window it is laid over the full width and only its
    // middle half fits: v runs from 0.25 to 0.75. With auto size the whole target is shown in a
    // square of the shorter side, 100, starting at x = (200 - 100) / 2 = 50. The tall windows do
    // the same with the axes exchanged.
    const struct {
        UiRect rect;
        bool autoSize;
        std::vector<float> area, coordinates;
    } cases[] = {
        {{0, 0, 200, 100}, false, {0, 0, 200, 100}, {0, 0.25f, 1, 0.75f}},
        {{0, 0, 200, 100}, true, {50, 0, 100, 100}, {0, 0, 1, 1}},
        {{0, 0, 100, 200}, false, {0, 0, 100, 200}, {0.25f, 0, 0.75f, 1}},
        {{0, 0, 100, 200}, true, {0, 50, 100, 100}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        ModelWnd view;
        ASSERT_TRUE(view.CreateWithTexture(-1, 0, c.rect, 1, -1));
        view.SetModel(model.get());
        view.SetAutoSize(c.autoSize);
        Draw(view);
        ASSERT_EQ(1u, ui.gfx.textures.size()) << "no picture: the target only";
        const dlgtest::TextureDraw& drawn = ui.gfx.textures[0];
        EXPECT_EQ(view.GetRenderTexture(), drawn.texture);
        EXPECT_EQ(c.area, dlgtest::RectValues(drawn.rect));
        ExpectNear(c.coordinates, {drawn.u0, drawn.v0, drawn.u1, drawn.v1});
    }
}

TEST_F(ModelWndTest, TheModelIsLitAndProjectedIntoItsTargetAndTheDeviceComesBack)
{
    auto model = TriangleModel();
    test::FixedStepClock clock;
    clock.Advance(40);
    ProbedModelWnd view;
    ASSERT_TRUE(view.CreateWithTexture(-1, 0, {0, 0, 100, 60}, 1, -1));
    int width = 0, height = 0;
    m_device->GetTextureSize(view.GetRenderTexture(), &width, &height);
    // The larger side, 100, decides the size of the target.
    EXPECT_EQ(128, width);
    view.SetModel(model.get());
    ASSERT_TRUE(view.Instance()->SetAction(tkx::FindModelAction("MOVE1")));
    // Kept to prove that the draw puts back the projection it replaces.
    const CMatrix before = *m_device->GetProjectionMatrix();
    // Drops the calls made while setting up, so that the counts below belong to the draw alone.
    Calls().Clear();
    clock.Advance(250);
    Draw(view);
    const std::vector<std::string> texts = Calls().Texts();
    const auto has = [&](const std::string& text) { return std::count(texts.begin(), texts.end(), text) > 0; };
    EXPECT_EQ(2u, Calls().Count("SetRenderTarget")) << "the target, then the back buffer";
    EXPECT_TRUE(has("Clear(0,3,0,1065353216,0)")) << "target and depth to transparent black";
    EXPECT_TRUE(has("SetLight(0,3)")) << "a directional light 0";
    EXPECT_TRUE(has("LightEnable(0,1)"));
    const std::vector<D3DMATRIX> projections = Calls().Transforms(D3DTS_PROJECTION);
    // At least two projections are set: the view's own, which is the front one, and a later one
    // that restores the device.
    ASSERT_GE(projections.size(), 2u);
    ExpectNear(Rows(ModelViewWnd::Perspective(0.1f, 100.0f)),
               std::vector<float>(&projections.front().m[0][0], &projections.front().m[0][0] + 16));
    // With near 0.1 and far 100 the depth terms are 100 / (100 - 0.1) = 1.001001 and -0.1 times
    // that, -0.1001001.
    EXPECT_NEAR(1.001001f, projections.front().m[2][2], 1e-6f);
    EXPECT_NEAR(-0.1001001f, projections.front().m[3][2], 1e-6f);
    ExpectNear(Rows(before), Rows(*m_device->GetProjectionMatrix()));
    EXPECT_FALSE(m_device->IsRenderingToTexture());
    const int frame = view.Instance()->m_Frame;
    EXPECT_GT(frame, 0) << "the animation advanced by the time since construction";
    // A second draw at the same clock time: the animation follows elapsed time, not the number of
    // draws.
    Draw(view);
    EXPECT_EQ(frame, view.Instance()->m_Frame) << "no time passed";
    clock.Advance(200);
    Draw(view);
    // A frame lasts 100 ms, so 200 ms are two frames. The animation has ten, and the sum stays
    // clear of its end.
    EXPECT_EQ(frame + 2, view.Instance()->m_Frame);
}

TEST_F(ModelWndTest, AutoSizeFitsOnlyWhileAttachedAndOffGivesTheStoredTranslation)
{
    auto model = TriangleModel();
    model->m_BoundsMin = {-1, -1, -1};
    model->m_BoundsMax = {1, 1, 1};
    // Created with new because the station takes the view over at AddChild; the test never deletes
    // it.
    ModelWnd* view = new ModelWnd;
    view->Create(CStr(), 0, {0, 0, 50, 50}, 1);
    view->SetModel(model.get());
    // The 12 is only remembered here. It becomes the translation in use further down, when auto
    // size is switched off on the attached view.
    view->SetModelTranslation({0, 0, 12});
    EXPECT_FLOAT_EQ(0, view->GetModelTranslation().z) << "detached: only stored";
    view->SetAutoSize(true);
    EXPECT_TRUE(view->IsAutoSize());
    EXPECT_FLOAT_EQ(0, view->GetModelTranslation().z) << "detached: only the flag";
    ui.station.AddChild(view);
    // The flag is already true from the detached call, but that call fitted nothing. Setting the
    // same value again must therefore still do the fit, and must not return early as if nothing
    // had changed.
    view->SetAutoSize(true);
    EXPECT_NEAR(4.5713f, view->GetModelTranslation().z, 1e-4f);
    // Switching off drops the fitted 4.5713 and returns to the stored 12, so the fit must not
    // overwrite the stored value.
    view->SetAutoSize(false);
    EXPECT_FLOAT_EQ(12, view->GetModelTranslation().z);
    view->SetModelTranslation({0, 0, 20});
    EXPECT_FLOAT_EQ(20, view->GetModelTranslation().z);
}

TEST_F(ModelWndTest, ViewsOfOneSizeShareOneTargetAndGiveTheirReferencesBack)
{
    // Holds a reference to the shared target for the whole test, so the handle stays valid when
    // the other views let go. Counts are compared with start, not with fixed numbers.
    ModelWnd probe;
    ASSERT_TRUE(probe.CreateWithTexture(-1, 0, {0, 0, 100, 60}, 1, -1));
    const int target = probe.GetRenderTexture();
    const int start = References(target);
    {
        auto first = std::make_unique<ModelWnd>();
        auto second = std::make_unique<ModelWnd>();
        // 120 x 30 and 64 x 64 both need a target of 128, as does the 100 x 60 of the probe, so
        // the three views get one handle.
        ASSERT_TRUE(first->CreateWithTexture(-1, 0, {0, 0, 120, 30}, 1, -1));
        ASSERT_TRUE(second->CreateWithTexture(-1, 0, {0, 0, 64, 64}, 2, -1));
        EXPECT_EQ(target, first->GetRenderTexture());
        EXPECT_EQ(target, second->GetRenderTexture());
        EXPECT_EQ(start + 2, References(target));
        first.reset();
        EXPECT_EQ(start + 1, References(target)) << "the second view's target is still held";
        // A pattern window's target, and a dialog read that takes the target of its size.
        ModelWnd clone;
        // The target is handed over explicitly, although a 10 x 10 window would need only 32. The
        // clone still takes its own reference, which makes two again next to the second view's.
        ASSERT_TRUE(clone.CreateWithTexture(-1, 0, {0, 0, 10, 10}, 3, target));
        EXPECT_EQ(start + 2, References(target));
        // The new width of 300 needs a target of 512, so the read must release the old handle as
        // well as take another.
        ASSERT_TRUE(clone.ReadFromXmlNode(document.get(), Node({{"org", "0 0 300 20"}})));
        EXPECT_NE(target, clone.GetRenderTexture());
        EXPECT_EQ(start + 1, References(target));
    }
    // The second view and the clone have gone out of scope; a difference here would mean a
    // reference lost or given back twice.
    EXPECT_EQ(start, References(target));
}

TEST_F(ModelWndTest, WithoutModelOrTargetOnlyThePictureAndFrameAreDrawn)
{
    auto model = TriangleModel();
    const int picture = m_device->CreateRenderTargetTexture("picture", 8, 8);
    ModelWnd view;
    ASSERT_TRUE(view.CreateWithTexture(picture, 0, {0, 0, 40, 40}, 1, -1));
    view.SetPaneFlags(7);
    view.SetWndColor(0xff102030u);
    Draw(view);
    ASSERT_EQ(1u, ui.gfx.textures.size());
    EXPECT_EQ(picture, ui.gfx.textures[0].texture);
    EXPECT_EQ(1u, ui.gfx.panes.size());

    // A target that can't be started: the picture and the frame, nothing rendered.
    view.SetModel(model.get());
    // Takes the target away while the model stays, which separates this state from the missing
    // model above.
    view.SetRenderTexture(-1);
    Calls().Clear();
    Draw(view);
    EXPECT_EQ(1u, ui.gfx.textures.size());
    EXPECT_EQ(0u, Calls().Count("SetRenderTarget"));

    // Done empties the view but keeps its target.
    int target = GetViewRenderTarget(64);
    view.SetRenderTexture(target);
    // The test gives back the reference it got with the handle. The view has taken its own by now,
    // so the target remains valid.
    m_device->ReleaseTexture(target);
    EXPECT_TRUE(view.Done(0));
    EXPECT_FALSE(view.HasModel());
    EXPECT_EQ(0, view.GetSkin());
    EXPECT_EQ(target, view.GetRenderTexture());
    // The target is still there, so the model being gone is what keeps this draw from pushing a
    // matrix.
    Draw(view);
    EXPECT_TRUE(m_drawDevice->pushedViews.empty());
}

}  // namespace
}  // namespace modelwndtest
