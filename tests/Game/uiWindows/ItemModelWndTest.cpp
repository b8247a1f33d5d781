// The item and context model views over the live gun world, whose models server holds the demo
// hauler's models: the lookup of a model by name, the turn about the model's centre and the
// pattern checks; a context view without its views refuses every show.
#include "GameLogic/GunWorldFixture.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/CommonWindows/ContextModelWnd.h"
#include "Game/uiWindows/CommonWindows/ItemModelWnd.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "support/FixedStepClock.h"
#include "support/LogCapture.h"

#include <cmath>
#include <numbers>

namespace itemmodelwndtest {
namespace {

// The view is built before the constructor's body loads the guns, so it exists before any model
// can be found. It has no parent and is never created as a window; the tests call its methods
// directly on this bare object.
class ItemModelWndTest : public gunworld::GunWorld {
protected:
    ItemModelWndTest() { LoadGuns(""); }
    ItemModelWnd view;
};

TEST_F(ItemModelWndTest, ModelsAreFoundByNameInAnyCase)
{
    EXPECT_TRUE(view.SetModel("HAULER_Cannon", 2, -1));
    EXPECT_TRUE(view.HasModel());
    EXPECT_EQ(view.GetSkin(), 2);
    EXPECT_FALSE(view.SetModel("no_such_model", 0, -1));
    EXPECT_FALSE(view.HasModel()) << "an unknown name drops the model";
    // The model is set again so that the empty name below has one to drop; after the failed lookup
    // above the view is already empty.
    EXPECT_TRUE(view.SetModel("hauler_cannon", 0, -1));
    EXPECT_FALSE(view.SetModel("", 0, -1));
    EXPECT_FALSE(view.HasModel()) << "an empty name drops the model";
}

TEST_F(ItemModelWndTest, WithoutAutoSizeTheCentreStaysAtTheStoredTranslationThroughATurn)
{
    const CVector stored {0.5f, -1.0f, 12.0f};
    view.SetAutoSize(false);
    view.SetModelTranslation(stored);
    ASSERT_TRUE(view.SetModel("hauler_cannon", 0, -1));
    const tkx::AnimatedModel* model = ai::GetItemModel(ai::GetModelItem("hauler_cannon"));
    ASSERT_NE(model, nullptr);
    // The centre is the midpoint of the bounds in the model's own space. The pose has to carry
    // this point to the stored translation at every angle, which a turn about the model's origin
    // would not do for a model lying off its origin.
    const CVector centre = (model->m_BoundsMin + model->m_BoundsMax) * 0.5f;
    ASSERT_GT((model->m_BoundsMax - model->m_BoundsMin).Length(), 0.1f);
    test::FixedStepClock clock;
    clock.Advance(1000);
    for (int second = 1; second <= 36; ++second) {
        clock.Advance(1000);
        view.OnInterfaceEvent(UiEventParam {}, UIE_FRAME_SHOWN);
        const CVector shown = view.GetPoseMatrix().TransformPoint(centre);
        ASSERT_NEAR((shown - stored).Length(), 0.0f, 1e-4f) << "after " << second << " s";
    }
    // 36 frames of one second make the full turn, so each adds 360 / 36 = 10 degrees. The yaw is
    // compared with two pi, not zero: it is not wrapped at the end of the turn.
    EXPECT_NEAR(view.GetTurner().GetYaw(), 2.0f * std::numbers::pi_v<float>, 1e-4f) << "a full turn";
}

TEST_F(ItemModelWndTest, PatternsOfAnotherKindOrWithoutParentAreRefused)
{
    test::LogCapture lines;
    Wnd parent;
    auto* plain = new Wnd;
    plain->Create(CStr(), WS_VISIBLE, UiRect {0, 0, 10, 10}, 1);
    parent.AddChild(plain);
    // The pattern has a parent here, so only its kind can be the reason for the refusal. A refused
    // pattern also keeps its place in the parent, as the check of its parent shows.
    EXPECT_FALSE(view.CreateFromPattern(plain, true));
    EXPECT_EQ(lines.LetterOf("ItemModelWnd: fail to init - bad pattern window"), 'I');
    EXPECT_EQ(plain->GetParent(), &parent);

    ContextModelWnd context;
    EXPECT_FALSE(context.CreateFromPattern(nullptr, false));
    EXPECT_EQ(lines.LetterOf("ContextModelWnd::ContextModelWnd error - invalid patternWnd"), 'I');
    Wnd orphan;
    EXPECT_FALSE(context.CreateFromPattern(&orphan, false));
    EXPECT_EQ(lines.LetterOf("ContextModelWnd::ContextModelWnd error - invalid parent for pattern"), 'I');
}

TEST_F(ItemModelWndTest, AContextViewWithoutItsViewsRefusesEveryShow)
{
    test::LogCapture lines;
    ContextModelWnd unmade;
    EXPECT_FALSE(unmade.ShowImage("data\\if\\frames\\bg_out.dds"));
    EXPECT_FALSE(unmade.ShowTexture(1));
    EXPECT_FALSE(unmade.ShowPrototype(-1, true));
    EXPECT_FALSE(unmade.SetObject(true, -1));

    Wnd parent;
    auto* pattern = new Wnd;
    pattern->Create(CStr(), WS_VISIBLE, UiRect {0, 0, 64, 64}, 3);
    parent.AddChild(pattern);
    // Allocated with new because the parent takes the view in as a child even though its creation
    // fails; the last check finds it there, and it must still refuse to show anything.
    auto* context = new ContextModelWnd;
    EXPECT_FALSE(context->CreateFromPattern(pattern, true)) << "no interface manager to register the views";
    EXPECT_EQ(lines.LetterOf("ContextModelWnd: error - fail to init because of a bad resource"), 'I');
    EXPECT_FALSE(context->ShowPrototype(-1, true));
    EXPECT_EQ(context->GetParent(), &parent);
}

}  // namespace
}  // namespace itemmodelwndtest
