/*
 * Sets up enough of the game logic to place objects in worldview's level and to send vehicles to a
 * point. The constructor fills global state in a fixed order: classes and properties, global
 * properties, resource types, the current container and prototype manager, and last the
 * prototypes. The prototype manager calls on CreateRecord, which adds worldview's own two record
 * kinds to the game's; their CreateObject makes the demo objects that Spawn places. The destructor
 * removes the objects first and then takes back the prototype manager and the resource types.
 */
#include "tools/worldview/LiveObjects.h"

#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/GameLogicFiles.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/GunResourceIds.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Barricade.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/SgNodeObj.h"

namespace worldview {
namespace {

constexpr const char* kTestBodies = R"(data\gamedata\objects\TestBodies.xml)";

class DemoBody final : public ai::SimplePhysicObj {
public:
    using SimplePhysicObj::SimplePhysicObj;

    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
// The name is the one CreateRecord compares with a prototype's class name, and the last field
// links to the base class, which kind tests like those in Spawn build on.
tkx::Class DemoBody::s_class = {"DemoBody", sizeof(DemoBody), nullptr, &ai::SimplePhysicObj::StaticClass};

class DemoBodyPrototypeInfo final : public ai::SimplePhysicObjPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override
    {
        // The base reads the common attributes first; when it fails, the body type is left unset
        // and the failure is passed on.
        if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
            return false;
        int type = ai::BODY_NONE;
        ai::ReadIntAttribute(type, node, "BodyType");
        SetBodyType(type);
        return true;
    }
    ai::Obj* CreateObject() const override { return new DemoBody(this); }
};

// A gun that worldview shows on a vehicle and never fires: it launches nothing.
class DemoGun final : public ai::Gun {
public:
    using Gun::Gun;
    void Fire() override {}

    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
tkx::Class DemoGun::s_class = {"DemoGun", sizeof(DemoGun), nullptr, &ai::Gun::StaticClass};

class DemoGunPrototypeInfo final : public ai::GunPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new DemoGun(this); }
};

// The game's record kinds and worldview's.
ai::PrototypeInfo* CreateRecord(const CStr& className)
{
    // Worldview's own names are tested first, and any other name goes to the game's factory.
    // DemoBody and DemoGun are known through this function, not through RegisterGameClasses.
    if (className == DemoBody::s_class.m_name)
        return new DemoBodyPrototypeInfo;
    if (className == DemoGun::s_class.m_name)
        return new DemoGunPrototypeInfo;
    return ai::CreatePrototypeInfo(className);
}

void RegisterGameClasses()
{
    // The kernel outlives a LiveObjects, so a second one finds the base class there and must not
    // register everything again.
    if (tkx::g_Kernel->FindClass(ai::Obj::StaticClass()->m_name))
        return;
    ai::RegisterClasses();
    ai::PhysicObj::RegisterProperties(nullptr);
    ai::SimplePhysicObj::RegisterProperties(nullptr);
    ai::DummyObject::RegisterProperties();
    ai::PhysicBody::RegisterProperties();
    ai::Location::RegisterProperties(nullptr);
    ai::SgNodeObj::RegisterProperties();
    ai::Barricade::RegisterProperties();
}

}  // namespace

LiveObjects::LiveObjects() : m_prototypes(&CreateRecord), m_objects(std::make_unique<ai::ObjContainer>())
{
    RegisterGameClasses();
    // Must come before the lines below, which take the paths of the resource types, vehicle parts
    // and game objects from g_GlobalProperties.
    ai::LoadProperties(CVAR(pathToGlobProps).GetS());
    m_resources.Load(ai::g_GlobalProperties.m_resourceTypesPath, ai::g_GlobalProperties.m_vehiclePartTypesPath);
    // The services hold a plain pointer to the member, which the destructor has to clear. Here and
    // there InitGunResourceIds follows the change of the pointer; keep the two together.
    ai::GetObjServices().resourceTypes = &m_resources;
    ai::InitGunResourceIds();
    m_objects->SetGlobal();
    ai::SetPrototypeManager(&m_prototypes);
    const CStr& gameObjects = ai::g_GlobalProperties.m_gameObjectsPath;
    m_prototypes.LoadFromFile(gameObjects.c_str());
    m_prototypes.AddFromFile(kTestBodies);
    // Both files are loaded before either is refreshed, so the refresh runs with the game's and
    // the test prototypes all present.
    m_prototypes.Refresh(gameObjects.c_str());
    m_prototypes.Refresh(kTestBodies);
}

LiveObjects::~LiveObjects()
{
    // The objects were made by prototype records that pass themselves on as "this", so they go
    // while the manager and the resource types are still in place. Leaving this to the member
    // destructors would run it after the globals below are cleared.
    m_objects.reset();
    ai::SetPrototypeManager(nullptr);
    ai::GetObjServices().resourceTypes = nullptr;
    ai::InitGunResourceIds();
}

bool LiveObjects::Spawn(const std::string& prototype, float x, float z, const Landscape& landscape, CVector& placed,
                        std::string& error)
{
    const int id = m_prototypes.FindPrototypeId(CStr(prototype.c_str()));
    ai::Obj* obj = m_objects->GetEntityByObjId(m_objects->CreateNewObject(id, prototype.c_str(), ai::INVALID_ID, 1));
    // Scene-node objects are placed by their origin, without a lift, and return before the test
    // for physical objects.
    if (obj && obj->IsKindOf(ai::SgNodeObj::StaticClass())) {
        placed = CVector(x, landscape.GetHeight(x, z), z);
        static_cast<ai::SgNodeObj*>(obj)->SetPosition(placed);
        return true;
    }
    if (!obj || !obj->IsKindOf(ai::PhysicObj::StaticClass())) {
        error = "no object of the prototype " + prototype + " can be made";
        // An object of the wrong kind has already been made in the container, so it is removed
        // again before the failure is reported.
        if (obj)
            obj->Remove();
        return false;
    }
    auto* physical = static_cast<ai::PhysicObj*>(obj);
    // Raises the origin so that the model's lowest point touches the ground: with a lowest y of
    // -0.5 and a scale of 2 the lift is 1, so on terrain at height 10 the origin goes to 11.
    // Without model data, or for other physical objects, the lift stays 0.
    float lift = 0.0f;
    if (obj->IsKindOf(ai::SimplePhysicObj::StaticClass()))
        if (const tkx::AnimatedModel* model = static_cast<ai::SimplePhysicObj*>(obj)->GetPhysicBody()->GetModelData())
            lift = -model->m_BoundsMin.y * static_cast<ai::SimplePhysicObj*>(obj)->GetNodeScale();
    placed = CVector(x, landscape.GetHeight(x, z) + lift, z);
    // The ground snapping of locations reads the game logic's level, which worldview has none of:
    // a location keeps the point on the terrain. Objects without the property ignore it.
    obj->SetProperty("SittingOnGround", tkx::AIParam(0));
    physical->SetPosition(placed);
    return true;
}

void LiveObjects::SendVehiclesTo(const CVector& point)
{
    // All vehicles get the same point, and its height is passed on as given. Other objects in the
    // container are left alone.
    for (ai::Vehicle* vehicle : ai::ObjectsOf<ai::Vehicle>(m_objects->GetAllObjects()))
        vehicle->SetDestination(point);
}

}  // namespace worldview
