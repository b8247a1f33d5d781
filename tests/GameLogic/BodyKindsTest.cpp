// The body kinds of simple objects: their shapes and the mass rules of each, and their refused
// creation by class name and cloning.
#include "GameLogic/Objects/PhysicBodies/BoxyBody.h"
#include "GameLogic/Objects/PhysicBodies/GenericBody.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"
#include "GameLogic/Objects/PhysicBodies/RayBody.h"
#include "GameLogic/Objects/PhysicBodies/SphericBody.h"
#include "LiveWorldFixture.h"
#include "support/XmlTestUtil.h"

#include <functional>
#include <memory>

namespace bodykindstest {
namespace {

using ai::GeomDescription;
using livetest::LiveWorld;

GeomDescription Box(const CVector& size)
{
    GeomDescription box;
    box.kind = ai::GEOM_BOX;
    box.size = size;
    return box;
}

GeomDescription Sphere(float radius)
{
    GeomDescription sphere;
    sphere.kind = ai::GEOM_SPHERE;
    sphere.radius = radius;
    return sphere;
}

// The mass record's total and inertia diagonal.
struct MassOf {
    // ODE keeps the inertia as a 3 x 4 matrix by rows, so its diagonal lies at 0, 5 and 10.
    explicit MassOf(const ai::PhysicBody& body)
        : total(float(body.GetMassRecord().mass)), ix(float(body.GetMassRecord().I[0])),
          iy(float(body.GetMassRecord().I[5])), iz(float(body.GetMassRecord().I[10]))
    {
    }
    float total, ix, iy, iz;
};

TEST_F(LiveWorld, BodyKindsShapeTheirMasses)
{
    // Expected values follow the solid formulas. A box has ix = m / 12 * (y² + z²), so 6 / 12 * (4
    // + 9) = 6.5. A sphere has 0.4 * m * r², so 0.4 * 2 * 0.0025 = 0.002. The generic body without
    // geoms counts as a sphere of radius 1, hence 0.4 * 5 = 2. The ray is expected at mass 1
    // whatever its length of 1000.
    const struct {
        const char* name;
        std::function<std::unique_ptr<ai::SimplePhysicBody>()> make;
        float total, ix, iy, iz;
    } cases[] = {
        // A zero side is 0.1 for the box and for its mass.
        {"box", [] { return std::make_unique<ai::BoxyBody>(ai::GeomDescriptions{Box({0, 2, 3})}, 6.0f); }, 6.0f,
         6.5f, 0.5f * (0.01f + 9.0f), 0.5f * (0.01f + 4.0f)},
        // A small radius is 0.1 for the sphere, but the mass takes the description's.
        {"sphere", [] { return std::make_unique<ai::SphericBody>(ai::GeomDescriptions{Sphere(0.05f)}, 2.0f); },
         2.0f, 0.4f * 2.0f * 0.0025f, 0.4f * 2.0f * 0.0025f, 0.4f * 2.0f * 0.0025f},
        {"generic", [] { return std::make_unique<ai::GenericBody>(5.0f); }, 5.0f, 2.0f, 2.0f, 2.0f},
        {"ray", [] { return std::make_unique<ai::RayBody>(1000.0f); }, 1.0f, 0.4f, 0.4f, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The body made here lives only to the end of this statement. MassOf copies the numbers
        // out, so they stay valid for the checks below.
        const MassOf mass(*c.make());
        EXPECT_FLOAT_EQ(mass.total, c.total);
        EXPECT_NEAR(mass.ix, c.ix, 1e-5f);
        EXPECT_NEAR(mass.iy, c.iy, 1e-5f);
        EXPECT_NEAR(mass.iz, c.iz, 1e-5f);
    }
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(LiveWorld, LaterTotalsTakeTheShapesPresentSizes)
{
    ai::BoxyBody box({Box({0, 2, 3})}, 6.0f);
    auto* shape = static_cast<ai::BoxGeom*>(box.GetCollider(0)->GetShape());
    EXPECT_FLOAT_EQ(shape->GetLengths().x, 0.1f);
    // Resizing the shape alone is followed by a new total, and it is that call that reads the new
    // sides: 12 / 12 * (9 + 9) = 18, where the description would still say 0, 2 and 3.
    shape->SetLengths({3, 3, 3});
    box.SetMassTotal(12.0f);
    EXPECT_NEAR(MassOf(box).ix, 12.0f / 12.0f * 18.0f, 1e-4f);

    ai::SphericBody sphere({Sphere(0.05f)}, 2.0f);
    EXPECT_FLOAT_EQ(static_cast<ai::SphereGeom*>(sphere.GetCollider(0)->GetShape())->GetRadius(), 0.1f);
    // The total is the same 2 as at construction, yet the inertia rises from 0.002 to 0.008. The
    // first mass used the description's radius 0.05, this one the shape's 0.1.
    sphere.SetMassTotal(2.0f);
    EXPECT_NEAR(MassOf(sphere).ix, 0.4f * 2.0f * 0.01f, 1e-6f);

    // The first geom's box is 2 x 6 x 4: a sphere of radius 3.
    ai::GenericBody generic(1.0f);
    EXPECT_EQ(generic.GetNumGeoms(), 0);
    // The geoms have to be in place before the total is set, since the radius is taken from them:
    // half the side of 6 is 3, which gives 0.4 * 5 * 9 = 18.
    generic.RebuildGeomsFrom({Box({2, 6, 4})});
    generic.SetMassTotal(5.0f);
    EXPECT_NEAR(MassOf(generic).ix, 0.4f * 5.0f * 9.0f, 1e-4f);
}

TEST_F(LiveWorld, RayBodiesKeepTheirMassAndTheirRay)
{
    ai::RayBody ray(250.0f);
    // A ray refuses a new total: one assertion with the text "0" is raised and the mass stays at
    // 1.
    ray.SetMassTotal(50.0f);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"0"});
    const MassOf mass(ray);
    EXPECT_FLOAT_EQ(mass.total, 1.0f);
    EXPECT_FLOAT_EQ(mass.ix, 0.4f);
    EXPECT_FLOAT_EQ(static_cast<ai::RayGeom*>(ray.GetCollider(0)->GetShape())->GetLength(), 250.0f);
}

// Lets a body record be used on its own. The test only loads the records and hands them to bodies,
// and never asks one for an object.
template <class Record> class KindRecord : public Record {
public:
    ai::Obj* CreateObject() const override { return nullptr; }
};

// The sphere's and the ray's own attributes after the body record's, read from the prototype.
TEST_F(LiveWorld, SphereAndRayRecordsReadTheirSizes)
{
    // One item carries both Radius and Length, so the two records read the same text and each has
    // to pick out its own attribute.
    auto document =
        test::ParseDocument("<Item Class='Body' Name='ball' ModelFile='m' Mass='3' Radius='2.5' Length='40'/>");
    auto item = test::NewHandle(*document);
    ASSERT_TRUE(document->FirstChild(item.get(), "Item"));
    KindRecord<ai::SphericBodyPrototypeInfo> sphereRecord;
    KindRecord<ai::RayBodyPrototypeInfo> rayRecord;
    ASSERT_TRUE(sphereRecord.LoadFromXml(document.get(), item.get()));
    ASSERT_TRUE(rayRecord.LoadFromXml(document.get(), item.get()));
    // The bodies are declared after the records they point to and so are destroyed before them.
    const ai::SphericBody sphere(&sphereRecord);
    EXPECT_FLOAT_EQ(static_cast<ai::SphereGeom*>(sphere.GetCollider(0)->GetShape())->GetRadius(), 2.5f);
    EXPECT_FLOAT_EQ(MassOf(sphere).total, 3.0f);
    // The mass of 3 and the radius of 2.5 give 0.4 * 3 * 6.25 = 7.5.
    EXPECT_NEAR(MassOf(sphere).ix, 0.4f * 3.0f * 6.25f, 1e-4f);
    const ai::RayBody ray(&rayRecord);
    EXPECT_FLOAT_EQ(static_cast<ai::RayGeom*>(ray.GetCollider(0)->GetShape())->GetLength(), 40.0f);
    // The item's Mass of 3 has no effect on a ray, which keeps its total of 1.
    EXPECT_FLOAT_EQ(MassOf(ray).total, 1.0f);
}

TEST_F(LiveWorld, BodyKindsAreNotMadeByNameNorCloned)
{
    for (tkx::Class* kind : {ai::BoxyBody::StaticClass(), ai::SphericBody::StaticClass(),
                             ai::GenericBody::StaticClass(), ai::RayBody::StaticClass()}) {
        SCOPED_TRACE(kind->m_name);
        // Every refusal adds a "0" to the list. Without clearing it, the second kind would already
        // find two entries.
        asserts.clear();
        EXPECT_EQ(kind->CreateObject(), nullptr);
        EXPECT_EQ(asserts.texts(), std::vector<std::string>{"0"});
    }
    asserts.clear();
    ai::GenericBody generic(1.0f);
    EXPECT_EQ(generic.Clone(), nullptr);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"0"});
    EXPECT_EQ(generic.GetBaseClass(), ai::SimplePhysicBody::StaticClass());
    // The common base has no creation function at all, while each kind above has one that asserts
    // and answers null.
    EXPECT_EQ(ai::SimplePhysicBody::StaticClass()->m_fnCreateObject, nullptr);
}

}  // namespace
}  // namespace bodykindstest
