/*
 * Exercises GeomObj, an object whose collision shape is set at run time, inside the live physics
 * world. The fixture makes members from a prototype record and puts them into the container
 * without a shape; each test then sets a box or a sphere and looks at what follows in the library
 * geom, the body's mass, the collision cells, the spaces, the debug drawing or the contacts.
 * Replacing a shape must carry over the space and the cell links. Results are read partly from the
 * physics library itself and partly from the log and the recorded asserts.
 */
#include "LiveWorldFixture.h"

#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/GeomObjPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"
#include "support/RecordingPrimitives.h"
#include "support/XmlTestUtil.h"

#include <functional>
#include <limits>
#include <memory>

namespace livetest {
namespace {

using ai::GeomObj;

class GeomObjects : public LiveWorld {
protected:
    // A member in the container at the position, without a shape.
    GeomObj* NewMember(const CVector& position)
    {
        // The record returns the base type; the cast holds because this record is made for the
        // GeomObj class. The position is set last, once the member is in the container.
        auto* member = static_cast<GeomObj*>(record->CreateObject());
        container->AddObject(member);
        member->SetPosition(position);
        return member;
    }
    static CVector Inertia(const GeomObj* member)
    {
        dMass mass;
        dBodyGetMass(member->GetBody(), &mass);
        // The library stores the inertia as rows of four values, so the diagonal sits at 0, 5 and
        // 10.
        return {float(mass.I[0]), float(mass.I[5]), float(mass.I[10])};
    }
    bool CellHolds(int x, int z, const GeomObj* member) { return Cell(x, z).m_objectIds.count(member->GetId()) != 0; }

    std::unique_ptr<ai::PrototypeInfo> record{ai::CreatePrototypeInfo("GeomObj")};
};

TEST_F(GeomObjects, ShapeSettersBuildTheGeomAndTheMassOfTheShape)
{
    struct Case {
        const char* name;
        std::function<void(GeomObj*)> set;
        CVector boxSides;  // zero for a sphere
        float sphereRadius;
        float mass;
        CVector inertia;
    };
    // Worked values: the first box gives 0.4 * 10 * 16 = 64. The box mass gives 12 / 12 * (0.25 +
    // 4) = 4.25 for x. The thin side 0.01 is raised to 0.1 in the geom. The small sphere keeps
    // 0.05 for its mass, 0.4 * 0.0025 = 0.001, where the geom's 0.1 would give 0.004. The last
    // sphere has geom radius 2 but mass radius 2 * 2 = 4, so 0.4 * 5 * 16 = 32.
    const Case cases[] = {
        // The mass is a sphere of radius 4 = 1 * max(2, 1, 4): I = 0.4 m r^2.
        {"box, sphere mass", [](GeomObj* m) { m->SetBoxGeom(2, 1, 4, 10, 1, false); }, {2, 1, 4}, 0, 10, {64, 64, 64}},
        // The scale shrinks only the mass box (1, 0.5, 2): I = m / 12 (b^2 + c^2).
        {"box, box mass", [](GeomObj* m) { m->SetBoxGeom(2, 1, 4, 12, 0.5f, true); }, {2, 1, 4}, 0, 12,
         {4.25f, 5, 1.25f}},
        {"thin box", [](GeomObj* m) { m->SetBoxGeom(0.01f, 1, 1, 1, 1, false); }, {0.1f, 1, 1}, 0, 1,
         {0.4f, 0.4f, 0.4f}},
        // The geom keeps its minimum radius, the mass sphere does not.
        {"small sphere", [](GeomObj* m) { m->SetSphereGeom(0.05f, 1, 1); }, {0, 0, 0}, 0.1f, 1,
         {0.001f, 0.001f, 0.001f}},
        {"sphere", [](GeomObj* m) { m->SetSphereGeom(2, 5, 2); }, {0, 0, 0}, 2, 5, {32, 32, 32}},
    };
    for (const Case& c : cases) {
        GeomObj* member = NewMember({200, 5, 200});
        // Marked after the member is made, so the check for errors below covers the setter and not
        // the creation.
        const size_t mark = testlog::Mark();
        c.set(member);
        ai::Geom* geom = member->GetGeom();
        ASSERT_NE(geom, nullptr) << c.name;
        if (c.sphereRadius > 0) {
            // The class is asserted before the cast, since static_cast would not notice a wrong
            // kind of geom.
            ASSERT_EQ(dGeomGetClass(geom->GetGeom()), dSphereClass) << c.name;
            EXPECT_FLOAT_EQ(static_cast<ai::SphereGeom*>(geom)->GetRadius(), c.sphereRadius) << c.name;
        } else {
            ASSERT_EQ(dGeomGetClass(geom->GetGeom()), dBoxClass) << c.name;
            const CVector sides = static_cast<ai::BoxGeom*>(geom)->GetLengths();
            EXPECT_FLOAT_EQ(sides.x, c.boxSides.x) << c.name;
            EXPECT_FLOAT_EQ(sides.y, c.boxSides.y) << c.name;
            EXPECT_FLOAT_EQ(sides.z, c.boxSides.z) << c.name;
        }
        EXPECT_FLOAT_EQ(member->GetMass(), c.mass) << c.name;
        const CVector inertia = Inertia(member);
        EXPECT_NEAR(inertia.x, c.inertia.x, 1e-5f) << c.name;
        EXPECT_NEAR(inertia.y, c.inertia.y, 1e-5f) << c.name;
        EXPECT_NEAR(inertia.z, c.inertia.z, 1e-5f) << c.name;
        // In the own space, on the body, standing for the object.
        EXPECT_EQ(phys::GeomGetSpace(geom->GetGeom()), member->GetOwnSpace()) << c.name;
        EXPECT_EQ(dGeomGetBody(geom->GetGeom()), member->GetBody()) << c.name;
        EXPECT_EQ(phys::GeomGetData(geom->GetGeom()), static_cast<Object*>(member)) << c.name;
        EXPECT_EQ(testlog::Since(mark).find("Error"), std::string::npos) << c.name;
    }
}

TEST_F(GeomObjects, MassWithoutWeightOrInertiaBecomesTheUnitSphere)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float mass;
        float scale;
        const char* logged;
        bool shaped;
    };
    // The logged texts stop before the id, which differs from member to member. 0.0005 appears as
    // 0.001 because the log rounds to three decimals. A scale of 0 leaves a valid mass but a mass
    // sphere without radius. NaN compares false with every limit, so it is a case of its own and
    // ends without a geom.
    const Case cases[] = {
        {0, 1, "Error: mass is too low: 0.000 for GeomObj id = ", true},
        {-3, 1, "Error: mass is too low: -3.000 for GeomObj id = ", true},
        {0.0005f, 1, "Error: mass is too low: 0.001 for GeomObj id = ", true},
        {4, 0, "Error: mass 4.000 has no inertia for GeomObj id = ", true},
        {nan, 1, "refused for GeomObj id = ", false},
    };
    for (const Case& c : cases) {
        GeomObj* member = NewMember({200, 5, 200});
        const size_t mark = testlog::Mark();
        member->SetBoxGeom(2, 1, 4, c.mass, c.scale, false);
        EXPECT_NE(testlog::Since(mark).find(c.logged), std::string::npos) << c.mass << " " << testlog::Since(mark);
        EXPECT_EQ(member->GetGeom() != nullptr, c.shaped) << c.mass;
        if (!c.shaped)
            continue;
        // The replacement is mass 1 with radius 1, hence an inertia of 0.4 * 1 * 1.
        EXPECT_FLOAT_EQ(member->GetMass(), 1.0f) << c.mass;
        EXPECT_NEAR(Inertia(member).x, 0.4f, 1e-6f) << c.mass;
    }
}

TEST_F(GeomObjects, TheGeomNotTheLinkSphereCoversTheCells)
{
    // x = 130 is just past the border at 128, so a sphere of radius 1 spans 129 to 131 and stays
    // in column 1. Without a geom the bounds are the default rectangle, and linking enters no
    // cell.
    GeomObj* member = NewMember({130, 0, 60});
    ai::CellRect rect;
    member->GetCellBounds(rect);
    EXPECT_EQ(rect, ai::CellRect());
    member->LinkToCollisionCells();
    EXPECT_FALSE(CellHolds(1, 0, member));

    // 20 wide over the border of cells 0 and 1; the link sphere of radius 1 lies in cell 1.
    member->SetBoxGeom(20, 1, 1, 1, 1, false);
    // 130 minus and plus 10 gives 120 to 140, columns 0 and 1. Cell 0 is the telling one, because
    // the link sphere does not reach it.
    member->GetCellBounds(rect);
    EXPECT_EQ(rect, (ai::CellRect{0, 0, 1, 0}));
    member->LinkToCollisionCells();
    EXPECT_TRUE(CellHolds(0, 0, member));
    EXPECT_TRUE(CellHolds(1, 0, member));

    // A new shape takes the links over; moving relinks by the geom.
    member->SetSphereGeom(1, 1, 1);
    // The sphere spans 129 to 131 and leaves cell 0 without another call to LinkToCollisionCells.
    // The move to z = 300 then changes the row to 300 / 128 = 2.
    EXPECT_FALSE(CellHolds(0, 0, member));
    EXPECT_TRUE(CellHolds(1, 0, member));
    member->SetPosition({130, 0, 300});
    EXPECT_FALSE(CellHolds(1, 0, member));
    EXPECT_TRUE(CellHolds(1, 2, member));
    member->UnlinkFromCollisionCells();
    EXPECT_FALSE(CellHolds(1, 2, member));
}

TEST_F(GeomObjects, CollisionSwitchAndSpaceMoveTakeTheGeomAlong)
{
    GeomObj* member = NewMember({200, 5, 200});
    member->SetSphereGeom(1, 1, 1);
    const dGeomID geom = member->GetGeom()->GetGeom();
    // In the library a space is itself a geom, so the cast lets the test read its enabled flag.
    const dGeomID own = reinterpret_cast<dGeomID>(member->GetOwnSpace());
    member->SuspendCollision(false);
    EXPECT_FALSE(phys::GeomIsEnabled(geom));
    EXPECT_FALSE(phys::GeomIsEnabled(own));
    member->ResumeCollision(false);
    EXPECT_TRUE(phys::GeomIsEnabled(geom));
    EXPECT_TRUE(phys::GeomIsEnabled(own));

    // This space belongs to the test. OwnsSpace must turn false, otherwise the object would count
    // as the owner of a space that others may use.
    const dSpaceID shared = dSimpleSpaceCreate(nullptr);
    member->SetSpace(shared);
    EXPECT_EQ(phys::GeomGetSpace(geom), shared);
    EXPECT_EQ(member->GetOwnSpace(), shared);
    EXPECT_FALSE(member->OwnsSpace());
    // A new shape goes into the space the object uses now.
    member->SetBoxGeom(1, 1, 1, 1, 1, true);
    EXPECT_EQ(phys::GeomGetSpace(member->GetGeom()->GetGeom()), shared);
    // One geom, not two: the sphere has left the space when the box takes its place.
    EXPECT_EQ(phys::SpaceGetGeomCount(shared), 1);
    // The member goes first, so its geom leaves the space before that is destroyed. By default the
    // library destroys the geoms still inside a space, and the member's wrapper would be left with
    // a dead one.
    container.reset();
    phys::SpaceDestroy(shared);
}

TEST_F(GeomObjects, DebugDrawingShowsTheGeomWhileItAndItsSpaceAreEnabled)
{
    GeomObj* member = NewMember({200, 5, 200});
    test::RecordingPrimitives draw;
    member->DrawDebugGeoms(draw);
    EXPECT_EQ(draw.placements, 0);
    member->SetBoxGeom(2, 1, 4, 10, 1, false);
    member->DrawDebugGeoms(draw);
    ASSERT_EQ(draw.boxes.size(), 1u);
    // Boxes are drawn by half their sides, so z = 4 becomes 2; m42 is the height of the placement.
    EXPECT_FLOAT_EQ(draw.boxes[0].b.z, 2.0f);
    EXPECT_FLOAT_EQ(draw.boxWorlds[0].m42, 5.0f);
    // First the geom is off and the space on, then the reverse. Neither may draw, so the count
    // stays at the one placement from before.
    phys::GeomDisable(member->GetGeom()->GetGeom());
    member->DrawDebugGeoms(draw);
    phys::GeomEnable(member->GetGeom()->GetGeom());
    phys::GeomDisable(reinterpret_cast<dGeomID>(member->GetOwnSpace()));
    member->DrawDebugGeoms(draw);
    EXPECT_EQ(draw.placements, 1);
}

TEST_F(GeomObjects, WritesNothingToFiles)
{
    GeomObj* member = NewMember({200, 5, 200});
    member->SetName("member");
    member->SetSphereGeom(1, 1, 1);
    auto document = test::NewDocument();
    auto root = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Objects");
    // One root serves both modes, which works because nothing may be written to it in either.
    for (int mode : {ai::SAVE_MODE_LEVEL, ai::SAVE_MODE_SAVED_GAME}) {
        container->SetSaveMode(mode);
        container->SaveToXml(document.get(), root.get());
        EXPECT_FALSE(root->HasContent()) << mode;
    }
}

// Registered, the class's rows of the contact table apply: members never touch each other, and
// the geom stands for its object in the dispatch.
TEST_F(GeomObjects, MembersIgnoreEachOtherButTouchOtherObjects)
{
    // The live world's contact table takes the classes registered when it is made.
    ai::DynamicScene::MakeCurrent(nullptr);
    // The scene is withdrawn as current before it is destroyed, and the class is registered before
    // the next one is built; registered later, it would be missing from the new contact table.
    scene.reset();
    tkx::g_Kernel->RegisterClass(GeomObj::StaticClass());
    scene = std::make_unique<ai::DynamicScene>();
    ai::DynamicScene::MakeCurrent(scene.get());
    // The centres are 1.5 apart with radii of 1, so the spheres overlap. The missing joints
    // therefore come from the contact table and not from distance.
    GeomObj* first = NewMember({200, 5, 200});
    GeomObj* second = NewMember({198.5f, 5, 200});
    for (GeomObj* member : {first, second}) {
        member->SetSphereGeom(1, 1, 1);
        // Awaiting its post-build, an object touches nothing.
        member->PostBuildIfNeeded();
    }
    scene->Collide(0.04f, ai::g_World);
    EXPECT_EQ(dBodyGetNumJoints(first->GetBody()), 0);
    // The crate is 1.5 from the first member and 3 from the second, so only the first should gain
    // contact joints.
    NewCrate({201.5f, 5, 200});
    scene->Collide(0.04f, ai::g_World);
    EXPECT_GT(dBodyGetNumJoints(first->GetBody()), 0);
    EXPECT_EQ(dBodyGetNumJoints(second->GetBody()), 0);
    // The kernel is global, so the class is taken out again for later tests. The checks above are
    // EXPECTs, which do not return early and skip this line.
    tkx::g_Kernel->UnregisterClass(GeomObj::StaticClass());
}

TEST_F(GeomObjects, RecordMakesNonUpdatingMembersOnly)
{
    EXPECT_FALSE(record->IsUpdating());
    EXPECT_EQ(GeomObj::StaticClass()->CreateObject(), nullptr);
    EXPECT_EQ(NewMember({200, 5, 200})->Clone(), nullptr);
    // The recorder keeps the asserts in call order: first the creation through the class, then the
    // clone. Both calls also return null.
    EXPECT_EQ(asserts.texts(),
              (std::vector<std::string>{"!\"Object cannot be created directly\"", "!\"Object cannot be cloned\""}));
}

}  // namespace
}  // namespace livetest
