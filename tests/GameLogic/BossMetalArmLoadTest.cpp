// The metal arm's loads: health by "hp" modifiers and the explosion it ends in, the contact answer
// of each collision mode with the sparkles of a solid load, and the saved state.
#include "VehicleWorldFixture.h"

#include "GameLogic/GameClasses.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <ode/ode.h>

#include <string>
#include <vector>

namespace bossmetalarmloadtest {
namespace {

using ai::BossMetalArmLoad;

// Makes the two classes that the vehicle fixture is not asked for, and hands every other name on
// to it.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "BlastWave" || className == "BossMetalArmLoad")
        return ai::CreatePrototypeInfo(className);
    return vehicleworld::MakeVehicleRecord(className);
}

// A base listed before the world, so the classes are registered before the world is built and stay
// so until it has been torn down.
struct LoadClasses {
    livetest::ScopedClass simple{ai::SimplePhysicObj::StaticClass()};
    livetest::ScopedClass dummy{ai::DummyObject::StaticClass()};
    livetest::ScopedClass load{BossMetalArmLoad::StaticClass()};
    livetest::ScopedClass wave{ai::BlastWave::StaticClass()};
};

std::vector<std::string>& Effects()
{
    // Static, because the effect hook captures nothing and needs a place it can reach. It outlives
    // a test, so the constructor empties it.
    static std::vector<std::string> effects;
    return effects;
}

class ArmLoads : protected LoadClasses, public vehicleworld::VehicleWorld {
protected:
    ArmLoads() : VehicleWorld(&MakeRecord)
    {
        // The old scene goes first; assigning the new one directly would have both alive for a
        // moment. The new one must then be made current before objects are created in it.
        scene.reset();
        scene = std::make_unique<ai::DynamicScene>();
        ai::DynamicScene::MakeCurrent(scene.get());
        LoadVehicles("<Item Class='BlastWave' Name='wave' Radius='4' WaveForceIntensity='1000' "
                     "WaveDamageIntensity='100'/>"
                     "<Item Class='BossMetalArmLoad' Name='crate' ModelFile='demo_bollard' Mass='10' MaxHealth='50' "
                     "ExplosionEffect='ET_LOAD_BOOM' BlastWavePrototype='wave'/>"
                     "<Item Class='BossMetalArmLoad' Name='bareCrate' ModelFile='demo_bollard' Mass='10'/>");
        // Copied before the hook is put in, so the destructor can put the former services back.
        saved = ai::GetLiveWorldServices();
        ai::GetLiveWorldServices().createOrientedEffect = [](const CStr& name, const CVector&) {
            Effects().push_back(name.c_str());
        };
        Effects().clear();
    }
    ~ArmLoads() override
    {
        // The objects go while the recording hook is still in place; the services are restored
        // after that.
        container->Clear(true);
        ai::GetLiveWorldServices() = saved;
    }
    BossMetalArmLoad* NewLoad(const char* prototype = "crate", const CVector& at = CVector(64.0f, 5.0f, 64.0f))
    {
        auto* load = New<BossMetalArmLoad>(prototype);
        load->SetPosition(at);
        return load;
    }
    // The blast waves made after the id.
    std::vector<ai::BlastWave*> WavesAfter(ai::ObjId first) const
    {
        std::vector<ai::BlastWave*> waves;
        // Relies on ids that rise with each new object: what an explosion makes gets an id just
        // after the mark. Sixteen ids are looked through and all waves among them collected.
        for (ai::ObjId id = first + 1; id <= first + 16; ++id)
            if (ai::Obj* obj = container->GetEntityByObjId(id); obj && obj->IsKindOf(ai::BlastWave::StaticClass()))
                waves.push_back(static_cast<ai::BlastWave*>(obj));
        return waves;
    }
    // Gives the load a velocity and one contact at its own position, then returns the answer of
    // the contact function: 0 drops the contact, 1 keeps it. The normal points up, so a downward
    // velocity meets the surface head on with its full speed.
    static int Touch(BossMetalArmLoad* load, const CVector& velocity)
    {
        load->SetLinearVelocity(velocity);
        dContact contact = vehicleworld::ContactAt(load->GetPosition(), CVector(0.0f, 1.0f, 0.0f),
                                                   dBodyGetFirstGeom(load->GetBody()), nullptr);
        int count = 1;
        return ai::BossMetalArmLoadContact(load, nullptr, &contact, &count, false);
    }

    ai::LiveWorldServices saved;
};

TEST_F(ArmLoads, HpModifiersWearTheHealthDownAndZeroExplodesIntoTheWave)
{
    BossMetalArmLoad* load = NewLoad();
    EXPECT_FLOAT_EQ(load->GetHealth(), 50.0f);
    // "h" is not "hp": it must leave the health alone, even with a value that would otherwise kill
    // the load.
    load->AddModifier("h", "= 0");
    load->ApplyQueuedModifiers();
    EXPECT_FLOAT_EQ(load->GetHealth(), 50.0f);
    // Modifiers wait in a queue until they are applied. "+ -20" adds a negative number: 50 becomes
    // 30.
    load->AddModifier("hp", "+ -20");
    load->ApplyQueuedModifiers();
    EXPECT_FLOAT_EQ(load->GetHealth(), 30.0f);
    EXPECT_TRUE(load->IsAlive());

    // The id and the place are taken before the explosion, the id as the mark after which the wave
    // must appear.
    const ai::ObjId mark = load->GetId();
    const CVector at = load->GetPosition();
    // 30 less 100 is below zero, so the health need not hit zero exactly to set off the explosion.
    load->AddModifier("hp", "+ -100");
    load->ApplyQueuedModifiers();
    EXPECT_FALSE(load->IsAlive());
    EXPECT_EQ(Effects(), std::vector<std::string>{"ET_LOAD_BOOM"});
    const auto waves = WavesAfter(mark);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_LT((waves[0]->GetPosition() - at).Length(), 0.01f);
    // A second explosion of a removed load does nothing.
    load->Explode();
    EXPECT_EQ(Effects().size(), 1u);
    EXPECT_EQ(WavesAfter(mark).size(), 1u);
}

TEST_F(ArmLoads, AWavelessLoadExplodesAlone)
{
    BossMetalArmLoad* load = NewLoad("bareCrate");
    // This prototype names neither an effect nor a wave, so all that is left of the explosion is
    // the removal.
    const ai::ObjId mark = load->GetId();
    load->Explode();
    EXPECT_FALSE(load->IsAlive());
    EXPECT_TRUE(Effects().empty());
    EXPECT_TRUE(WavesAfter(mark).empty());
}

TEST_F(ArmLoads, ContactsPassStayOrExplodeByTheMode)
{
    BossMetalArmLoad* carried = NewLoad();
    // A new load starts in the passing mode: even at speed 20 the contact is dropped and nothing
    // happens to the load.
    EXPECT_EQ(Touch(carried, CVector(0.0f, -20.0f, 0.0f)), 0);
    EXPECT_TRUE(carried->IsAlive());

    struct Case {
        float speed;
        std::vector<std::string> effects;
    };
    // The three speeds fall on the three sides of the two limits: too slow for sparkles, slow
    // sparkles, full sparkles. The contact is kept and the load stays whole in each case.
    for (const Case& c : {Case{0.5f, {}}, Case{5.0f, {"ET_PS_STATICSSPARKLE_SLOW"}},
                          Case{20.0f, {"ET_PS_STATICSSPARKLE"}}}) {
        SCOPED_TRACE(c.speed);
        Effects().clear();
        BossMetalArmLoad* solid = NewLoad();
        solid->SetCollisionMode(ai::LCM_SOLID);
        solid->Update(0.5f, 0);
        EXPECT_EQ(Touch(solid, CVector(0.0f, -c.speed, 0.0f)), 1);
        EXPECT_EQ(Effects(), c.effects);
        EXPECT_TRUE(solid->IsAlive());
    }

    BossMetalArmLoad* thrown = NewLoad();
    thrown->SetCollisionMode(ai::LCM_EXPLODE);
    // The exploding mode answers 0 like the passing mode, so the death and the one wave after this
    // mark are what tell them apart.
    const ai::ObjId mark = thrown->GetId();
    EXPECT_EQ(Touch(thrown, CVector(0.0f, -20.0f, 0.0f)), 0);
    EXPECT_FALSE(thrown->IsAlive());
    EXPECT_EQ(WavesAfter(mark).size(), 1u);
}

TEST_F(ArmLoads, SavedStateKeepsModeAndHealthAndAZeroHealthExplodesOnReading)
{
    BossMetalArmLoad* load = NewLoad();
    load->SetCollisionMode(ai::LCM_EXPLODE);
    // 50 less 12.5 is 37.5, written to the save with three decimals and read back without loss.
    load->AddModifier("hp", "+ -12.5");
    load->ApplyQueuedModifiers();
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    load->SaveRuntimeToXml(document.get(), runtime.get());
    const auto attributes = test::AttributesOf(runtime.get());
    EXPECT_EQ(attributes.at("CollisionMode"), "2");
    EXPECT_EQ(attributes.at("Health"), "37.500");

    BossMetalArmLoad* again = NewLoad();
    again->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(again->GetCollisionMode(), ai::LCM_EXPLODE);
    EXPECT_FLOAT_EQ(again->GetHealth(), 37.5f);

    // Starts after the good save was read, so it holds just the complaint about the bad one.
    test::LogCapture log;
    // Two faults in one save: mode 7 is reported and replaced by the passing mode, and health 0
    // makes the load explode while it is being read.
    runtime->SetAttribute("CollisionMode", "7");
    runtime->SetAttribute("Health", "0");
    BossMetalArmLoad* dead = NewLoad();
    dead->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(dead->GetCollisionMode(), ai::LCM_PASS);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Error: BossMetalArmLoad collision mode 7 out of range"});
    EXPECT_FALSE(dead->IsAlive());
}

}  // namespace
}  // namespace bossmetalarmloadtest
