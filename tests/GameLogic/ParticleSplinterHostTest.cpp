// The game's host of the particle splinters: a "PhysicModel" effect makes its splinters from
// the prototype "particleSplinter" through the real container and prototype manager, with the
// times of the global properties.
#include "GameObjectFixture.h"

#include "Core/math/CMatrix.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleSplinters.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/ParticleSplinterHost.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace particlesplinterhosttest {

// Stands in for the real splinter and records what the host sets on it, apart from placement and
// velocities, which it ignores. It is both an Obj, so the container can hold it, and an
// IParticleSplinter, so the host can set it up.
class Splinter : public ai::Obj, public tkx::IParticleSplinter {
public:
    using ai::Obj::Obj;
    void ChangeModel(const CStr& modelFile) override { model = modelFile.c_str(); }
    void SetScale(float value, bool) override { scale = value; }
    // Life and fade timers go to the same list, with three and two values, so a test sees the
    // order of the calls as well as their numbers.
    void SetLifeTimers(float a, float b, float c) override { timers.push_back({a, b, c}); }
    void SetFadeTimers(float a, float b) override { timers.push_back({a, b}); }
    void SetMass(float value) override { mass = value; }
    void SetPosition(const CVector&) override {}
    void SetRotation(const Quaternion&) override {}
    void SetLinearVelocity(const CVector&) override {}
    void SetAngularVelocity(const CVector&) override {}
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }

    std::string model;
    float scale = 0.0f;
    float mass = 0.0f;
    std::vector<std::vector<float>> timers;
};
inline tkx::Class Splinter::s_class = {"ParticleSplinter", sizeof(Splinter), nullptr, &ai::Obj::StaticClass};

class SplinterPrototypeInfo : public ai::PrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Splinter(this); }
};

ai::PrototypeInfo* MakeSplinterRecord(const CStr& className)
{
    // Thing is offered as well because it lacks the splinter interface, and any other class yields
    // null.
    if (className == "ParticleSplinter")
        return new SplinterPrototypeInfo;
    return className == "Thing" ? new gltest::ThingPrototypeInfo : nullptr;
}

class ParticleSplinterHostTest : public gltest::GameObjects {
protected:
    ParticleSplinterHostTest()
    {
        // This manager replaces the base fixture's, because its record factory knows the splinter
        // class. It is a member and so already built when the body runs.
        ai::SetPrototypeManager(&splinterPrototypes);
        // The three times differ, so a mixed-up value would show in the recorded timers.
        ai::g_GlobalProperties.m_splintersLifeTime = 6.0f;
        ai::g_GlobalProperties.m_splintersFadeTime = 2.0f;
        ai::g_GlobalProperties.m_timeToCollideWithNpcVehicles = 1.5f;
        ai::InstallParticleSplinterHost();
        system.modelName = "plank.gam";
        system.pathEnable = 0;
        system.emitter.emitLength = tkx::EmitterParams::kBurst;
        system.emitter.emitAtPeriod = 2.0f;
        instance.Init();
    }
    ~ParticleSplinterHostTest() override
    {
        // The host is taken out first, and then the global properties are put back so that later
        // tests do not see the changed times.
        ai::RemoveParticleSplinterHost();
        ai::g_GlobalProperties = savedProperties;
    }
    // The prototype's name is fixed, as the host looks it up by name, and only the class varies.
    // The file must be loaded before Update, since that single step of a thirtieth of a second is
    // what makes the splinters.
    void Spawn(const char* className)
    {
        folder.Write("Objects.xml", std::string("<Prototypes><Item Class=\"") + className +
                                        "\" Name=\"particleSplinter\"/></Prototypes>");
        splinterPrototypes.LoadFromFile((folder / "Objects.xml").c_str());
        system.Reset(instance);
        system.Update(instance, 1.0f / 30.0f, false, 1.0f);
    }
    std::vector<ai::Obj*> Made() const
    {
        std::vector<ai::Obj*> made;
        // Looks only at ids 0 to 15, which is ample for the two objects expected; an object with a
        // higher id would be missed.
        for (ai::ObjId id = 0; id < 16; ++id)
            if (ai::Obj* obj = container->GetEntityByObjId(id))
                made.push_back(obj);
        return made;
    }

    // This copy is taken by the initialiser, before the constructor body changes the globals.
    const ai::GlobalProperties savedProperties = ai::g_GlobalProperties;
    ai::PrototypeManager splinterPrototypes{&MakeSplinterRecord};
    test::TempFolder folder;
    tkx::PhysicModelParticleSystem system;
    tkx::ParticleSystemInstance instance;
};

TEST_F(ParticleSplinterHostTest, SplintersComeFromTheirPrototypeWithTheGlobalTimes)
{
    Spawn("ParticleSplinter");
    const std::vector<ai::Obj*> made = Made();
    ASSERT_EQ(2u, made.size());
    for (ai::Obj* obj : made) {
        auto* splinter = dynamic_cast<Splinter*>(obj);
        ASSERT_NE(nullptr, splinter);
        EXPECT_EQ("plank.gam", splinter->model);
        // The life timers are the life time 6, the collision time 1.5 and 0. The fade then starts
        // at 6 - 2 = 4 and lasts 2, so it ends with the life.
        EXPECT_EQ((std::vector<std::vector<float>>{{6.0f, 1.5f, 0.0f}, {4.0f, 2.0f}}), splinter->timers);
        EXPECT_FLOAT_EQ(0.3f, splinter->scale) << "the default size keys";
        EXPECT_FLOAT_EQ(0.3f, splinter->mass);
    }
}

TEST_F(ParticleSplinterHostTest, AnObjectWithoutTheSplinterInterfaceIsLeftAsMade)
{
    Spawn("Thing");
    // The failed cast must neither remove the objects nor drop their particles, so both counts
    // stay at 2.
    EXPECT_EQ(2u, Made().size());
    EXPECT_EQ(2u, instance.count);
}

}  // namespace particlesplinterhosttest
