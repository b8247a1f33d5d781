// A live world for breakable objects and ropes: the vehicle world (VehicleWorldFixture.h) with a
// flat terrain at height 0, the debris and jointed classes with their prototypes "Member",
// "BrokenModel" and "brokenRope", a blast wave test class "BlastWave" that
// records its source, and the breakables
//
//   crate     destroyable, CriticalHitEnergy 1000, no blast wave, debris demo_crate_broken
//   barrel    destroyable, TriggersOnVehicle, blast wave "wave"
//   pole      not destroyable, 0.3 x 4 x 0.3, CriticalHitEnergy 5000
//   lamp      a light object
//   rope      a rope of the demo rope model that breaks into it; fixedRope never breaks;
//             flatRope has a model without length along z
#pragma once
#include "JointedWorldFixture.h"
#include "VehicleWorldFixture.h"

#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/Objects/Base/CompositeObj.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/LightObj.h"
#include "GameLogic/Objects/RopeObj.h"
#include "GameLogic/Objects/SgNodeObj.h"
#include "Physics/Terrain.h"

#include <string>
#include <vector>

namespace breakableworld {

constexpr float kWaveForce = 500.0f;

// A blast wave that stands where it is put and remembers who set it off.
class TestWave : public test::Crate, public ai::IBlastWave {
public:
    using Crate::Crate;
    void SetSourceId(ai::ObjId gunId) override { source = gunId; }
    void SetExplosionKind(uint16_t) override {}
    ai::ObjId GetShooterId() const override { return ai::INVALID_ID; }
    float GetDamage() const override { return 0.0f; }
    CVector GetCentre() const override { return GetPosition(); }
    float GetRadius() const override { return 5.0f; }
    float GetForce() const override { return kWaveForce; }

    ai::ObjId source = ai::INVALID_ID;
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class TestWave::s_class = {"BlastWave", sizeof(TestWave), nullptr, &test::Crate::StaticClass};

class TestWaveRecord : public test::CratePrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new TestWave(this); }
};

inline ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "BlastWave")
        return new TestWaveRecord;
    for (const char* real :
         {"BreakableObject", "GeomObj", "JointedObj", "CompositeObj", "LightObj", "SgNodeObj", "RopeObj"})
        if (className == real)
            return ai::CreatePrototypeInfo(className);
    return vehicleworld::MakeVehicleRecord(className);
}

struct BreakableClasses {
    livetest::ScopedClass geomObj{ai::GeomObj::StaticClass()};
    livetest::ScopedClass jointed{ai::JointedObj::StaticClass()};
    livetest::ScopedClass composite{ai::CompositeObj::StaticClass()};
    livetest::ScopedClass breakable{ai::BreakableObject::StaticClass()};
    livetest::ScopedClass sgNode{ai::SgNodeObj::StaticClass()};
    livetest::ScopedClass light{ai::LightObj::StaticClass()};
    livetest::ScopedClass wave{&TestWave::s_class};
    livetest::ScopedClass rope{ai::RopeObj::StaticClass()};
};

inline const std::string kBreakables =
    "<Item Class='GeomObj' Name='Member'/><Item Class='CompositeObj' Name='BrokenModel'/>"
    "<Item Class='JointedObj' Name='brokenRope'/><Item Class='BlastWave' Name='wave'/>"
    "<Item Class='LightObj' Name='lamp'/>"
    "<Item Class='BreakableObject' Name='crate' ModelFile='demo_crate' Mass='20' Destroyable='1' "
    "  CriticalHitEnergy='1000' BrokenModel='demo_crate_broken' DestroyedModel='demo_crate_broken'/>"
    "<Item Class='BreakableObject' Name='barrel' ModelFile='demo_barrel' Mass='40' Destroyable='1' "
    "  CriticalHitEnergy='1000' TriggersOnVehicle='1' BlastWave='wave' DestroyedModel='demo_crate_broken'/>"
    "<Item Class='BreakableObject' Name='pole' ModelFile='demo_pole' Mass='80' CriticalHitEnergy='5000'/>"
    "<Item Class='RopeObj' Name='rope' ModelFile='demo_tie_rope' BrokenModel='demo_tie_rope'/>"
    "<Item Class='RopeObj' Name='fixedRope' ModelFile='demo_tie_rope'/>"
    "<Item Class='RopeObj' Name='flatRope' ModelFile='demo_logos'/>";

class BreakableWorld : public vehicleworld::VehicleWorld, protected BreakableClasses {
protected:
    static constexpr float kSide = 512.0f;

    BreakableWorld() : VehicleWorld(&MakeRecord)
    {
        // Made again now that the classes are registered, so that its contact table knows them.
        scene.reset();
        scene = std::make_unique<ai::DynamicScene>();
        ai::DynamicScene::MakeCurrent(scene.get());
        ai::BreakableObject::RegisterProperties();
        const std::vector<float> heights(64 * 64, 0.0f);
        terrain.SetGeom(phys::TerrainYCreate(ai::g_MainCollisionSpace, heights.data(), kSide, 64, true, false));
        phys::GeomEnable(terrain.GetGeom());
    }
    ~BreakableWorld() override
    {
        container->Clear(true);
        terrain.FreeGeom();
        ai::g_GlobalProperties = ai::GlobalProperties();
    }

    // A new breakable of the prototype standing at the position.
    ai::BreakableObject* Place(const char* prototype, const CVector& position)
    {
        auto* breakable = New<ai::BreakableObject>(prototype);
        breakable->SetPosition(position);
        return breakable;
    }
    // The live objects of the class.
    template <class Kind> std::vector<Kind*> Live()
    {
        std::vector<Kind*> found;
        for (Kind* obj : ai::ObjectsOf<Kind>(container->GetAllObjects()))
            if (obj->IsAlive())
                found.push_back(obj);
        return found;
    }

    GeomObjectLandscape terrain;
};

}  // namespace breakableworld
