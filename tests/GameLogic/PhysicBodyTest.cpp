// PhysicBody without models: the model origin's arithmetic, the prototype record's errors, the
// geom builder, the mesh scale rule, the runtime attributes and the physics dump.
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/TriMeshGeom.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBodyPrototypeInfo.h"
#include "LiveWorldFixture.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace physicbodytest {
namespace {

using ai::GeomDescription;
using ai::GeomDescriptions;
using ai::PhysicBody;
using livetest::LiveWorld;

// Makes plain PhysicBody objects from the record under test, so the prototype loader can use it
// without a game class behind it.
class BodyRecord : public ai::PhysicBodyPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new PhysicBody(this); }
};

// A class of the test under the name the record treats apart.
tkx::Class g_compoundPart = {"CompoundVehiclePart", sizeof(PhysicBody), nullptr, &PhysicBody::StaticClass};
// Differs from g_compoundPart in the name alone, so any difference in how the record treats the
// two comes from the class name.
tkx::Class g_bodyThing = {"BodyThing", sizeof(PhysicBody), nullptr, &PhysicBody::StaticClass};

// Handed to CrateWorld as its record factory. The two body classes get a BodyRecord and other
// names go on to the crates' factory; the cast in Bodies::Load relies on this, so a new body class
// has to be added here as well.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "CompoundVehiclePart" || className == "BodyThing")
        return new BodyRecord;
    return test::MakeCrateRecord(className);
}

// A unit cube unless a size is given. The remaining fields keep the defaults of GeomDescription.
GeomDescription Box(const CVector& position, const CVector& size = {1, 1, 1})
{
    GeomDescription box;
    box.kind = ai::GEOM_BOX;
    box.position = position;
    box.size = size;
    return box;
}

// Compares by component with a tolerance of 0.0001, because the rotations leave rounding errors. A
// failure is reported at these lines, so callers that loop over cases add a trace with the case's
// name.
void ExpectNear(const CVector& actual, const CVector& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The position is in the collider's frame, not in the world. The collider must have a shape, since
// an invalid description leaves it null.
CVector ShapePosition(const PhysicBody& body, int index)
{
    return body.GetCollider(index)->GetShape()->GetPosition();
}

class Bodies : public ::testing::Test, protected livetest::LiveWorldRecorders, protected test::CrateWorld {
protected:
    // The scoped classes below are members and so are registered before this body runs. The
    // crates' class must already hold its id by then, which PermanentClassesEnvironment takes care
    // of before the first test.
    Bodies() : test::CrateWorld(4, &MakeRecord) { livetest::RegisterOnce(&Crate::s_class); }
    livetest::ScopedClass compoundPart{&g_compoundPart};
    livetest::ScopedClass bodyThing{&g_bodyThing};
    // The prototypes again, the crates' and one of the attributes: its record.
    const BodyRecord* Load(const std::string& attributes)
    {
        // The crate comes first and the tested record second, hence index 1 below. Attributes are
        // passed with single quotes, as they go into the element unchanged.
        const std::string path = folder.Write("Bodies.xml", "<Prototypes><Item Class='Crate' Name='crate'/><Item " +
                                                                attributes + "/></Prototypes>");
        prototypes.LoadFromFile(path.c_str());
        // Looked up again, because the load has just read the prototypes anew. For the same reason
        // a record returned by an earlier Load should not be used after the next one.
        crate = Record("crate");
        return static_cast<const BodyRecord*>(prototypes.GetPrototypeInfo(1));
    }
    // A body on a crate at the position, turned by the rotation, its geoms built from the boxes.
    std::unique_ptr<PhysicBody> BodyOnCrate(const GeomDescriptions& descriptions, const CVector& position,
                                            const Quaternion& rotation = {0, 0, 0, 1})
    {
        // Kept in the fixture so that a test can look at the crate behind the returned body.
        // Another call overwrites the pointer but leaves the earlier crate in the world.
        owner = NewCrate(position);
        owner->SetRotation(rotation);
        auto body = std::make_unique<PhysicBody>();
        body->RebuildGeomsFrom(descriptions);
        body->SetOwner(owner);
        return body;
    }

    using Crate = test::Crate;
    // Null until BodyOnCrate is called. The crate belongs to the world's container, not to the
    // fixture.
    Crate* owner = nullptr;
};

TEST_F(Bodies, ModelOriginFollowsTheFirstShapeAndMovesEveryShape)
{
    Quaternion quarter;
    quarter.FromAxisAngle(CVector(0, 1, 0), 1.5707964f);
    Quaternion tilt;
    tilt.FromAxisAngle(CVector(1, 0, 0), 0.7f);
    // The part of a unit vector along x and z when it points halfway between them, about 0.7071.
    // The case passes (1, 0, 1), of length 1.414, so SetDirection has to normalize it.
    const float r = 1.0f / std::sqrt(2.0f);
    const struct {
        const char* name;
        Quaternion ownerRotation;
        std::function<void(PhysicBody&)> change;
        CVector relativePosition, position, direction, secondShape;
    } cases[] = {
        {"fresh", {0, 0, 0, 1}, [](PhysicBody&) {}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 3}},
        {"moved up", {0, 0, 0, 1}, [](PhysicBody& b) { b.SetPosition({0, 2, 0}); }, {0, 2, 0}, {0, 2, 0}, {0, 0, 1},
         {0, 2, 3}},
        // On an owner turned a quarter: the world point maps into the collider's frame.
        {"moved on a turned owner", quarter, [](PhysicBody& b) { b.SetPosition({0, 0, 5}); }, {-5, 0, 0}, {0, 0, 5},
         {1, 0, 0}, {-5, 0, 3}},
        {"looking up", {0, 0, 0, 1}, [](PhysicBody& b) { b.SetDirection({0, 1, 0}); }, {0, 0, 0}, {0, 0, 0},
         {0, 1, 0}, {0, 3, 0}},
        {"looking aside", {0, 0, 0, 1}, [](PhysicBody& b) { b.SetDirection({1, 0, 1}); }, {0, 0, 0}, {0, 0, 0},
         {r, 0, r}, {3 * r, 0, 3 * r}},
        {"relative turn", {0, 0, 0, 1}, [tilt](PhysicBody& b) { b.SetRelativeRotation(tilt); }, {0, 0, 0}, {0, 0, 0},
         tilt.Rotate({0, 0, 1}), tilt.Rotate({0, 0, 3})},
    };
    // The first box is described at (1, 0, 0), yet a fresh body reports its origin at 0, so the
    // first shape's own offset is taken out. The second box shows that the others follow: moved up
    // by 2, it goes from (0, 0, 3) to (0, 2, 3). On the turned owner, local z points along world
    // x, so the world point (0, 0, 5) becomes (-5, 0, 0) in the collider's frame.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PhysicBody> body = BodyOnCrate({Box({1, 0, 0}), Box({0, 0, 3})}, {0, 0, 0}, c.ownerRotation);
        const CVector bodyBefore = owner->GetPosition();
        c.change(*body);
        ExpectNear(body->GetRelativePosition(), c.relativePosition);
        ExpectNear(body->GetPosition(), c.position);
        ExpectNear(body->GetDirection(), c.direction);
        ExpectNear(ShapePosition(*body, 1), c.secondShape);
        // Moving or turning the model origin shifts the shapes under the owner and must leave the
        // owner where it was.
        ExpectNear(owner->GetPosition(), bodyBefore);
        // Takes this case's crate out of the world, since the next case places its own at the same
        // point.
        owner->Remove();
        container->DeleteMarkedObjects();
    }
}

TEST_F(Bodies, RelativeRotationRoundTripsAndWithoutGeomsTheOriginIsTheCollider)
{
    std::unique_ptr<PhysicBody> body = BodyOnCrate({Box({1, 0, 0}, {1, 2, 3})}, {0, 0, 0});
    Quaternion turn;
    turn.FromAxisAngle(CVector(0.6f, 0.0f, 0.8f), 2.0f);
    body->SetRelativeRotation(turn);
    const Quaternion back = body->GetRelativeRotation();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(back, turn)), 1.0f, 1e-5f);
    body->DestroyGeoms();
    ExpectNear(body->GetRelativePosition(), {0, 0, 0});
    EXPECT_EQ(body->GetRelativeRotation().w, 1.0f);
    // Without a shape there is nothing to move; the call must neither fail nor create a geom.
    body->SetRelativePosition({1, 2, 3});
    EXPECT_EQ(body->GetNumGeoms(), 0);
}

TEST_F(Bodies, GeomIndexOutsideTheCollidersAssertsAndGivesNull)
{
    PhysicBody body;
    // A body starts with one geom, so 0 is valid and 1 is the first index past the end. The
    // negative index fails the same assertion as 1, which is why its text is expected twice.
    EXPECT_NE(body.GetGeom(0), nullptr);
    EXPECT_EQ(body.GetGeom(1), nullptr);
    EXPECT_EQ(body.GetGeom(-1), nullptr);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, "index < GetNumGeoms()"));
}

TEST_F(Bodies, PrototypeRecordsReportMissingModelsAndLowMasses)
{
    const struct {
        const char* attributes;
        const char* line;  // empty: no line
        // A missing model is an error for BodyThing but not for CompoundVehiclePart, which stays
        // quiet without a mass as well. The light body has a model, so its mass of 0.0009 is the
        // only thing left to report.
        bool asserted;
    } cases[] = {
        {"Class='BodyThing' Name='noModel'", "Error: no model file is provided for prototype 'noModel'", true},
        {"Class='CompoundVehiclePart' Name='compound'", "", false},
        {"Class='BodyThing' Name='light' ModelFile='prim3' Mass='0.0009'", "Error: mass is too low for 'light'", true},
        {"Class='BodyThing' Name='heavy' ModelFile='prim3' Mass='12' CollisionTrimeshAllowed='yes'", "", false},
    };
    // Ends up as the record of the last row, which the checks after the loop read. The heavy case
    // must therefore stay last.
    const BodyRecord* last = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        // The assertion recorder belongs to the fixture and collects across rows, so it is emptied
        // by hand; the log capture is made anew for each row.
        asserts.clear();
        test::LogCapture log;
        last = Load(c.attributes);
        EXPECT_NE(last, nullptr);
        EXPECT_EQ(log.texts().empty() ? std::string() : log.texts().front(), c.line);
        EXPECT_EQ(!asserts.texts().empty(), c.asserted);
    }
    const BodyRecord* heavy = last;
    EXPECT_FLOAT_EQ(heavy->GetMass(), 12.0f);
    EXPECT_TRUE(heavy->IsCollisionTrimeshAllowed());
}

TEST_F(Bodies, InvalidDescriptionKindsLeaveTheirCollidersEmpty)
{
    PhysicBody body;
    GeomDescription odd;
    // A value that is no geom kind. The mesh below has a valid kind but neither vertices nor
    // indices.
    odd.kind = 9;
    GeomDescription meshWithoutArrays;
    meshWithoutArrays.kind = ai::GEOM_TRIMESH;
    test::LogCapture log;
    body.RebuildGeomsFrom({Box({0, 0, 0}), odd, meshWithoutArrays});
    // A bad description still takes up a collider, so collider indexes keep matching description
    // indexes.
    ASSERT_EQ(body.GetNumGeoms(), 3);
    EXPECT_NE(body.GetCollider(0)->GetShape(), nullptr);
    EXPECT_EQ(body.GetCollider(1)->GetShape(), nullptr);
    EXPECT_EQ(body.GetCollider(2)->GetShape(), nullptr);
    EXPECT_THAT(log.texts().at(0), ::testing::StartsWith("Invalid geom type: 9 for PhysicBody id = -1"));
    EXPECT_THAT(log.texts().at(0), ::testing::EndsWith(", model = BOX"));
    // Both bad descriptions assert, the unknown kind and the mesh without arrays.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, "0"));
}

// Meshes keep their vertices when a description update scales by no more than 0.001.
TEST_F(Bodies, DescriptionUpdatesScaleMeshesOnlyBeyondAThousandth)
{
    GeomDescription mesh;
    mesh.kind = ai::GEOM_TRIMESH;
    mesh.vertices = new ai::SharedArray<float>;
    // One triangle, three floats to a vertex: value 3 is the x of the second vertex and value 7
    // the y of the third, the two that are 1 and so show the scale.
    mesh.vertices->values = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    mesh.vertexCount = 3;
    mesh.indices = new ai::SharedArray<int32_t>;
    mesh.indices->values = {0, 1, 2};
    mesh.indexCount = 3;
    PhysicBody body;
    body.RebuildGeomsFrom({mesh});
    // Taken once and read after both updates, so the mesh must be scaled in place and not replaced
    // by a new shape.
    const auto& shape = static_cast<const ai::TriMeshGeom&>(*body.GetCollider(0)->GetShape());
    body.ScaleGeoms({mesh}, 1.0005f);
    EXPECT_FLOAT_EQ(shape.GetVertices()[3], 1.0f);
    body.ScaleGeoms({mesh}, 1.002f);
    // The scale is 1.002 alone. Had the skipped update left a trace, this would be 1.0005 * 1.002,
    // about 1.0025.
    EXPECT_FLOAT_EQ(shape.GetVertices()[3], 1.002f);
    EXPECT_FLOAT_EQ(shape.GetVertices()[7], 1.002f);
}

TEST_F(Bodies, RuntimeAttributesRoundTripAndDefaultsWriteOnlyTheModelName)
{
    auto document = test::NewDocument();
    PhysicBody plain;
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    plain.SaveRuntimeToXml(document.get(), runtime.get());
    // Attributes with default values are left out, so a missing one has to read back as the
    // default.
    EXPECT_EQ(test::AttributesOf(runtime.get()), (std::map<std::string, std::string>{{"ModelName", "BOX"}}));

    PhysicBody changed;
    changed.SetAnimAction(5, true);
    changed.SetEffectAction(6);
    changed.SetModelName("skins5");
    changed.SetCfg(2);
    changed.SetAnimationStopped(true);
    changed.SetSkin(3, true);
    auto saved = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    changed.SaveRuntimeToXml(document.get(), saved.get());
    // The body offers the test no set time to save, so the attribute is written by hand to check
    // that loading picks it up.
    saved->SetAttribute("CurAnimTime", "250");
    PhysicBody loaded;
    loaded.LoadRuntimeFromXml(document.get(), saved.get());
    EXPECT_EQ(loaded.GetAnimAction(), 5);
    EXPECT_EQ(loaded.GetEffectAction(), 6);
    EXPECT_EQ(std::string(loaded.GetModelName().c_str()), "skins5");
    EXPECT_EQ(loaded.GetCfg(), 2);
    EXPECT_TRUE(loaded.IsAnimationStopped());
    EXPECT_EQ(loaded.GetCurAnimTime(), 250);
    EXPECT_EQ(loaded.GetSkinNumber(), 3);
}

TEST_F(Bodies, PhysicsDumpWritesOneGeomElementPerCollider)
{
    std::unique_ptr<PhysicBody> body = BodyOnCrate({Box({1, 0, 0}), Box({0, 1, 0})}, {10, 20, 30});
    auto document = test::NewDocument();
    auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Body");
    body->WritePhysicInfo(document.get(), element.get());
    const std::map<std::string, std::string> attributes = test::AttributesOf(element.get());
    EXPECT_EQ(attributes.at("Position"), "10.000 20.000 30.000");
    EXPECT_EQ(attributes.at("Rotation"), "0.0000 0.0000 0.0000 1.0000");
    EXPECT_EQ(attributes.at("ModelName"), "BOX");
    EXPECT_EQ(attributes.at("Owner"), std::to_string(owner->GetId()));
    int geoms = 0;
    ai::ForEachChildElement(document.get(), element.get(), "Geom", [&](tkx::cmn::XmlNode* geom) {
        // The boxes lie at different offsets, but both elements give the owner's position: the
        // dump writes the collider's place, not the shape's.
        EXPECT_EQ(test::AttributesOf(geom).at("Position"), "10.000 20.000 30.000");
        ++geoms;
    });
    // The check inside the callback would pass unnoticed if no Geom element were written, so the
    // elements are counted too.
    EXPECT_EQ(geoms, 2);
}

}  // namespace
}  // namespace physicbodytest
