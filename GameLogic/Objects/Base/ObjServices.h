// What game objects need of the game's later services: the game event queue, the relationship
// table between sides, the affixes, the resource types, the price coefficient of a trader, the
// loader of the child objects an object's XML element holds, the skin colourer, the interface
// string table, the maker of dynamic quests, the weapons' gun helpers and the infection teams'
// vehicle generators. Each service is an interface that its own module implements and installs;
// while one is not installed (null) the object code does what it does without it: no event is queued, no two sides are enemies, no
// affix is found, every resource type name is unknown, child object elements are not loaded, no
// model has custom-skin masks, texts show their ids, no dynamic quest is made and the helpers
// neither aim nor fire a gun, and an infection team has no generator, so it makes no vehicle.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <memory>

class CVector;

namespace tkx {
class IUiStrings;
}
namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class ComplexPhysicObj;
class DynamicQuest;
class Obj;
struct GameEvent;

class IGameEventQueue {
public:
    // Queues a copy of the event; recipient -1 is dropped.
    virtual void AddEvent(const GameEvent& event) = 0;

protected:
    ~IGameEventQueue() = default;
};

class IRelationTable {
public:
    // 1 enemy, 2 neutral, 3 ally, 4 own (always 4 for equal belongs).
    virtual int GetRelation(int forWhom, int ofWhom) = 0;
    // The tolerance between two sides, 4 for equal sides; setting and adding change both
    // directions (adding clamps to [0, 3]); equal or unknown sides are left alone.
    virtual float GetTolerance(int a, int b) = 0;
    virtual void SetTolerance(int a, int b, float tolerance) = 0;
    virtual void AddTolerance(int a, int b, float delta) = 0;
    // The local player's vehicle took the share (of its maximum health) from the victim's side:
    // that side's tolerance of the player falls.
    virtual void OnPlayerHitsNeutral(Obj* victim, float share) = 0;

protected:
    ~IRelationTable() = default;
};

class IAffix {
public:
    virtual int GetId() const = 0;
    // 0 prefix, 1 suffix.
    virtual int GetType() const = 0;
    // Changes the object as the affix says; false when it did not apply.
    virtual bool CanApplyTo(Obj* obj) const = 0;
    virtual const char* GetName() const = 0;
    // The resource type of the affix's group, the resource it applies to.
    virtual int GetResourceType() const = 0;

protected:
    ~IAffix() = default;
};

class IAffixRegistry {
public:
    // The id of the affix of that name whose group applies to the resource type, -1 when none.
    virtual int FindAffixId(const char* name, int resourceType) = 0;
    // Null when the id is out of range.
    virtual IAffix* GetAffix(int id) = 0;
    // The indices of the groups that apply to the resource type (emptied first); none for -1.
    virtual void GetGroupsForResource(int resourceType, tkx::Vector<int32_t>& groups) = 0;
    // A random affix id of the group, -1 for an empty group or an index out of range.
    virtual int GetRandomAffixId(int group) = 0;

protected:
    ~IAffixRegistry() = default;
};

// One node of the resource type tree: its size in grid cells is its own or the nearest
// ancestor's, -1 x -1 when no type above it gives one.
struct ResourceType {
    int32_t id = -1;
    // -1 for a top-level type.
    int32_t parentId = -1;
    CStr name;
    int32_t width = -1;
    int32_t height = -1;
};

class IResourceTypes {
public:
    // -1 when the name is unknown.
    virtual int GetResourceId(const char* name) = 0;
    // Empty when the id is invalid.
    virtual CStr GetResourceName(int id) = 0;
    // Null when the id is invalid.
    virtual const ResourceType* GetResourceType(int id) = 0;
    // Equal or descending from ancestor; false for a negative or unknown id.
    virtual bool IsKindOf(int resourceType, int ancestor) = 0;
    // The ids of the ancestor and of every type below it, ascending; empty for an invalid id.
    virtual void GetKindsOf(int ancestor, tkx::Vector<int32_t>& ids) = 0;
    // The resource type of a vehicle part (slot) name, -1 when the name is unknown.
    virtual int GetPartResourceId(const char* partName) = 0;

protected:
    ~IResourceTypes() = default;
};

// A trader's price coefficient for an object.
class PriceCoeffProvider {
public:
    virtual float GetPriceCoeff(const Obj* obj) const = 0;

protected:
    ~PriceCoeffProvider() = default;
};

// Makes the object an "Object" element describes (the live world's loader) and lets it read the
// element; the object's id, or INVALID_ID when none was made.
class IObjectLoader {
public:
    virtual ObjId LoadObject(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) = 0;

protected:
    ~IObjectLoader() = default;
};

// One mask material of a model, which a custom skin paints (the skin colourer's record, kept in
// the prototypes of vehicle parts and wheels).
struct SkinMaskRecord {
    int32_t material = 0;
    int32_t texture = 0;
    int32_t matrixEntry = -1;
    CStr warMask;
    CStr tradeMask;
};
using SkinMasks = tkx::Vector<SkinMaskRecord>;

class ISkinColorer {
public:
    // The records of the model item's mask materials (emptied first); none for -1 or a model
    // without consistent masks.
    virtual void CollectSkinMasks(int modelItem, SkinMasks& records) = 0;

protected:
    ~ISkinColorer() = default;
};

// The dynamic quests that a town hires the player for.
class IDynamicQuestFactory {
public:
    // Kind 4 (Peace) makes peace with the side of the target object. The new quest, or null.
    virtual DynamicQuest* CreateQuest(int kind, ObjId target, ObjId hirer) = 0;

protected:
    ~IDynamicQuestFactory() = default;
};

// The population subsystem's attack-side planner of teams: from the positions of a team's
// vehicles and their role targets it fills the team's attack sides, three numbers for each
// vehicle id (AttackSidePlanner.h says which; nothing steers by them yet).
class IAttackSidePlanner {
public:
    using AttackSides = tkx::Map<ObjId, tkx::Vector<float>>;
    virtual void Plan(Obj* team, AttackSides& sides) = 0;

protected:
    ~IAttackSidePlanner() = default;
};

// The population subsystem's vehicle generator of an infection team's prototype: it reads its own
// keys from the prototype element, checks its vehicle prototypes once every prototype is read,
// and makes vehicles for a strength budget at the given points, each with the external paths of
// its point, giving their ids; or makes them only, unplaced, for a quest that places them.
class IVehiclesGenerator {
public:
    virtual ~IVehiclesGenerator() = default;
    virtual void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) = 0;
    virtual void PostLoad() = 0;
    virtual tkx::Vector<ObjId> Generate(const tkx::Vector<CVector>& points,
                                        const tkx::Vector<tkx::Vector<CStr>>& paths, int schwarz) = 0;
    // count vehicles (-1: as many as the generator's own count says) sharing the budget; out is
    // emptied first and gets their ids in creation order.
    virtual void GenerateVehicles(uint32_t budget, int count, tkx::Vector<ObjId>& out) = 0;
};

class IVehiclesGeneratorFactory {
public:
    virtual std::unique_ptr<IVehiclesGenerator> CreateGenerator() = 0;

protected:
    ~IVehiclesGeneratorFactory() = default;
};

// The weapons' handling of all the guns of a multi-part object at once: the attack step that
// aims them at a target's aim point and fires while the point is in range, and the firing or
// holding of every gun at a point (a target may be null).
class IGunHelpers {
public:
    virtual void AttackTarget(ComplexPhysicObj* object, bool fire, float dt, Obj* target, float tolerance) = 0;
    virtual void FireGuns(ComplexPhysicObj* object, bool fire, const CVector& point, Obj* target,
                          float tolerance) = 0;

protected:
    ~IGunHelpers() = default;
};

// The installed services; null while absent.
struct ObjServices {
    IGameEventQueue* events = nullptr;
    IRelationTable* relations = nullptr;
    IAffixRegistry* affixes = nullptr;
    IResourceTypes* resourceTypes = nullptr;
    IObjectLoader* objectLoader = nullptr;
    ISkinColorer* skinColorer = nullptr;
    const tkx::IUiStrings* uiStrings = nullptr;
    IDynamicQuestFactory* dynamicQuests = nullptr;
    IGunHelpers* gunHelpers = nullptr;
    IAttackSidePlanner* attackSidePlanner = nullptr;
    IVehiclesGeneratorFactory* vehiclesGenerators = nullptr;
    // The game logic's current time step in seconds, read by timeouts.
    float timeStep = 0.0f;
};

ObjServices& GetObjServices();
// Queues a GE_SUBSCRIBE or GE_UNSUBSCRIBE (kind) of the subscriber to the publisher's event;
// nothing without the event queue.
void QueueSubscription(int kind, ObjId subscriber, ObjId publisher, int watchedEvent);

}  // namespace ai
