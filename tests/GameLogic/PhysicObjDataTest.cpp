// Physical objects as data: prototype attributes, Pos and Rot as saved properties, the body's
// runtime state in saved games, the physics dump and the script methods.
#include "LiveWorldFixture.h"

#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "Physics/Body.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"

#include <map>
#include <string>

namespace livetest {
namespace {

using ai::PhysicObj;
using tkx::cmn::XmlNode;

class PhysicData : public LiveWorld {
protected:
    // Registers the object functions with the script side before a test body runs; the script test
    // at the end calls methods on a crate.
    PhysicData() { ai::RegisterObjAIFunctions(nullptr); }

    // The crate's element as saved in the given save mode.
    test::XmlHeld<XmlNode> Save(Crate* crate, int mode)
    {
        // The mode decides what is written: the tests use the level mode for Pos and Rot and the
        // saved game mode for the Runtime child. The saved flag is reset on every call because a
        // test may save the same crate twice.
        container->SetSaveMode(mode);
        crate->ResetSavedFlag();
        auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
        crate->SaveToXml(document.get(), element.get());
        return element;
    }
    XmlNode* Child(const XmlNode* node, const char* name)
    {
        // The handle is stored in held, so the raw pointer returned stays usable until the fixture
        // is destroyed and callers need not release it.
        held.push_back(test::NewHandle(*document));
        node->FirstChild(held.back().get(), name);
        return held.back().get();
    }
    // Reads the text's first element into the crate.
    void Load(Crate* crate, const std::string& text)
    {
        // The parsed document lives only for this call, so a crate may not hold on to the element
        // after LoadFromXml returns.
        auto parsed = test::ParseDocument(text);
        auto element = test::NewHandle(*parsed);
        parsed->FirstChild(element.get());
        crate->LoadFromXml(parsed.get(), element.get());
    }

    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    std::vector<test::XmlHeld<XmlNode>> held;
};

using Attrs = std::map<std::string, std::string>;

TEST_F(PhysicData, PrototypeReadsItsRadiiAndHitForce)
{
    folder.Write("Radii.xml", "<Prototypes><Item Class=\"Crate\" Name=\"big\" IntersectionRadius=\"2.5\" "
                              "LookRadius=\"0.5\" HitForce=\"30\"/><Item Class=\"Crate\" Name=\"plain\" "
                              "HitForce=\"nan\"/></Prototypes>");
    prototypes.LoadFromFile((folder / "Radii.xml").c_str());
    const CratePrototypeInfo* big = Record("big");
    EXPECT_FLOAT_EQ(big->GetIntersectionRadius(), 2.5f);
    EXPECT_FLOAT_EQ(big->GetLookRadius(), 0.5f);
    EXPECT_FLOAT_EQ(big->GetHitForce(), 30.0f);
    const CratePrototypeInfo* plain = Record("plain");
    // Radii that are not given are 0. A hit force of nan is not taken over either: the prototype
    // keeps its default of 10.
    EXPECT_FLOAT_EQ(plain->GetIntersectionRadius(), 0.0f);
    EXPECT_FLOAT_EQ(plain->GetLookRadius(), 0.0f);
    EXPECT_FLOAT_EQ(plain->GetHitForce(), 10.0f);
}

TEST_F(PhysicData, PositionAndRotationAreSavedAwayFromTheirDefaultsAndReadBack)
{
    Crate* still = NewCrate({0, 0, 0});
    // An empty name keeps the Name attribute out of the element, so the whole attribute map can be
    // compared. At the origin and without a turn only the prototype is left to write.
    still->SetName(CStr());
    EXPECT_EQ(test::AttributesOf(Save(still, ai::SAVE_MODE_LEVEL).get()), (Attrs{{"Prototype", "crate"}}));
    Crate* moved = NewCrate({1, 2, 3});
    Quaternion turn;
    // A quarter turn about y is the quaternion (0, sin 45°, 0, cos 45°), which is saved as x, y,
    // z, w with three decimals: 0.000 0.707 0.000 0.707.
    turn.FromAxisAngle(CVector(0, 1, 0), float(M_PI / 2));
    moved->SetRotation(turn);
    moved->SetName(CStr());
    const Attrs attributes = test::AttributesOf(Save(moved, ai::SAVE_MODE_LEVEL).get());
    EXPECT_EQ(attributes.at("Pos"), "1.000 2.000 3.000");
    EXPECT_EQ(attributes.at("Rot"), "0.000 0.707 0.000 0.707");
    EXPECT_EQ(attributes.count("Skin"), 0u);

    Crate* loaded = NewCrate({5, 5, 5});
    Load(loaded, "<Object Prototype='crate' Pos='1 2 3' Rot='0 0.7071068 0 0.7071068'/>");
    EXPECT_NEAR((loaded->GetPosition() - CVector(1, 2, 3)).Length(), 0.0f, 1e-4f);
    // The same quarter turn carries the object's local z axis onto x, so the direction shows that
    // the rotation was read in the right component order.
    EXPECT_NEAR((loaded->GetDirection() - CVector(1, 0, 0)).Length(), 0.0f, 1e-4f);
    const size_t mark = testlog::Mark();
    // Two bad values in one element: each is refused with a message of its own, and the bad
    // position does not stop the rotation from being examined. The crate stays where the previous
    // load put it.
    Load(loaded, "<Object Prototype='crate' Pos='nan 0 0' Rot='0 0 0 0'/>");
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("Error: invalid position 'nan 0 0' for Crate"), std::string::npos) << log;
    EXPECT_NE(log.find("Error: invalid rotation '0 0 0 0' for Crate"), std::string::npos) << log;
    EXPECT_NEAR((loaded->GetPosition() - CVector(1, 2, 3)).Length(), 0.0f, 1e-4f);
    // Finite but beyond the physics' reach.
    for (const char* far : {"1e10 0 0", "0 1e20 0", "0 0 -1e30"}) {
        SCOPED_TRACE(far);
        // A new mark for each value, so that a message logged for an earlier one cannot satisfy
        // the check.
        const size_t start = testlog::Mark();
        Load(loaded, std::string("<Object Prototype='crate' Pos='") + far + "'/>");
        EXPECT_NE(testlog::Since(start).find("Error: invalid position '"), std::string::npos);
        EXPECT_NEAR((loaded->GetPosition() - CVector(1, 2, 3)).Length(), 0.0f, 1e-4f);
    }
}

TEST_F(PhysicData, SlowBodiesAreSavedWithoutVelocityAndKeepTheirOwnOnLoading)
{
    Crate* crate = NewCrate({10, 5, 10});
    // A speed of 0.1 is slow enough to be left out of the runtime element, for the linear and the
    // angular velocity alike; the 0.5 set further down is written.
    crate->SetLinearVelocity({0.1f, 0, 0});
    crate->SetAngularVelocity({0, 0.1f, 0});
    auto slow = Save(crate, ai::SAVE_MODE_SAVED_GAME);
    const Attrs runtime = test::AttributesOf(Child(slow.get(), "Runtime"));
    EXPECT_EQ(runtime.count("LinearVelocity"), 0u);
    EXPECT_EQ(runtime.count("AngularVelocity"), 0u);
    crate->SetLinearVelocity({0.5f, 0, 0});
    auto fast = Save(crate, ai::SAVE_MODE_SAVED_GAME);
    EXPECT_EQ(test::AttributesOf(Child(fast.get(), "Runtime")).at("LinearVelocity"), "0.500 0.000 0.000");

    Crate* moving = NewCrate({10, 5, 10});
    moving->SetLinearVelocity({3, 0, 0});
    // The element without a velocity has to be loaded first. It leaves the crate's own 3 in place,
    // which could not be told apart once the second element has set 0.5.
    moving->LoadFromXml(document.get(), slow.get());
    EXPECT_FLOAT_EQ(moving->GetLinearVelocity().x, 3.0f);
    moving->LoadFromXml(document.get(), fast.get());
    EXPECT_FLOAT_EQ(moving->GetLinearVelocity().x, 0.5f);
}

TEST_F(PhysicData, RuntimeKeepsAutoDisableGravityFrozenFlagAndMover)
{
    Crate* crate = NewCrate({10, 5, 10});
    // Values that differ from each other, so that a mix-up of the two thresholds on saving or
    // loading shows.
    crate->SetAutoDisable(true, 0.2f, 0.3f, 7);
    crate->SetGravity(false);
    crate->SetCinematic(true);
    crate->SetCinematicMoverId(42);
    auto element = Save(crate, ai::SAVE_MODE_SAVED_GAME);
    // The whole map is compared, which also proves that a body at rest writes no velocity
    // attributes.
    EXPECT_EQ(test::AttributesOf(Child(element.get(), "Runtime")),
              (Attrs{{"IsAutoDisabling", "1"}, {"AutoDisableLinearThreshold", "0.200"},
                     {"AutoDisableAngularThreshold", "0.300"}, {"AutoDisableSteps", "7"}, {"GravityEnabled", "0"},
                     {"IsCinematic", "1"}, {"CinematicMoverId", "42"}}));

    Crate* loaded = NewCrate({10, 5, 10});
    loaded->LoadFromXml(document.get(), element.get());
    // The handle is read again after the second load below, so loading has to change the state of
    // the existing body and may not replace the body.
    const dBodyID body = loaded->GetBody();
    EXPECT_TRUE(phys::BodyGetAutoDisableFlag(body));
    const phys::BodyAutoDisableState state = phys::BodyGetAutoDisableState(body);
    EXPECT_FLOAT_EQ(state.linearThreshold, 0.2f);
    EXPECT_FLOAT_EQ(state.angularThreshold, 0.3f);
    EXPECT_EQ(state.idleSteps, 7);
    EXPECT_FALSE(loaded->IsGravityEnabled());
    EXPECT_TRUE(loaded->IsCinematic());
    EXPECT_EQ(loaded->GetCinematicMoverId(), 42);

    // A runtime element without the attributes: auto-disable off, gravity on, not frozen.
    Load(loaded, "<Object Prototype='crate'><Runtime/></Object>");
    EXPECT_FALSE(phys::BodyGetAutoDisableFlag(body));
    EXPECT_TRUE(loaded->IsGravityEnabled());
    EXPECT_FALSE(loaded->IsCinematic());
    // Unlike the flags, the mover's id has no default to fall back to: an element without the
    // attribute leaves the earlier 42.
    EXPECT_EQ(loaded->GetCinematicMoverId(), 42);
}

TEST_F(PhysicData, PhysicsDumpRecordsObjectSpaceAndBody)
{
    Crate* awake = NewCrate({10, 5, 10});
    awake->SetName(CStr("awake"));
    awake->SetAutoDisable(true, 0.2f, 0.3f, 7);
    awake->SetGravity(false);
    Crate* asleep = NewCrate({50, 5, 10});
    asleep->SetAutoDisable(true, 0.2f, 0.3f, 7);
    // Put to sleep by hand, so that the dump holds a body which has auto-disable set but is not
    // enabled.
    phys::BodyDisable(asleep->GetBody());
    // An object without a prototype: the dump has to cope with the null pointer and leaves the
    // Prototype attribute out.
    auto* bare = new Crate(nullptr);
    container->AddObject(bare);
    container->DumpPhysicInfo((folder / "dump.xml").c_str());

    bool loaded = false;
    auto dump = test::ParseDocument(test::ReadWholeFile(folder / "dump.xml"), &loaded);
    ASSERT_TRUE(loaded);
    auto root = test::NewHandle(*dump);
    dump->FirstChild(root.get(), "Root");
    std::vector<Attrs> objects, bodies;
    auto object = test::NewHandle(*dump);
    // Collects the attributes of each object and of its Body child side by side, so the same index
    // belongs to the same crate. The checks below rely on the dump following the order in which
    // the crates were added: awake, asleep, bare.
    for (bool found = root->FirstChild(object.get(), "PhysicObj"); found; found = object->NextSibling(object.get())) {
        objects.push_back(test::AttributesOf(object.get()));
        auto body = test::NewHandle(*dump);
        object->FirstChild(body.get(), "Body");
        bodies.push_back(test::AttributesOf(body.get()));
    }
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].at("ClassName"), "Crate");
    EXPECT_EQ(objects[0].at("Prototype"), "crate");
    EXPECT_EQ(objects[0].at("Name"), "awake");
    EXPECT_EQ(objects[0].at("IsSpaceOwner"), "1");
    EXPECT_EQ(objects[0].at("SpaceEnabled"), "1");
    EXPECT_NE(objects[0].at("Space"), "0");
    EXPECT_EQ(objects[2].count("Prototype"), 0u);
    // The live world damps every body.
    EXPECT_EQ(bodies[0].at("Flags"), std::to_string(phys::BODY_NO_GRAVITY | phys::BODY_AUTO_DISABLE | phys::BODY_DAMPING));
    EXPECT_EQ(bodies[0].at("AutoDisableIdleSteps"), "7");
    EXPECT_EQ(bodies[0].at("AutoDisableLinearThreshold"), "0.200");
    EXPECT_EQ(bodies[0].at("Pos"), "10.000 5.000 10.000");
    // Rotations are dumped with four decimals, positions and thresholds with three.
    EXPECT_EQ(bodies[0].at("Rot"), "0.0000 0.0000 0.0000 1.0000");
    EXPECT_EQ(bodies[1].at("BodyEnabled"), "0");
    // The counters of auto-disable are written only for a body that is awake; the sleeping one has
    // the same settings, yet its element lacks them.
    EXPECT_EQ(bodies[1].count("AutoDisableIdleSteps"), 0u);
    EXPECT_EQ(bodies[2].at("AutoDisabling"), "0");
    // With auto-disable off there is no countdown, so the attribute for the time left is absent.
    EXPECT_EQ(bodies[2].count("AutoDisableTimeLeft"), 0u);
}

// Each assert raises a script error when it fails, which ends the call early. The coordinates and
// the speed are whole numbers that floats hold exactly and are compared with ==, while the
// direction and the mass are the outcome of calculations and get a tolerance. For the crate, skin
// 3 leaves GetSkin at 0. The id returned at the end proves that the function ran to its last line.
constexpr const char* kPhysicObjScript = R"(
function physic_obj_methods(obj)
    obj:SetPosition(CVector(20, 5, 30))
    local p = obj:GetPosition()
    assert(p.x == 20 and p.y == 5 and p.z == 30)
    assert(obj:SetDirection(CVector(1, 0, 0)) == nil)
    assert(math.abs(obj:GetDirection().x - 1) < 0.0001)
    obj:SetLinearVelocity(CVector(0, 0, 4))
    assert(obj:GetLinearVelocity().z == 4)
    obj:SetMass(5)
    assert(math.abs(obj:GetMass() - 5) < 0.0001)
    obj:SetCinematic(true)
    assert(obj:IsCinematic())
    obj:SetGravityMode(false)
    obj:SetSkin(3)
    assert(obj:GetSkin() == 0 and not obj:IsVisible())
    obj:SetRotation(obj:GetRotation())
    return obj:GetId()
end
)";

TEST_F(PhysicData, ScriptsReachTheBodyThroughTheMethods)
{
    ScriptServer* server = tkx::g_Kernel->GetScriptServer();
    // Running the text only defines the function; its body does not run until CallFunction below.
    ASSERT_EQ(server->Execute(kPhysicObjScript, "physic_obj_script_test"), SCRIPT_OK);
    Crate* crate = NewCrate({10, 5, 10});
    sArgStack stack;
    stack.PushIn().SetObject(crate);
    ASSERT_EQ(server->CallFunction("physic_obj_methods", stack, 1), SCRIPT_OK) << GetLastScriptError()->m_message.c_str();
    // Numbers come back from the script as floats, hence the cast before the comparison with the
    // id.
    EXPECT_EQ(static_cast<int>(stack.NextOut().GetFloat()), crate->GetId());
    // Read from C++ as well, so the script's own getters are not the sole witness of what its
    // setters did.
    EXPECT_TRUE(crate->IsCinematic());
    EXPECT_FALSE(crate->IsGravityEnabled());
}

}  // namespace
}  // namespace livetest
