// The complex model view over the live gun world: the camera placement table, the snapshots of a
// turned hauler with a gun and of a compound gun, the turning by the real clock and by drags on a
// station of doubles, the part-change rebuild and the pattern copy.
#include "GameLogic/GunWorldFixture.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/CommonWindows/ComplexModelWnd.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "support/FixedStepClock.h"
#include "support/LogCapture.h"
#include "support/ui/UiDoubles.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace complexmodelwndtest {
namespace {

using gunworld::Launcher;

constexpr float kPi = std::numbers::pi_v<float>;

// Both parts of "pair" use "cannon" as their prototype, so the compound gun is made of two like
// guns. The node count in its test relies on that.
constexpr const char* kGuns =
    "<Item Class='TestLauncher' Name='cannon' ModelFile='hauler_cannon' Mass='10' Durability='100' "
    "  FiringType='MachineGun' Damage='4' FiringRate='600' FiringRange='80' ChargeSize='5' ShellsPoolSize='20'/>"
    "<Item Class='CompoundGun' Name='pair' ResourceType='SMALL_GUN' Mass='1'>"
    "  <Part id='a' Prototype='cannon'/><Part id='b' Prototype='cannon'/></Item>";

// The view with its node list in sight.
class ProbedView : public ComplexModelWnd {
public:
    int Count() const { return GetNodeCount(); }
    // The index has to lie in 0..Count()-1. The cast to size_t would turn a -1 from IndexOf into a
    // huge index, so the tests assert `at >= 0` before they use one.
    SgNode* NodeAt(int i) const { return m_nodes[size_t(i)]; }
    const CMatrix& TransformAt(int i) const { return m_transforms[size_t(i)]; }
    bool SubtreeAt(int i) const { return m_subtreeFlags[size_t(i)]; }
    // Scans from the front and gives the first entry holding the node, or -1 when the view did not
    // list it.
    int IndexOf(const SgNode* node) const
    {
        for (int i = 0; i < Count(); ++i)
            if (NodeAt(i) == node)
                return i;
        return -1;
    }
};

// Compares the upper 3x3 part and leaves the translation out, so a gun may stand anywhere and
// still count as unturned. The tolerance is tight: a turn of 0.001 rad puts about 0.001 into an
// off-diagonal element, a hundred times over the 1e-5 limit.
bool IsIdentityRotation(const CMatrix& m)
{
    const float rows[9] = {m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33};
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        if (std::fabs(rows[i] - identity[i]) > 1e-5f)
            return false;
    return true;
}

bool SameRotation(const Quaternion& a, const Quaternion& b)
{
    // q and -q describe the same rotation and give a dot product of 1 and -1, hence the inner
    // fabs. Both must be unit quaternions. The dot product is the cosine of half the angle between
    // them, so turns up to about half a degree apart still pass, while 10 degrees gives 0.9962 and
    // fails.
    return std::fabs(std::fabs(Quaternion::Dot(a, b)) - 1.0f) < 1e-5f;
}


// Adds the guns and a view to the gun world. The view is a member, so it is destroyed before the
// world in the base class whose nodes it lists.
class ComplexModelWndTest : public gunworld::GunWorld {
protected:
    // The load log is kept rather than checked here, so that a test can assert on it and print it.
    ComplexModelWndTest() { log = LoadGuns(kGuns); }
    // A frame tick of the interface.
    static void Frame(ComplexModelWnd& view) { view.OnInterfaceEvent(UiEventParam {}, UIE_FRAME_SHOWN); }

    std::string log;
    ProbedView view;
};

TEST(ComplexModelOffsetTest, DistanceAndLiftFollowTheBox)
{
    struct Case {
        const char* what;
        AABB box;
        ComplexModelKind kind;
        bool placed;
        float lift, distance;
    };
    // The expected numbers follow from the boxes. A vehicle is lifted by 0.2 of its height and set
    // back 1.8 times its longer horizontal side: 0.2 x 2 = 0.4 and 1.8 x 5 = 9. The second vehicle
    // is wider than long, so its width 6 counts: 10.8. A gun takes 0.1 of its height and 4 times
    // its width.
    const Case cases[] = {
        {"vehicle 5 long, 2 high", {{-1, 0, -2.5f}, {1, 2, 2.5f}}, ComplexModelKind::Vehicle, true, 0.4f, 9.0f},
        {"vehicle 6 wide", {{-3, 0, -1}, {3, 1, 1}}, ComplexModelKind::Vehicle, true, 0.2f, 10.8f},
        {"gun 1 wide", {{-0.5f, 0, -0.2f}, {0.5f, 3, 0.2f}}, ComplexModelKind::Gun, true, 0.3f, 4.0f},
        {"empty box", AABB {}, ComplexModelKind::Vehicle, false, 0, 0},
        {"gun without width", {{0, 0, 0}, {0, 1, 0}}, ComplexModelKind::Gun, false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<CVector> offset = ComplexModelOffset(c.box, c.kind);
        // Fatal on a mismatch, because the lines below dereference the optional.
        ASSERT_EQ(offset.has_value(), c.placed) << c.what;
        if (!offset)
            continue;
        EXPECT_FLOAT_EQ(offset->x, 0.0f) << c.what;
        EXPECT_NEAR(offset->y, c.lift, 1e-5f) << c.what;
        EXPECT_NEAR(offset->z, c.distance, 1e-5f) << c.what;
    }
    // An empty box is inside out: its sides measure -20000, not 0. Scaling without a test for
    // emptiness would give a vehicle a distance of 1.8 x -20000 = -36000.
    EXPECT_FLOAT_EQ(AABB {}.Width(), -20000.0f);
    EXPECT_FLOAT_EQ(AABB {}.Height(), -20000.0f);
    EXPECT_FLOAT_EQ(AABB {}.Depth(), -20000.0f);
}

// The vehicle and its gun are both turned away from rest first, since a snapshot that skipped the
// neutral pose or the restoring would otherwise look right.
TEST_F(ComplexModelWndTest, VehicleSnapshotShowsGunsAtRestWheelsByRecordAndRestoresTheTurn)
{
    ASSERT_EQ(log.find("Error"), std::string::npos) << log;
    Launcher* cannon = MountedGun("cannon");
    ASSERT_NE(cannon, nullptr);
    Quaternion turn;
    turn.FromAxisAngle(CVector(0, 1, 0), 0.7f);
    hauler->SetRotation(turn);
    // Off the forward axis on purpose: with the gun already at rest, the identity check below
    // would prove nothing.
    cannon->SetDirection(CVector(0.6f, 0.0f, 0.8f).Normalized());
    // Read back from the vehicle instead of reusing `turn`, so the exact comparison does not
    // depend on how SetRotation stores its argument.
    const Quaternion before = hauler->GetRotation();

    view.SetObject(hauler->GetId());
    view.Rebuild();

    const Quaternion after = hauler->GetRotation();
    // Compared without a tolerance: the saved rotation has to be put back as it was, and turning
    // back by an inverse could leave rounding errors.
    EXPECT_EQ(std::vector<float>({after.x, after.y, after.z, after.w}),
              std::vector<float>({before.x, before.y, before.z, before.w}))
        << "the vehicle's rotation restored exactly";
    ASSERT_GT(view.Count(), 0);
    const int gunAt = view.IndexOf(cannon->GetNode());
    ASSERT_GE(gunAt, 0);
    EXPECT_TRUE(IsIdentityRotation(view.TransformAt(gunAt))) << "the gun in its rest direction";
    // The gun is listed as a single node, unlike the body parts below, which bring their subtrees
    // along.
    EXPECT_FALSE(view.SubtreeAt(gunAt));
    for (const auto& [slot, part] : hauler->GetParts()) {
        if (part == cannon || !part->GetNode())
            continue;
        const int at = view.IndexOf(part->GetNode());
        ASSERT_GE(at, 0) << slot.c_str();
        EXPECT_TRUE(view.SubtreeAt(at)) << "body part " << slot.c_str() << " with its subtree";
    }
    // The wheels are held against the rotations in the vehicle's wheel records, not against the
    // current pose of their physic bodies.
    const ai::Vehicle::Wheels& records = hauler->GetWheels();
    int wheelsSeen = 0;
    for (int i = 0; i < hauler->GetNumWheels(); ++i) {
        ai::Wheel* wheel = hauler->GetWheel(i);
        if (!wheel || !wheel->GetPhysicBody() || !wheel->GetPhysicBody()->GetNode())
            continue;
        const int at = view.IndexOf(wheel->GetPhysicBody()->GetNode());
        ASSERT_GE(at, 0);
        Quaternion shown;
        shown.FromMatrix(view.TransformAt(at));
        EXPECT_TRUE(SameRotation(shown, records[size_t(i)].rotation)) << "wheel " << i;
        EXPECT_FALSE(view.SubtreeAt(at));
        ++wheelsSeen;
    }
    // The loop skips wheels without a body or node, so without this count it could pass having
    // compared none.
    EXPECT_EQ(wheelsSeen, 4);

    const AABB& box = view.GetBox();
    ASSERT_FALSE(box.IsEmpty());
    const std::optional<CVector> offset = ComplexModelOffset(box, ComplexModelKind::Vehicle);
    ASSERT_TRUE(offset);
    // The placement must come from the same function as the table test, fed with the box the
    // snapshot gathered.
    EXPECT_NEAR(view.GetModelTranslation().z, offset->z, 1e-4f);
    EXPECT_NEAR(view.GetModelTranslation().y, offset->y, 1e-4f);
    Quaternion expected;
    // The starting pose: yaw 0 and a pitch of -30 degrees.
    expected.FromMatrix(CMatrix::Multiply(CMatrix::RotationY(0.0f), CMatrix::RotationX(-kPi / 6.0f)));
    EXPECT_TRUE(SameRotation(view.GetModelRotation(), expected)) << "RotY(yaw) x RotX(pitch)";
}

TEST_F(ComplexModelWndTest, CompoundGunSnapshotPutsItsGunsBack)
{
    hauler = NewHauler();
    auto* pair = New<ai::CompoundGun>("pair");
    ASSERT_NE(pair, nullptr);
    hauler->SetPart(CStr("CABIN_SMALL_GUN"), pair, false);
    // The places are noted before the snapshot, which may move the guns while it works but has to
    // leave them where they were.
    std::vector<std::pair<ai::Gun*, CVector>> places;
    for (const auto& [id, sub] : pair->GetSubParts())
        places.emplace_back(static_cast<ai::Gun*>(sub.part), sub.part->GetPosition());
    ASSERT_EQ(places.size(), 2u);

    view.SetObject(pair->GetId());
    view.Rebuild();

    // With barrel nodes this expects 2 x 2 - 0 = 4 entries, without them 4 - 2 = 2. Asking the
    // first gun is enough, as both share a prototype.
    EXPECT_EQ(view.Count(), 2 * 2 - (places[0].first->GetBarrelNode() ? 0 : 2)) << "each gun and its barrel";
    for (const auto& [cannon, place] : places) {
        const CVector now = cannon->GetPosition();
        EXPECT_EQ(std::vector<float>({now.x, now.y, now.z}), std::vector<float>({place.x, place.y, place.z}));
        const int at = view.IndexOf(cannon->GetNode());
        ASSERT_GE(at, 0);
        EXPECT_TRUE(IsIdentityRotation(view.TransformAt(at)));
    }
}

// The view keeps the object's id and looks the object up. Once that gives null, a rebuild and a
// frame must leave the last nodes and placement alone instead of clearing them.
TEST_F(ComplexModelWndTest, AGoneObjectLeavesTheViewAsItWas)
{
    Launcher* cannon = MountedGun("cannon");
    view.SetObject(hauler->GetId());
    view.Rebuild();
    const int count = view.Count();
    const CVector placed = view.GetModelTranslation();
    ASSERT_GT(count, 0);

    hauler->Remove();
    container->DeleteMarkedObjects();
    (void)cannon;
    test::FixedStepClock clock;
    // A second passes, so the frame below would have time to turn the model by.
    clock.Advance(1000);
    view.Rebuild();
    Frame(view);
    EXPECT_EQ(view.Count(), count);
    EXPECT_EQ(view.GetModelTranslation().z, placed.z);
    EXPECT_EQ(view.GetObject(), nullptr);
}

TEST_F(ComplexModelWndTest, TurnsTenDegreesPerRealSecondUnlessHeldOrDisabled)
{
    MountedGun("cannon");
    view.SetObject(hauler->GetId());
    view.Rebuild();
    test::FixedStepClock clock;
    // Game time stands still here, so the turn that follows can come from the real clock alone.
    tkx::g_Kernel->GetTimer()->SetTimeScale(0.0f);
    clock.Advance(1000);
    Frame(view);
    // 1000 ms at ten degrees a second makes 10 degrees, pi / 18.
    EXPECT_NEAR(view.GetTurner().GetYaw(), kPi / 18.0f, 1e-5f) << "real time, whatever the time scale";
    Quaternion expected;
    expected.FromMatrix(CMatrix::Multiply(CMatrix::RotationY(kPi / 18.0f), CMatrix::RotationX(-kPi / 6.0f)));
    EXPECT_TRUE(SameRotation(view.GetModelRotation(), expected));
    // The timer belongs to the global kernel, so its scale is set back before the test goes on.
    tkx::g_Kernel->GetTimer()->SetTimeScale(1.0f);

    view.SetStyle(view.GetStyle() | WS_DISABLED_LOOK);
    Frame(view);
    EXPECT_NEAR(view.GetTurner().GetYaw(), kPi / 18.0f, 1e-5f) << "disabled";
    view.SetStyle(view.GetStyle() & ~WS_DISABLED_LOOK);

    view.OnLeftButton(1, CVector2(0, 0));
    Frame(view);
    EXPECT_NEAR(view.GetTurner().GetYaw(), kPi / 18.0f, 1e-5f) << "dragging";
    // Ten units to the right take 10 degrees off the yaw, which brings it from 10 back to 0. The
    // 25 units of vertical movement must not reach the pitch.
    view.OnMouseMove(CVector2(0, 0), CVector2(10.0f, 25.0f));
    EXPECT_NEAR(view.GetTurner().GetYaw(), kPi / 18.0f - 10.0f * kPi / 180.0f, 1e-5f);
    EXPECT_FLOAT_EQ(view.GetTurner().GetPitch(), -kPi / 6.0f) << "vertical movement ignored with yaw only";
    view.OnLeftButton(0, CVector2(0, 0));
    EXPECT_FALSE(view.GetTurner().IsDragging());

    // Done forgets the object and returns the turner to its starting pose, so the next object does
    // not inherit the yaw.
    view.Done(0);
    EXPECT_EQ(view.GetObjectId(), ai::INVALID_ID);
    EXPECT_FLOAT_EQ(view.GetTurner().GetYaw(), 0.0f);
    EXPECT_FLOAT_EQ(view.GetTurner().GetPitch(), -kPi / 6.0f);
}

// Walks one window through its life: created outside the tree, attached, told of part changes,
// detached. OnAttach and OnDetach are called by hand after the station's own calls.
TEST_F(ComplexModelWndTest, CaptureAndPartChangesFollowTheAttachment)
{
    dlgtest::UiBench bench;
    MountedGun("cannon");
    auto* shown = new ProbedView;
    shown->Create(CStr(), WS_VISIBLE, UiRect {0, 0, 64, 64}, 7);
    shown->SetObject(hauler->GetId());
    EXPECT_EQ(shown->Count(), 0) << "not under the root: no rebuild yet";

    // A drag begun before attaching, so that OnAttach has a capture to give back.
    shown->OnLeftButton(1, CVector2(0, 0));
    EXPECT_EQ(bench.station.GetCapture(), shown) << "captured on the press";
    bench.station.AddChild(shown);
    shown->OnAttach();
    EXPECT_GT(shown->Count(), 0) << "attach rebuilds";
    EXPECT_FALSE(shown->GetTurner().IsDragging());
    EXPECT_EQ(bench.station.GetCapture(), nullptr) << "released on attach";

    // Emptied so that a count above 0 later can only come from a rebuild.
    shown->ClearNodes();
    tkx::ApplicationEvent other;
    // The first payload integer names the vehicle whose parts changed; one more than the shown id
    // makes it another vehicle's.
    other.m_payload.i[0] = hauler->GetId() + 1;
    shown->OnInterfaceEvent(UiEventParam {nullptr, &other, nullptr}, UIE_APP_66545);
    EXPECT_EQ(shown->Count(), 0) << "another vehicle's part change";
    tkx::ApplicationEvent own;
    own.m_payload.i[0] = hauler->GetId();
    shown->OnInterfaceEvent(UiEventParam {nullptr, &own, nullptr}, UIE_APP_66545);
    EXPECT_GT(shown->Count(), 0) << "the shown vehicle's part change";

    // Captured again to give the detaching something to release.
    shown->OnLeftButton(1, CVector2(0, 0));
    bench.station.DetachChild(shown);
    shown->OnDetach();
    EXPECT_EQ(shown->Count(), 0) << "detach drops the nodes";
    EXPECT_EQ(bench.station.GetCapture(), nullptr) << "released on detach";
    // The same event caused a rebuild while attached, so here the attachment makes the difference,
    // not the id.
    shown->OnInterfaceEvent(UiEventParam {nullptr, &own, nullptr}, UIE_APP_66545);
    EXPECT_EQ(shown->Count(), 0) << "detached: no rebuild";
    bench.station.RemoveChild(shown);
}

// The pattern is a plain Wnd, not a ComplexModelWnd. The kind has to be checked before anything is
// taken from the pattern, or it could lose its parent although the call fails.
TEST_F(ComplexModelWndTest, PatternOfAnotherKindIsRefused)
{
    test::LogCapture lines;
    Wnd parent;
    auto* other = new Wnd;
    other->Create(CStr(), WS_VISIBLE, UiRect {0, 0, 10, 10}, 1);
    parent.AddChild(other);
    ComplexModelWnd made;
    EXPECT_FALSE(made.CreateFromPattern(other, true));
    // The line goes out with the letter 'I', although its text says "error".
    EXPECT_EQ(lines.LetterOf("ComplexModelWnd::CreateFromPattern error - invalid patternWnd"), 'I');
    EXPECT_EQ(other->GetParent(), &parent) << "the pattern untouched";
}

}  // namespace
}  // namespace complexmodelwndtest
