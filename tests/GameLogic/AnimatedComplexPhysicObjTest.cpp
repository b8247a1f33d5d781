// Animated multi-part objects: after every update each part sits on its load point of the main
// part's current animation frame.
#include "PartsWorldFixture.h"

#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelActions.h"
#include "GameLogic/Objects/Base/AnimatedComplexPhysicObj.h"

#include <algorithm>

namespace animatedcomplexphysicobjtest {
namespace {

// A concrete animated object that adds nothing but its own class entry, so what the test sees is
// the behaviour of the base class.
class Swinger : public ai::AnimatedComplexPhysicObj {
public:
    using AnimatedComplexPhysicObj::AnimatedComplexPhysicObj;
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
// Names the base through its StaticClass function, which links Swinger to the class it derives
// from.
tkx::Class Swinger::s_class = {"Swinger", sizeof(Swinger), nullptr, &ai::AnimatedComplexPhysicObj::StaticClass};

// Creates the object from this record, which the new Swinger receives as its prototype.
class SwingerRecord : public ai::AnimatedComplexPhysicObjPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Swinger(this); }
};

// Handles just the one class added here and leaves all other names to the parts world, which
// supplies the VehiclePart records.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    return className == "Swinger" ? new SwingerRecord : partsworld::MakePartRecord(className);
}

// Members are constructed in order and destroyed in reverse, so the base class is registered
// before Swinger and outlives it.
struct SwingerClasses {
    livetest::ScopedClass animated{ai::AnimatedComplexPhysicObj::StaticClass()};
    livetest::ScopedClass swinger{&Swinger::s_class};
};

class AnimatedObjects : public partsworld::PartsWorld, protected SwingerClasses {
protected:
    AnimatedObjects() : PartsWorld(&MakeRecord)
    {
        // Runs after both base classes of the fixture are constructed, so the two classes are
        // registered by the time the records name them. ARM hangs on the load point LP_ARM of the
        // part BASE.
        Load("<Item Class='VehiclePart' Name='base' ModelFile='swing' Mass='100'/>"
             "<Item Class='VehiclePart' Name='arm' ModelFile='prim3' Mass='10'/>"
             "<Item Class='Swinger' Name='swinger'><MainPartDescription id='BASE'>"
             "<PartDescription id='ARM' lpName='LP_ARM'/></MainPartDescription>"
             "<Parts><Part id='BASE' Prototype='base'/><Part id='ARM' Prototype='arm'/></Parts></Item>");
    }
};

TEST_F(AnimatedObjects, PartsFollowTheirLoadPointsFrameByFrame)
{
    auto* swinger = New<Swinger>("swinger");
    ASSERT_NE(swinger, nullptr);
    swinger->SetPosition({64, 5, 64});
    swinger->SetGravity(false);
    ai::VehiclePart* base = swinger->FindPart(CStr("BASE"));
    ai::VehiclePart* arm = swinger->FindPart(CStr("ARM"));
    ASSERT_NE(base, nullptr);
    ASSERT_NE(arm, nullptr);
    SgAnimatedModelNode* node = base->GetNode();
    ASSERT_NE(node, nullptr);
    base->SetNodeAction(tkx::FindModelAction("MOVE1"), true);
    const int loadPoint = Model("swing")->GetNodeIndexByName("LP_ARM");
    float farthest = 0.0f;
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // The node must advance before Update, since Update places the arm by the frame the node
        // has at that time.
        server->AnimateNode(Item("swing"), {node, 100}, 1);
        swinger->Update(0.04f, 0);
        const CMatrix frame = node->GetInstance()->GetNodeTransform(loadPoint);
        // Relative to the object, the arm must stand at the translation of the load point's
        // matrix, held in m41 to m43. This direct comparison relies on the object not being
        // turned.
        const CVector place = arm->GetPosition() - swinger->GetPosition();
        EXPECT_NEAR(place.x, frame.m41, 1e-4f);
        EXPECT_NEAR(place.y, frame.m42, 1e-4f);
        EXPECT_NEAR(place.z, frame.m43, 1e-4f);
        farthest = std::max(farthest, place.x);
    }
    // Without this the loop would also pass for a load point that never moves.
    EXPECT_GT(farthest, 0.4f) << "the load point swung";
}

}  // namespace
}  // namespace animatedcomplexphysicobjtest
