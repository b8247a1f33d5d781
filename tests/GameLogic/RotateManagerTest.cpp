// Rotate managers: the turn of their physical children about the axis and at the rate of
// RotateSpeed, whatever the frame time and whichever pass runs it; what joins and leaves the
// rotation, and the children removed with the manager.
#include "LiveWorldFixture.h"

#include "GameLogic/Objects/RotateManager.h"
#include "GameLogic/Objects/RotateManagerPrototypeInfo.h"
#include "support/PlainObj.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <string>

namespace livetest {
namespace {

using ai::RotateManager;

class RotateManagers : public LiveWorld {
protected:
    // The speed is the attribute text itself, three numbers for x, y and z: their direction gives
    // the axis and their length the radians per second. "0 0 -0.5" is half a radian per second
    // about z, turning the negative way.
    RotateManager* NewManager(const std::string& speed)
    {
        auto document = test::ParseDocument("<Item Class='RotateManager' Name='rotateManager' RotateSpeed='" +
                                            speed + "'/>");
        auto item = test::NewHandle(*document);
        EXPECT_TRUE(document->FirstChild(item.get(), "Item"));
        EXPECT_TRUE(record.LoadFromXml(document.get(), item.get()));
        auto* manager = static_cast<RotateManager*>(record.CreateObject());
        container->AddObject(manager);
        return manager;
    }

    // Shared by the managers of a test: NewManager loads it again on each call, so the loop over
    // speeds finishes with one manager before it makes the next.
    ai::RotateManagerPrototypeInfo record;
};

// The rotation's axis (made to point along +axis) and angle.
void RotationAxisAngle(const Quaternion& rotation, CVector& axis, float& angle)
{
    rotation.ToAxisAngle(axis, angle);
    // An axis with its angle and the opposite axis with the opposite angle are the same rotation,
    // so one form is chosen. For example (0, 0, -1) with 0.5 becomes (0, 0, 1) with -0.5. The sum
    // of the components settles the sign for axes along a coordinate axis, as in the cases here.
    if (axis.x + axis.y + axis.z < 0.0f) {
        axis = axis * -1.0f;
        angle = -angle;
    }
}

struct SpinCase {
    const char* speed;
    CVector axis;
    float rate;  // radians per second about the axis, sign aside
};

TEST_F(RotateManagers, ChildrenTurnAboutTheAxisAtTheRateWhateverTheFrames)
{
    const SpinCase cases[] = {
        {"0 1.2 0", {0, 1, 0}, 1.2f},
        {"0.8 0 0", {1, 0, 0}, 0.8f},
        {"0 0 -0.5", {0, 0, 1}, 0.5f},
    };
    for (const SpinCase& spin : cases) {
        SCOPED_TRACE(spin.speed);
        RotateManager* manager = NewManager(spin.speed);
        Crate* byFrames = NewCrate({10, 5, 10});
        Crate* byPasses = NewCrate({20, 5, 10});
        // Only one crate is a child at a time. This one gets four frames of 0.25, which make one
        // second, so its angle in radians equals the rate.
        manager->AddChild(byFrames);
        // One second in frames of a quarter, then the same in uneven network passes of another
        // manager.
        for (int i = 0; i < 4; ++i)
            manager->Update(0.25f, 0);
        // Taken out before the other crate joins; otherwise it would turn on through the passes
        // below. Those add up to one second too: 0.1 + 0.4 + 0.5.
        manager->RemoveChild(byFrames);
        manager->AddChild(byPasses);
        manager->UpdateOnClient(0.1f);
        manager->UpdateOnServer(0.4f);
        manager->UpdateOnClient(0.5f);

        for (const Crate* crate : {byFrames, byPasses}) {
            CVector axis;
            float angle = 0.0f;
            RotationAxisAngle(crate->GetRotation(), axis, angle);
            EXPECT_NEAR(axis.Dot(spin.axis), 1.0f, 1e-3f);
            // The helper may have flipped the sign of the angle along with the axis, so only its
            // size is compared.
            EXPECT_NEAR(std::fabs(angle), spin.rate, 1e-3f);
        }
        const Quaternion a = byFrames->GetRotation(), b = byPasses->GetRotation();
        // A quaternion and its negative stand for the same rotation; the absolute value of the dot
        // product is 1 for both.
        EXPECT_NEAR(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f, 1e-5f);
    }
}

TEST_F(RotateManagers, WithoutSpeedNothingTurns)
{
    RotateManager* manager = NewManager("0 0 0");
    Crate* crate = NewCrate({10, 5, 10});
    Quaternion start;
    // A start away from identity, so that a manager that reset the rotation would be noticed: the
    // dot product would then be cos(0.35), about 0.94, instead of 1.
    start.FromAxisAngle(CVector(0, 1, 0), 0.7f);
    crate->SetRotation(start);
    manager->AddChild(crate);
    for (int i = 0; i < 10; ++i)
        manager->Update(0.1f, 0);
    const Quaternion now = crate->GetRotation();
    EXPECT_NEAR(now.x * start.x + now.y * start.y + now.z * start.z + now.w * start.w, 1.0f, 1e-6f);
}

TEST_F(RotateManagers, OnlyPhysicalChildrenJoinTheRotation)
{
    RotateManager* manager = NewManager("0 1 0");
    // Set before the children are added, because the crate is expected to take over the manager's
    // belong as it joins.
    manager->SetBelong(7);
    Crate* crate = NewCrate({10, 5, 10});
    auto* plain = new test::PlainObj(nullptr);
    container->AddObject(plain);

    manager->AddChild(crate);
    manager->AddChild(plain);
    ASSERT_EQ(manager->GetRotatedObjects().size(), 1u);
    EXPECT_EQ(manager->GetRotatedObjects()[0], crate);
    EXPECT_EQ(crate->GetParent(), manager);
    EXPECT_EQ(crate->GetBelong(), 7);
    // The plain object is refused altogether: it is neither listed for rotation nor given the
    // manager as its parent.
    EXPECT_EQ(plain->GetParent(), nullptr);

    // Added again, it is listed once.
    manager->AddChild(crate);
    EXPECT_EQ(manager->GetRotatedObjects().size(), 1u);

    EXPECT_FALSE(manager->RemoveChild(plain));
    // The cast gives the null argument a definite pointer type. Null, a stranger and, further
    // down, a crate already taken out all yield false.
    EXPECT_FALSE(manager->RemoveChild(static_cast<ai::Obj*>(nullptr)));
    EXPECT_TRUE(manager->RemoveChild(crate));
    EXPECT_TRUE(manager->GetRotatedObjects().empty());
    EXPECT_EQ(crate->GetParent(), nullptr);
    EXPECT_FALSE(manager->RemoveChild(crate));
}

TEST_F(RotateManagers, RemovingTheManagerRemovesItsChildren)
{
    RotateManager* manager = NewManager("0 1 0");
    Crate* first = NewCrate({10, 5, 10});
    Crate* second = NewCrate({20, 5, 10});
    manager->AddChild(first);
    manager->AddChild(second);
    // Kept because the pointer must not be used once the marked objects are deleted.
    const ai::ObjId firstId = first->GetId();
    manager->Remove();
    // Removal only sets the flag at first, so the crates can still be read here; they leave the
    // container with DeleteMarkedObjects.
    EXPECT_NE(first->GetFlags() & ai::OF_REMOVED, 0u);
    EXPECT_NE(second->GetFlags() & ai::OF_REMOVED, 0u);
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetEntityByObjId(firstId), nullptr);
}

}  // namespace
}  // namespace livetest
