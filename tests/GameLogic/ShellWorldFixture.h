// A live world with stand-ins of the weapon, vehicle and town classes under the names the ray
// queries and the shell handler look for. The stand-ins take the place of any class of the same
// name while a test runs (with its class id), and the live world is made after them so that its
// contact table knows them.
#pragma once
#include "Engine/landscape/GeomObject.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "LiveWorldFixture.h"

#include <string>
#include <vector>

namespace shellworld {

using livetest::Crate;

// Puts a class in place of the registered class of its name (or registers it) and back.
class ClassSwap {
public:
    // The lookup runs before anything is registered, so it finds the class that held the name
    // until now, or null. If that is the very same class object, it is simply registered again
    // under its old id.
    explicit ClassSwap(tkx::Class* mine) : m_mine(mine), m_old(tkx::g_Kernel->FindClass(mine->m_name))
    {
        if (m_old) {
            m_oldId = m_old->m_classId;
            // The old class leaves first, so that two classes are not registered under one name.
            tkx::g_Kernel->UnregisterClass(m_old);
        }
        tkx::g_Kernel->RegisterClass(m_mine);
        if (m_old)
            m_mine->m_classId = m_oldId;
    }
    ~ClassSwap()
    {
        tkx::g_Kernel->UnregisterClass(m_mine);
        if (m_old) {
            tkx::g_Kernel->RegisterClass(m_old);
            m_old->m_classId = m_oldId;
        }
    }
    // A copy would run the destructor's restoring steps a second time.
    ClassSwap(const ClassSwap&) = delete;
    ClassSwap& operator=(const ClassSwap&) = delete;

private:
    tkx::Class* m_mine;
    tkx::Class* m_old;
    // Stays -1 when no class was displaced, and is read only when m_old is set.
    int m_oldId = -1;
};

#define SHELLWORLD_CLASS()                                                                         \
    static tkx::Class s_class;                                                                     \
    static tkx::Class* StaticClass() { return &s_class; }                                          \
    tkx::Class* GetClass() const override { return &s_class; }

class GunPrototype : public ai::IGunPrototype {
public:
    uint16_t GetExplosionKind() const override { return kind; }
    // Only records the call, so a test can count the waves and see which gun id was passed.
    void CreateBlastWave(const CVector& position, ai::ObjId gunId) const override
    {
        blastWaves.push_back({position, gunId});
    }
    uint16_t kind = 0;
    struct BlastWave {
        CVector position;
        ai::ObjId gun;
    };
    // Mutable because the interface declares CreateBlastWave const, yet the call has to be
    // recorded.
    mutable std::vector<BlastWave> blastWaves;
};

// Callbacks on this shell record and do nothing else. ExplodeAt merely counts, so a shell that is
// dead after a contact was ended by the handler and not by its explosion.
class Shell : public Crate, public ai::IShell {
public:
    using Crate::Crate;
    ai::ObjId GetGunId() const override { return gunId; }
    ai::ObjId GetShooterId() const override { return shooterId; }
    const ai::IGunPrototype* GetGunPrototype() const override { return gun; }
    int GetArmed() const override { return armed; }
    float GetPushCoefficient() const override { return push; }
    void ExplodeAt(const CVector&) override { ++explosions; }
    void OnHit(ai::Obj* target, ai::Obj* part, dContact*) override { hits.push_back({target, part}); }
    // Fills three fields and leaves the rest of the damage as the caller set it; the shell itself
    // goes in as the second id.
    void FillDamage(ai::DamageInfo& damage) const override
    {
        damage.source = shooterId;
        damage.second = GetId();
        damage.damage = gunDamage;
    }
    const ai::RayGeom* GetRayGeom() const override { return ray; }
    SHELLWORLD_CLASS()

    ai::ObjId gunId = 77;
    float gunDamage = 0.0f;
    ai::ObjId shooterId = ai::INVALID_ID;
    // Not owned, and null until a test sets it; a shell without a gun is itself a test case.
    const ai::IGunPrototype* gun = nullptr;
    int armed = 1;
    float push = 0.0f;
    int explosions = 0;
    std::vector<std::pair<ai::Obj*, ai::Obj*>> hits;
    const ai::RayGeom* ray = nullptr;
};
class Rocket : public Shell {
public:
    using Shell::Shell;
    SHELLWORLD_CLASS()
};
// Derived from Rocket in C++ and in the class record alike, so rules for rockets can reach mines
// but not bullets.
class Mine : public Rocket {
public:
    using Rocket::Rocket;
    SHELLWORLD_CLASS()
};
class Bullet : public Shell {
public:
    using Shell::Shell;
    SHELLWORLD_CLASS()
};
// A body part of a compound object; its owner is kept by the part.
class PhysicBody : public Crate {
public:
    using Crate::Crate;
    SHELLWORLD_CLASS()
    ai::Obj* owner = nullptr;
};
class VehiclePart : public PhysicBody, public ai::IVehiclePart {
public:
    using PhysicBody::PhysicBody;
    bool HasEffectNode() const override { return hasNode; }
    // Kept on the part, apart from Services::effects, so a test can tell an effect on the part
    // from one placed in the world.
    void StartEffectAtLastHit(const CStr& name) override { effects.push_back(name.c_str()); }
    SHELLWORLD_CLASS()
    bool hasNode = true;
    std::vector<std::string> effects;
};
// A plain crate without an owner field; a test links it to its vehicle with SetParent.
class Wheel : public Crate, public ai::IWheel {
public:
    using Crate::Crate;
    void Break() override { broken = true; }
    SHELLWORLD_CLASS()
    bool broken = false;
};
class Vehicle : public Crate, public ai::IVehicle {
public:
    using Crate::Crate;
    ai::Obj* GetChassis() const override { return chassis; }
    bool IsInGodMode() const override { return false; }
    bool IsPlayerVehicle() const override { return playerVehicle; }
    SHELLWORLD_CLASS()
    ai::Obj* chassis = nullptr;
    // Independent of Services::player: setting one does not change the other.
    bool playerVehicle = false;
};
class Boss05 : public Vehicle {
public:
    using Vehicle::Vehicle;
    SHELLWORLD_CLASS()
};
class SimplePhysicObj : public Crate {
public:
    using Crate::Crate;
    SHELLWORLD_CLASS()
};
class Town : public Crate {
public:
    using Crate::Crate;
    SHELLWORLD_CLASS()
};
#undef SHELLWORLD_CLASS

// The records come after the classes because sizeof needs complete types, and are inline so that
// several test files can include this header. The base is given as a function address, so no
// record depends on another being initialised first.
inline tkx::Class Shell::s_class = {"Shell", sizeof(Shell), nullptr, &Crate::StaticClass};
inline tkx::Class Rocket::s_class = {"Rocket", sizeof(Rocket), nullptr, &Shell::StaticClass};
inline tkx::Class Mine::s_class = {"Mine", sizeof(Mine), nullptr, &Rocket::StaticClass};
inline tkx::Class Bullet::s_class = {"Bullet", sizeof(Bullet), nullptr, &Shell::StaticClass};
inline tkx::Class PhysicBody::s_class = {"PhysicBody", sizeof(PhysicBody), nullptr, &Crate::StaticClass};
inline tkx::Class VehiclePart::s_class = {"VehiclePart", sizeof(VehiclePart), nullptr, &PhysicBody::StaticClass};
inline tkx::Class Wheel::s_class = {"Wheel", sizeof(Wheel), nullptr, &Crate::StaticClass};
inline tkx::Class Vehicle::s_class = {"Vehicle", sizeof(Vehicle), nullptr, &Crate::StaticClass};
inline tkx::Class Boss05::s_class = {"Boss05", sizeof(Boss05), nullptr, &Vehicle::StaticClass};
inline tkx::Class SimplePhysicObj::s_class = {"SimplePhysicObj", sizeof(SimplePhysicObj), nullptr,
                                              &Crate::StaticClass};
inline tkx::Class Town::s_class = {"Town", sizeof(Town), nullptr, &Crate::StaticClass};

// The services the tests install, reset for every test.
struct Services {
    // One object for the whole run: the installed functions capture nothing and reach their state
    // through here.
    static Services& Get()
    {
        static Services services;
        return services;
    }
    dGeomID terrain = nullptr;
    ai::Obj* player = nullptr;
    bool network = false;
    bool server = false;
    int townLayers = 0;
    std::vector<std::pair<std::string, CVector>> effects;
};

class ShellWorld : public livetest::LiveWorld {
protected:
    ShellWorld()
    {
        RegisterLandscapeClasses();
        // The base's scene goes before any class is swapped.
        scene.reset();
        for (tkx::Class* cl : {&ai::Obj::s_class, &ai::PhysicObj::s_class, &Shell::s_class, &Rocket::s_class,
                               &Mine::s_class, &Bullet::s_class, &PhysicBody::s_class, &VehiclePart::s_class,
                               &Wheel::s_class, &Vehicle::s_class, &Boss05::s_class, &SimplePhysicObj::s_class,
                               &Town::s_class})
            swaps.push_back(std::make_unique<ClassSwap>(cl));
        scene = std::make_unique<ai::DynamicScene>();
        ai::DynamicScene::MakeCurrent(scene.get());
        // The cast is unchecked, so the getter may be called only for PhysicBody and classes
        // derived from it; a Wheel would not do.
        ai::SetPartOwnerGetter([](ai::Obj* part) { return static_cast<PhysicBody*>(part)->owner; });
        // Assigns into the same object, so the services reference held by the fixture stays valid.
        Services::Get() = Services();
        // This local hides the member of the same name: it is the engine's table of functions, not
        // the test state.
        ai::LiveWorldServices& services = ai::GetLiveWorldServices();
        services.terrainGeom = [] { return Services::Get().terrain; };
        services.playerVehicle = [] { return Services::Get().player; };
        services.isNetworkGame = [] { return Services::Get().network; };
        services.isNetworkServer = [] { return Services::Get().server; };
        services.townCollisionLayers = [](const ai::Obj*) { return Services::Get().townLayers; };
        services.createOrientedEffect = [](const CStr& name, const CVector& position) {
            Services::Get().effects.emplace_back(name.c_str(), position);
        };
    }
    ~ShellWorld() override
    {
        ai::GetLiveWorldServices() = ai::LiveWorldServices();
        ai::SetPartOwnerGetter(nullptr);
        // Container and scene are inherited and would outlive the swaps if left to the base. They
        // are released here by hand, objects first, then the scene, and the real classes return
        // last.
        container.reset();
        ai::DynamicScene::MakeCurrent(nullptr);
        scene.reset();
        swaps.clear();
    }

    // A built object of the stand-in class at the position, in the container.
    template <class T> T* Add(const CVector& position)
    {
        // The object is handed to the container and is not deleted here. The position is set
        // before the build calls, so the object is built where it will stand.
        T* object = new T(crate);
        container->AddObject(object);
        object->SetPosition(position);
        object->BuildIfNeeded();
        object->PostBuildIfNeeded();
        return object;
    }
    // The names of the effects played so far.
    std::vector<std::string> EffectNames() const
    {
        std::vector<std::string> names;
        for (const auto& effect : services.effects)
            names.push_back(effect.first);
        return names;
    }
    Services& services = Services::Get();
    std::vector<std::unique_ptr<ClassSwap>> swaps;
};

}  // namespace shellworld
