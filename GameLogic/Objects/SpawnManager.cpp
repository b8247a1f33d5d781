// SpawnManager: the pick-up points, their timers and dummies.
#include "GameLogic/Objects/SpawnManager.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/NumberText.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Bonus.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/Gadget.h"
#include "GameLogic/Objects/Guns/Appendix.h"
#include "GameLogic/Objects/Guns/AppendixPrototypeInfo.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Placement.h"

#include <algorithm>
#include <cmath>

namespace ai {

tkx::Class SpawnManager::s_class = {"SpawnManager", sizeof(SpawnManager), &CannotCreateDirectly, &Obj::StaticClass};

namespace {

// The location's spawn properties.
constexpr int kSpawnPrototypes = 62;
constexpr int kSpawnTimeouts = 63;
constexpr int kSpawnEffectStatic = 65;
constexpr int kSpawneeLifeTime = 66;
constexpr int kSpawneeHover = 67;
// Frames shorter than this leave the timers as they are.
constexpr float kLeastFrameTime = 0.0001f;
constexpr float kDummyMass = 100.0f;

// Gives -1 without a prototype manager, so callers test the id before creating an object from it.
int PrototypeIdOf(const char* name)
{
    PrototypeManager* prototypes = GetPrototypeManager();
    return prototypes ? prototypes->GetPrototypeId(CStr(name)) : -1;
}

// The model the dummy shows for the prototype; a bonus only where the dummies are not sent.
CStr PickupModel(int prototypeId, bool onServer)
{
    PrototypeManager* prototypes = GetPrototypeManager();
    const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(prototypeId) : nullptr;
    if (!prototype)
        return CStr();
    // IsKindOf is asked about the class of the object the prototype makes, not of the prototype
    // record; each cast below relies on that object class having that record type.
    if (prototype->IsKindOf(Gadget::StaticClass()))
        return static_cast<const GadgetPrototypeInfo*>(prototype)->GetModelFile();
    // On the server a bonus is passed over here. When the name comes back empty, PutOut leaves the
    // dummy with the model it was created with.
    if (!onServer && prototype->IsKindOf(Bonus::StaticClass()))
        return static_cast<const SimplePhysicObjPrototypeInfo*>(prototype)->GetModelFile();
    if (prototype->IsKindOf(Appendix::StaticClass()))
        return static_cast<const AppendixPrototypeInfo*>(prototype)->GetModelFile();
    if (prototype->IsKindOf(Gun::StaticClass()))
        return static_cast<const GunPrototypeInfo*>(prototype)->GetBarrelModelName();
    return CStr();
}

// The larger horizontal extent of the dummy's model, 0 without one.
float HorizontalExtent(const DummyObject& dummy)
{
    SimplePhysicBody* body = dummy.GetPhysicBody();
    SgAnimatedModelNode* node = body ? body->GetNode() : nullptr;
    if (!node)
        return 0.0f;
    CVector minimum(0.0f, 0.0f, 0.0f), maximum(0.0f, 0.0f, 0.0f);
    node->ComputeLocalBounds(minimum, maximum);
    // Height does not count: bounds of -1..1 in x and -0.5..2 in z give max(2, 2.5) = 2.5. An
    // extent that is not finite becomes 0, which PutOut takes as no size, leaving scale and radius
    // alone.
    const float extent = std::max(maximum.x - minimum.x, maximum.z - minimum.z);
    return std::isfinite(extent) ? extent : 0.0f;
}

// Null when there is no game, no network or a network of another class; the dynamic_cast covers
// the last two.
Network* ServerNetwork()
{
    return g_GameLogic ? dynamic_cast<Network*>(g_GameLogic->GetNetwork()) : nullptr;
}

}  // namespace

SgNode* CreateStaticSpawnEffect(const Location& location)
{
    const CStr name = location.GetPropertyById(kSpawnEffectStatic).AsString();
    if (name.IsEmpty())
        return nullptr;
    return CreateOrientedEffect(name, GetGroundPosition(location.GetPosition(), true, 0, false), Quaternion(), false,
                                1.0f);
}

// Takes the pointer by reference to clear it, so a second call for the same spawnee does nothing.
// This matters because both a pick-up and Remove come here.
void RemoveSpawnEffect(SgNode*& effect)
{
    if (!effect)
        return;
    if (SceneGraph* graph = GetSceneGraph()) {
        // The grid link goes first, while the pointer still names the node; RemoveNode is handed
        // the pointer's address.
        graph->UnlinkFromGrid(effect);
        graph->RemoveNode(&effect);
    }
    effect = nullptr;
}

Obj* SpawnManagerPrototypeInfo::CreateObject() const
{
    return new SpawnManager(this);
}

Spawnee::Spawnee() : timer(0.0f, 0.0f, 10.0f, -1.0f) {}

Spawnee::Spawnee(Location* loc) : timer(0.0f, 0.0f, 0.0f, 0.0f)
{
    tkx::Assert(loc->GetKind() == LK_MP_RESPAWN && loc->HasSpawnList(),
                "loc->GetLocationType() == Location::LOCATION_MULTIPLAYER_RESPAWN && !loc->IsForPlayerSpawn()");
    location = loc;
    locationId = loc->GetId();
    const CStr timeouts = loc->GetPropertyById(kSpawnTimeouts).AsString();
    float period = 0.0f;
    // Only the leading number counts: "30 45" gives a period of 30. Text without a readable
    // number, or with one of 0 or less, leaves the period at 0.
    if (!timeouts.IsEmpty() && tkx::ReadLeadingFloat(timeouts.c_str(), period) == tkx::NumberStatus::Read && period > 0.0f)
        timeOutForRespawn = period;
    spawneeProtoId = PrototypeIdOf(loc->GetPropertyById(kSpawnPrototypes).AsString().c_str());
    spawneeLifeTime = loc->GetPropertyById(kSpawneeLifeTime).AsFloat();
    // The value starts at the minimum, not at the period, so the first Step finds the timer run
    // out and puts the pick-up out at once. The rate of -1 makes it count down in seconds of dt.
    timer.Value().Set(0.0f);
    timer.Min().Set(0.0f);
    timer.Max().Set(timeOutForRespawn);
    timer.Rate().Set(-1.0f);
}

SpawnManager::SpawnManager(const SpawnManagerPrototypeInfo* prototype) : Obj(prototype) {}

SpawnManager::~SpawnManager() = default;

Object* SpawnManager::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

bool SpawnManager::ProcessEvent(const GameEvent& event)
{
    const bool handled = Obj::ProcessEvent(event);
    if (event.m_eventId != GE_OBJECT_ENTERS_LOCATION)
        return handled;
    // The event is reported as handled even when nothing is taken.
    OnObjectEntersLocation(event);
    return true;
}

void SpawnManager::AddSpawnee(Location* location)
{
    // The duplicate test keeps a location from getting two dummies and two subscriptions.
    if (!tkx::Assert(location != nullptr, "loc") || FindSpawneeByLocation(location))
        return;
    auto spawnee = std::make_unique<Spawnee>(location);
    // The subscription brings the location's entering events to ProcessEvent; the event's sender
    // id then leads back to this spawnee.
    QueueSubscription(GE_SUBSCRIBE, GetId(), location->GetId(), GE_OBJECT_ENTERS_LOCATION);
    spawnee->staticEffect = CreateStaticSpawnEffect(*location);
    m_spawnees.push_back(std::move(spawnee));
}

// Appends to the caller's vector without clearing it.
void SpawnManager::GetSpawneeIds(tkx::Vector<int>& ids) const
{
    for (const auto& spawnee : m_spawnees)
        if (spawnee->spawneeId != INVALID_ID)
            ids.push_back(spawnee->spawneeId);
}

// Compares addresses, so a loaded spawnee cannot be found until Build has set its location
// pointer.
Spawnee* SpawnManager::FindSpawneeByLocation(const Obj* location) const
{
    for (const auto& spawnee : m_spawnees)
        if (spawnee->location == location)
            return spawnee.get();
    return nullptr;
}

// Drops the records only. Dummies and effects in the world are untouched, so Remove takes them out
// before calling this.
void SpawnManager::ClearSpawnees()
{
    m_spawnees.clear();
}

void SpawnManager::Build()
{
    if (!theObjects)
        return;
    const bool noTriggers = theObjects->GetSaveMode() == SAVE_MODE_NO_TRIGGERS;
    // Spawnees present at this point mean a loaded manager: their location ids are turned into
    // pointers and the level is not searched for new ones.
    if (!m_spawnees.empty()) {
        for (const auto& spawnee : m_spawnees) {
            Obj* obj = spawnee->locationId == INVALID_ID ? nullptr : theObjects->GetEntityByObjId(spawnee->locationId);
            auto* location = dynamic_cast<Location*>(obj);
            if (!location)
                continue;
            spawnee->location = location;
            // The effect stands only while a pick-up is out, since an accepted entry removes it; a
            // spawnee waiting for its timer gets none.
            if (!noTriggers && spawnee->spawneeId != INVALID_ID)
                spawnee->staticEffect = CreateStaticSpawnEffect(*location);
        }
        return;
    }
    if (noTriggers)
        return;
    for (Location* location : ObjectsOf<Location>())
        if (location->HasSpawnList())
            AddSpawnee(location);
}

void SpawnManager::Remove()
{
    Obj::Remove();
    for (const auto& spawnee : m_spawnees) {
        // Dummies are looked up by id because one may already have left the container. They go
        // before the rotate manager, which has them as children.
        if (Obj* dummy = theObjects && spawnee->spawneeId != INVALID_ID ? theObjects->GetEntityByObjId(spawnee->spawneeId)
                                                                         : nullptr)
            dummy->Remove();
        RemoveSpawnEffect(spawnee->staticEffect);
    }
    if (Obj* rotator = theObjects && m_rotateManagerId != INVALID_ID ? theObjects->GetEntityByObjId(m_rotateManagerId)
                                                                      : nullptr)
        rotator->Remove();
    ClearSpawnees();
}

void SpawnManager::Update(float dt, int)
{
    // The server's pass steps a manager with a server id; stepping here too would count twice.
    if (dt < kLeastFrameTime || GetServerId() != INVALID_ID || !theObjects)
        return;
    // Made on the first update that needs it. The id is saved with the runtime, so a loaded
    // manager does not make a second one.
    if (m_rotateManagerId == INVALID_ID) {
        const int prototype = PrototypeIdOf("rotateManager");
        if (prototype >= 0)
            m_rotateManagerId = theObjects->CreateNewObject(prototype, "rotateManager", INVALID_ID, -1);
    }
    Step(dt, false);
}

void SpawnManager::UpdateOnServer(float dt)
{
    Step(dt, true);
}

void SpawnManager::Step(float dt, bool onServer)
{
    for (const auto& spawnee : m_spawnees) {
        spawnee->timer.Advance(dt);
        // The equality test relies on Advance stopping exactly at the minimum.
        if (spawnee->timer.GetValue() != spawnee->timer.GetMin())
            continue;
        // The timer restarts even while a pick-up is out, and the run then has no effect.
        // TakePickup sets it to the maximum again: with a period of 30 and 12 left at the taking,
        // the next one comes after 30, not 12. The restart precedes PutOut, so a failed attempt
        // waits a whole period too.
        spawnee->timer.Value().Set(spawnee->timer.GetMax());
        if (spawnee->spawneeId == INVALID_ID)
            PutOut(*spawnee, onServer);
    }
}

void SpawnManager::PutOut(Spawnee& spawnee, bool onServer)
{
    Network* network = onServer ? ServerNetwork() : nullptr;
    const int prototype = PrototypeIdOf("mpDummyObject");
    const ObjId id = theObjects && prototype >= 0 ? theObjects->CreateNewObject(prototype, "", INVALID_ID, -1)
                                                  : INVALID_ID;
    auto* dummy = dynamic_cast<DummyObject*>(id == INVALID_ID ? nullptr : theObjects->GetEntityByObjId(id));
    // spawneeId stays INVALID_ID here, so the next run-out of the timer tries again.
    if (!dummy)
        return;
    // On the server the dummies turn under the network game's rotate manager, otherwise under this
    // manager's own. Without either the dummy is still put out, just with no parent.
    const ObjId rotatorId = onServer ? (network ? network->GetRotateManagerId() : INVALID_ID) : m_rotateManagerId;
    if (Obj* rotator = rotatorId == INVALID_ID ? nullptr : theObjects->GetEntityByObjId(rotatorId))
        rotator->AddChild(dummy);
    const CStr model = PickupModel(spawnee.spawneeProtoId, onServer);
    if (!model.IsEmpty())
        dummy->ChangeModel(model);
    // Measured after the model change, as the extent must be that of the model shown.
    const float size = HorizontalExtent(*dummy);
    const float leastSize = g_GlobalProperties.m_spawneeModelsMinSize;
    // Small models are enlarged to the least size: an extent of 0.5 against a least size of 2
    // gives a scale of 4. The test for more than 0 also guards the division.
    if (size > 0.0f && leastSize > size)
        dummy->SetScale(leastSize / size, true);
    if (spawnee.location) {
        // The location only grows here: an extent of 6 at radius 2 exceeds 4, so the radius
        // becomes 3; at radius 3 or more it stays.
        if (size > 2.0f * spawnee.location->GetRadius())
            spawnee.location->SetRadius(0.5f * size);
        CVector position = spawnee.location->GetPosition();
        position.y += spawnee.location->GetPropertyById(kSpawneeHover).AsFloat();
        dummy->SetPosition(position);
    }
    dummy->SetSkin(0);
    dummy->SetMass(kDummyMass);
    if (onServer) {
        // Registered and sent last, when model, scale, position, skin and mass are set, so the
        // clients are not told of a half-prepared dummy.
        theObjects->AddServerObject(dummy, -1);
        if (network)
            network->SendCreateObject(dummy->GetId());
    } else {
        theObjects->AddToUpdateList(dummy);
    }
    // Marks the pick-up as out. From here on an entering vehicle can take it and Step makes no
    // second one.
    spawnee.spawneeId = dummy->GetId();
}

}  // namespace ai
