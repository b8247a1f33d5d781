// tornado_ring: the demo tornado "testTornado" bound to a location "tornadoEye" of the prototype
// "location" in the middle of the flat test level, with a ring of six demo vehicles
// ("dustHauler") standing on the ground 20 m around it, inside its attack distance of 40 m, and a
// loose crate ("looseCrate") among them. A location reports vehicles only, so the tornado catches
// the haulers and leaves the crate alone. The game folder's level and prototypes come up as in
// vehicle_settle (support/demos/HeadlessLevel.h); the tornado is loaded as a level's object is
// and stands a few frames before the ring comes, so its location reports the ring entering. It
// runs 10 s of frames of 0.04 s and prints every catch, spin and throw with the vehicle's
// distance from the eye, its height and speed, then the count of throws. It fails unless the
// tornado catches every hauler, throws at least one of them out and upwards, and never the crate.
//   tornado_ring [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/world/World.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/Tornado.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Wheel.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessLevel.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.04f;
constexpr int kFrames = 250;
constexpr int kSettleFrames = 5;
constexpr float kGround = 0.0f;
constexpr int kHaulers = 6;
constexpr float kRingRadius = 20.0f;
const CVector kEye(512.0f, 0.0f, 512.0f);
const char* const kLocationName = "tornadoEye";

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                          "hauler_shock_absorber", "demo_crate"};

ai::Obj* NewObject(const char* prototype, const std::string& name)
{
    const int id = ai::GetPrototypeManager()->FindPrototypeId(CStr(prototype));
    return ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, name.c_str(), ai::INVALID_ID, -1));
}

ai::Location* NewEye()
{
    auto* eye = dynamic_cast<ai::Location*>(NewObject("location", kLocationName));
    if (eye)
        eye->SetPosition(kEye);
    return eye;
}

// The tornado as a level's element names it: its prototype and its location.
ai::Tornado* LoadTornado()
{
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(document.get(), "Object");
    element->SetAttribute("Prototype", "testTornado");
    element->SetAttribute("Name", "Tornado");
    element->SetAttribute("Location", kLocationName);
    auto* tornado = dynamic_cast<ai::Tornado*>(
        ai::theObjects->GetEntityByObjId(ai::gDynamicScene->LoadObject(document.get(), element.get())));
    if (!tornado)
        return nullptr;
    tornado->BuildIfNeeded();
    tornado->PostBuildIfNeeded();
    return tornado;
}

// A point of the ring on the ground.
CVector OnRing(float angle, float lift)
{
    return kEye + CVector(kRingRadius * std::cos(angle), kGround + lift, kRingRadius * std::sin(angle));
}

// The haulers of the ring, their wheels' lowest points on the ground.
std::vector<ai::PhysicObj*> NewRing()
{
    std::vector<ai::PhysicObj*> haulers;
    for (int i = 0; i < kHaulers; ++i) {
        auto* vehicle = dynamic_cast<ai::Vehicle*>(NewObject("dustHauler", "Hauler" + std::to_string(i)));
        if (!vehicle || !vehicle->GetWheel(0))
            return {};
        const float lowest = vehicle->GetWheel(0)->GetRestOffset().y - vehicle->GetWheel(0)->GetRadius();
        vehicle->SetPosition(OnRing(6.2831853f * float(i) / float(kHaulers), -lowest));
        haulers.push_back(vehicle);
    }
    return haulers;
}

// The crate between the first two haulers, its lowest point on the ground.
ai::DummyObject* NewCrate()
{
    auto* crate = dynamic_cast<ai::DummyObject*>(NewObject("looseCrate", "Crate"));
    if (!crate)
        return nullptr;
    const tkx::AnimatedModel* model = crate->GetPhysicBody()->GetModelData();
    crate->SetPosition(OnRing(3.1415927f / float(kHaulers), model ? -model->m_BoundsMin.y : 0.0f));
    return crate;
}

int PhaseOf(const ai::Tornado& tornado, const ai::Obj& obj)
{
    const auto entry = tornado.GetCaught().find(obj.GetId());
    return entry == tornado.GetCaught().end() ? -1 : entry->second.phase;
}

const char* PhaseName(int phase)
{
    switch (phase) {
    case ai::Tornado::CATCHING:
        return "caught";
    case ai::Tornado::SPINNING:
        return "spinning";
    case ai::Tornado::THROWING:
        return "thrown";
    case ai::Tornado::THROWN:
        return "flying, ignored";
    default:
        return "free";
    }
}

struct Record {
    std::set<size_t> caught;
    int throws = 0;
    int upwards = 0;
    bool crateCaught = false;
};

// Every change of an object's phase printed; a throw counted when the object leaves the spin.
Record Run(ai::GameLogic& logic, testsupport::HeadlessLevel& level, const ai::Tornado& tornado,
           const std::vector<ai::PhysicObj*>& haulers, const ai::DummyObject& crate)
{
    Record record;
    std::vector<int> phases(haulers.size(), -1);
    for (int frame = 0; frame < kFrames; ++frame) {
        level.Step(kFrame);
        const float time = float(frame + 1) * kFrame;
        for (size_t i = 0; i < haulers.size(); ++i) {
            const int phase = PhaseOf(tornado, *haulers[i]);
            if (phase == phases[i])
                continue;
            const CVector position = haulers[i]->GetPosition();
            const CVector velocity = haulers[i]->GetLinearVelocity();
            const CVector offset = position - tornado.GetCurrentPosition();
            std::printf("%5.2f s  %s %s: %.1f m from the eye, %.1f m up, %.1f m/s (%.1f up)\n", double(time),
                        haulers[i]->GetName().c_str(), PhaseName(phase),
                        double(std::sqrt(offset.x * offset.x + offset.z * offset.z)), double(position.y - kGround),
                        double(velocity.Length()), double(velocity.y));
            if (phase == ai::Tornado::CATCHING)
                record.caught.insert(i);
            if (phases[i] == ai::Tornado::SPINNING && phase >= ai::Tornado::THROWING) {
                ++record.throws;
                if (velocity.y > 0.0f)
                    ++record.upwards;
            }
            phases[i] = phase;
        }
        record.crateCaught = record.crateCaught || PhaseOf(tornado, crate) != -1;
    }
    std::printf("%zu of %d haulers caught, %d throws, %d of them upwards; the crate %s\n", record.caught.size(),
                kHaulers, record.throws, record.upwards, record.crateCaught ? "caught" : "left alone");
    return record;
}

bool Check(const Record& record)
{
    bool ok = true;
    const auto expect = [&ok](bool holds, const char* text) {
        if (!holds)
            std::printf("FAIL: %s\n", text);
        ok = ok && holds;
    };
    expect(record.caught.size() == size_t(kHaulers), "every hauler of the ring caught");
    expect(record.throws > 0, "a hauler thrown");
    expect(record.upwards == record.throws, "every throw upwards");
    expect(!record.crateCaught, "the crate left alone");
    return ok;
}

bool RunTornado(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("flat_test", "tornado_ring"))
        return false;
    level.Start(kGround);
    ai::Location* eye = NewEye();
    ai::Tornado* tornado = eye ? LoadTornado() : nullptr;
    // The location reports only objects that enter it after the tornado's subscription has landed.
    for (int frame = 0; tornado && frame < kSettleFrames; ++frame)
        level.Step(kFrame);
    const std::vector<ai::PhysicObj*> haulers = tornado ? NewRing() : std::vector<ai::PhysicObj*>{};
    ai::DummyObject* crate = haulers.empty() ? nullptr : NewCrate();
    if (!crate) {
        std::printf("FAIL: no testTornado at %s with a ring of dustHauler and a looseCrate\n", kLocationName);
        return false;
    }
    std::printf("testTornado at %.0f %.0f, catching within %.0f m, %d haulers and a crate %.0f m out\n",
                double(kEye.x), double(kEye.z), double(eye->GetRadius()), kHaulers, double(kRingRadius));
    return Check(Run(logic, level, *tornado, haulers, *crate));
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessCheck(argc, argv, "tornado_ring", kModels, RunTornado, {"thrown", "not thrown"});
}
