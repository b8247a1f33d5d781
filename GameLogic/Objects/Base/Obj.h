// Obj is the base of every game object. It carries what all of them share: the id in the object
// container, the prototype it was made from, its side (belong) and emblem (logo), a parent and
// children known by id, the flags word, a timeout, the affixes applied and the event
// subscribers. Objects are made from prototypes and owned by the container (ObjContainer.h);
// code keeps their ids, never pointers, and removes them with Remove, which defers the deletion
// to a safe point of the frame.
//
// An object saves itself as one XML element (ObjPersistence.cpp): its flags and name, its
// changed properties as attributes, its affixes and child objects as child elements and, while
// the container's save mode is 1 (a saved game), its id and a "Runtime" child with its state in
// the middle of play. Subclasses extend the four operations and call Obj's first. Each object is
// written once per save pass; cloning writes the object into a document in memory and reads it
// back into a new object of the same prototype.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/Objects/Base/ObjId.h"

namespace tkx {
class AIParam;
}
namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class IDebugPrimitives;
class SgNode;

namespace ai {

class AI;
class IAffix;
struct DamageInfo;
struct GameEvent;
class PropertyRegistry;
class GeomRepository;
class PriceCoeffProvider;
class PrototypeInfo;

enum ObjFlags : uint32_t {
    OF_ACTIVE = 1,
    OF_REMOVED = 2,
    OF_TIMEOUT = 4,
    OF_DEAD = 8,
    OF_IN_CINEMATIC = 16,
};

// Application event sent when an object dies; it carries the object's id in its first word.
constexpr int AE_OBJECT_DIED = 66542;

class Obj : public Object {
public:
    struct EventRecipients {
        int32_t eventId;
        tkx::Vector<ObjId> recipients;
    };
    using Children = tkx::Map<ObjId, Obj*>;

    Obj();
    explicit Obj(const PrototypeInfo* prototype);
    ~Obj() override;

    // Game objects use neither Object's parameters nor its child list: these assert "0".
    bool SetParam(int id, const void* value) override;
    bool GetParam(int id, void* value) override;
    bool AddChild(Object* child) override;
    bool RemoveChild(Object* child) override;

    virtual tkx::Class* GetBaseClass() const;
    virtual bool IsActiveInCinematic() const { return (m_flags & OF_IN_CINEMATIC) != 0; }
    virtual const PrototypeInfo* GetPrototypeInfo() const;
    virtual void PassToAnotherMap();
    virtual void Remove();
    virtual void Update(float dt, int updateKind);
    virtual void UpdateOnClient(float) {}
    virtual void UpdateOnServer(float) {}
    virtual void ApplyPendingChanges() {}
    virtual CStr Describe() const;
    virtual Obj* GetChild(int index);
    virtual bool AddChild(Obj* child);
    virtual bool CanAddChild(const tkx::Class* cl) const { return false; }
    virtual bool RemoveChild(Obj* child);
    virtual void RemovePart(Obj*) {}
    virtual void OnCreate() {}
    virtual void SetBelong(int belong);
    virtual void SetLogo(int logo);
    virtual Obj* GetParent() const;
    virtual void AddToUpdateList();
    virtual void RemoveFromUpdateList();
    virtual int GetSchwarzScaled(const PriceCoeffProvider* provider) const;
    virtual int GetSchwarz() const;
    virtual int GetPrice() const;
    virtual void Build() {}
    virtual void PostBuild() {}

    // Persistence (ObjPersistence.cpp). Child "Object" elements become objects through the
    // installed object loader (ObjServices.h) and are added as children.
    virtual void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    virtual void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime);
    // A second write in one save pass is a critical error and writes nothing more.
    virtual void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    virtual void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime);
    // No name, flags 17 and every property of kind 0 at its prototype default.
    virtual bool IsSameAsPrototype() const;
    // A new object "Clone_<name>" of the same prototype with this one's properties, affixes and
    // copies of its children, built; null when it cannot be made.
    virtual Obj* CloneObject();
    // Opens a new save pass for the object and its children.
    virtual void ResetSavedFlag();

    // Named properties (ObjProperties.cpp). Ids 0-4 are the base object's; a subclass answers
    // for its own ids and names and passes the others to its base.
    virtual int GetPropertyType(int id) const;
    virtual void GetPropertyNames(tkx::Set<CStr>& names) const;
    virtual void GetPropertyIds(tkx::Set<int>& ids) const;
    virtual tkx::AIParam GetProperty(const char* name) const;
    virtual tkx::AIParam GetDefaultProperty(const char* name) const;
    virtual tkx::AIParam GetDefaultPropertyById(int id) const;
    virtual tkx::AIParam GetPropertyById(int id) const;
    virtual int GetPropertyId(const char* name) const;
    virtual CStr GetPropertyName(int id) const;
    virtual bool SetPropertyById(int id, const tkx::AIParam& value);
    virtual bool GetPropertyByIndex(int id, tkx::AIParam& value) const;
    virtual bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const;
    // Sets the property of that name; an unknown name is ignored.
    void SetProperty(const char* name, const tkx::AIParam& value);
    static PropertyRegistry& GetObjPropertyRegistry();

    // The modifier queue, applied at the object's next update (ObjProperties.cpp).
    void PushModifier(const Modifier& modifier);
    // The queue applied now, as the update does.
    void ApplyQueuedModifiers();
    void AddModifier(const char* propertyName, const char* modification);
    // The same with this object as sender, queued on the receiver.
    void Send(Obj* receiver, const char* propertyName, const char* modification);
    // True when this class handled the modifier; Obj handles "belong".
    virtual bool ApplyModifier(const Modifier& modifier);
    virtual void TakeDamage(const DamageInfo& damage);
    const tkx::Vector<Modifier>& GetModifiers() const { return m_modifiers; }

    // Game events and subscriptions (ObjEvents.cpp).
    virtual bool ProcessEvent(const GameEvent& event);
    void AddEventRecipient(int eventId, ObjId subscriber);
    void RemoveEventRecipient(int eventId, ObjId subscriber);
    void Subscribe(const GameEvent& event);
    void Unsubscribe(const GameEvent& event);
    void PurgeEventRecipients();

    // The AI state machine, none in Obj; the command-stack script methods act on it.
    virtual AI* GetAI() const { return nullptr; }
    virtual void StackOpen();
    virtual void StackClose();
    virtual void StackLoop();
    // Moves the object's scene nodes to where its bodies are; empty in Obj.
    virtual void UpdateNodeTransform() {}
    // Re-inserts a moved scene node; empty in Obj (ObjContainer::ProcessQueuedIds).
    virtual void RelinkNode() {}
    // The object's own debug drawing (the live world's overlay): its geoms in wireframe;
    // nothing in Obj.
    virtual void DrawDebugGeoms(IDebugPrimitives&) const {}
    // Appends the object's scene nodes; none in Obj.
    virtual void CollectNodes(tkx::Vector<SgNode*>&) const {}

    ObjId GetId() const { return m_id; }
    ObjId GetUpdateId() const { return m_updateId; }
    ObjId GetServerId() const { return m_serverId; }
    int GetPrototypeId() const { return m_prototypeId; }
    int GetBelong() const { return m_belong; }
    int GetLogo() const { return m_logo; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    float GetTimeout() const { return m_timeout; }
    ObjId GetParentId() const { return m_parentId; }
    bool IsPart() const { return m_isPart != 0; }
    const Children& GetChildren() const { return m_children; }
    bool IsPassingToAnotherMap() const { return m_passingToAnotherMap; }
    // Set from creation (and by a passage to another map) until PostBuildIfNeeded.
    bool IsPostBuildPending() const { return m_postBuildPending; }
    const tkx::Vector<int32_t>& GetPrefixes() const { return m_prefixes; }
    const tkx::Vector<int32_t>& GetSuffixes() const { return m_suffixes; }
    const tkx::Vector<EventRecipients>& GetEventRecipients() const { return m_eventRecipients; }

    void SetParent(ObjId parentId, bool isPart);
    GeomRepository* GetParentRepository() const { return m_parentRepository; }
    void SetParentRepository(GeomRepository* repository);

    void Kill();
    bool IsDead() const { return (m_flags & OF_DEAD) != 0; }
    bool IsAlive() const { return (m_flags & (OF_DEAD | OF_REMOVED)) == 0 && !m_parentRepository; }
    bool IsEnemy(const Obj* other) const;
    void SetTimeout(float seconds);
    bool UpdateTimeout();

    // Queues the event from this object for its subscribers of that event and for its parent.
    void SendEvent(int eventId, float timeOut, const tkx::AIParam& param1, const tkx::AIParam& param2);

    void BuildIfNeeded();
    void PostBuildIfNeeded();

    ObjId GetLastDamageSource() const { return m_lastDamageSource; }
    void SetLastDamageSource(ObjId id) { m_lastDamageSource = id; }
    ObjId GetLastDamageSourceOwner() const { return m_lastDamageSourceOwner; }
    void SetLastDamageSourceOwner(ObjId id) { m_lastDamageSourceOwner = id; }
    float GetPriceCoeff(const PriceCoeffProvider* provider) const;

    bool ApplyAffix(const IAffix* affix);
    bool ApplyAffixByName(const char* name);
    // Up to count affixes, each of another group among those of the prototype's resource type,
    // drawn at random; then OnAffixesApplied (ObjAffixes.cpp).
    void ApplyRandomAffixes(int count);
    // The generator of random affixes applied some to the object; nothing in Obj.
    virtual void OnAffixesApplied() {}
    // Set once an affix generator has given the object its affixes; saved with it.
    bool AreAffixesApplied() const { return m_affixesWasApplied != 0; }
    void SetAffixesApplied() { m_affixesWasApplied = 1; }
    // The full name of the object names table; otherwise the localized forms of the prefixes
    // (the prototype's form), the prototype's localized name and form 0 of the suffixes.
    CStr GetDisplayName() const;

    // Describe in one static text, valid until the next call; main thread only.
    const char* GetDescriptionText() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    friend class ObjContainer;

    // The affixes of the "Prefix" or "Suffix" children; an unknown one is logged and left out.
    void LoadAffixes(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element, tkx::Vector<int32_t>& ids, const char* tag,
                     const char* kind);
    void LoadChildren(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);

    ObjId m_id = INVALID_ID;
    ObjId m_updateId = INVALID_ID;
    ObjId m_serverId = INVALID_ID;
    bool m_isUpdating = true;
    bool m_wantsUpdating = true;
    uint32_t m_flags = OF_ACTIVE | OF_IN_CINEMATIC;
    float m_timeout = 0.0f;
    bool m_buildPending = true;
    bool m_postBuildPending = true;
    bool m_passingToAnotherMap = false;
    int32_t m_belong = 1000;
    ObjId m_parentId = INVALID_ID;
    GeomRepository* m_parentRepository = nullptr;
    int32_t m_logo = -1;
    ObjId m_lastDamageSource = INVALID_ID;
    ObjId m_lastDamageSourceOwner = INVALID_ID;
    bool m_savedToXml = false;
    int32_t m_isPart = 0;
    int32_t m_prototypeId = -1;
    Children m_children;
    tkx::Vector<int32_t> m_prefixes;
    tkx::Vector<int32_t> m_suffixes;
    uint8_t m_affixesWasApplied = 0;
    tkx::Vector<EventRecipients> m_eventRecipients;
    tkx::Vector<Modifier> m_modifiers;
};

}  // namespace ai
