// A Location is a named zone in the shape of a sphere placed in a level: a town's entry, a place
// to defend or attack, a treasure spot, a caravan or deploy point, a passage to another map, a
// multiplayer teleport or respawn point (its kind, LocationKind.h, found from its name when it
// loads). Its zone is the look sphere of the physical object, of radius Radius; the prototype
// must give a LookRadius above 0.01 for the zone to exist. Its body is disabled and collides with
// nothing: only its placement moves it, onto the ground under the point unless SittingOnGround is
// cleared.
//
// While active the location checks which objects of its accepted classes are inside: in its
// first two updates, then every 0.3 to 0.7 s (a respawn point with a spawn list every frame) and
// at once after the first player's GE_GAME_START, to which it subscribes when it is built. An
// accepted object (its relation to the location's side accepted, or the location of no side)
// coming in sends GE_OBJECT_ENTERS_LOCATION, one going out GE_OBJECT_LEAVES_LOCATION (first
// parameter the object's id, second the kind); subclasses act on OnObjectEnter and OnObjectLeave.
// A passage sends the first player's vehicle to the map and location of its passage address
// (LocationPassage.h). The town characters (Npc children) stand in the location; the first
// player's vehicle entering a location with some posts application event 66553.
//
// As data (LocationData.cpp): the properties 50 to 68 (saved when they differ from the defaults)
// and, in saved games, the frames passed and the ids inside. Towns, quests, the spawn, teleport
// and network managers read the rest through the properties.
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/components/RatedValue.h"

namespace ai {

class LocationPrototypeInfo;

// Application events of locations: the first player's vehicle entered a location with town
// characters (the location's id, the first character's id); a passage's Active property changed
// (the location's id).
constexpr int AE_TOWN_LOCATION_ENTERED = 66553;
constexpr int AE_PASSAGE_ACTIVE_CHANGED = 66555;

class Location : public SimplePhysicObj, public ILocation {
public:
    explicit Location(const LocationPrototypeInfo* prototype);

    bool ProcessEvent(const GameEvent& event) override;
    // SimplePhysicObj's; then the town characters are removed and the objects inside told
    // OnObjectLeave once, without events, and forgotten.
    void Remove() override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    void Update(float dt, int updateKind) override;
    using SimplePhysicObj::AddChild;
    // Obj's; an Npc child is a town character, the location its parent.
    bool AddChild(Obj* child) override;
    bool CanAddChild(const tkx::Class* cl) const override;
    // Obj's load, then the kind from the name.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // The exit check, then the subscription to the first player's GE_GAME_START.
    void Build() override;
    // On the ground under the point (the landscape's height) unless SittingOnGround is cleared;
    // the height above the ground is remembered either way.
    void _SetPosition(const CVector& position) override;

    virtual void OnObjectEnter(Obj*) {}
    virtual void OnObjectLeave(Obj*) {}

    // ILocation: the object ExitLocation names.
    Obj* GetPassageLocation() override;

    // The zone radius, at least 0.1; 0 without a zone.
    float GetRadius() const;
    void SetRadius(float radius);
    bool IsInside(ObjId id) const { return m_insideIds.count(id) != 0; }
    bool HasObjectsInside() const { return !m_insideIds.empty(); }
    int GetKind() const { return m_kind; }
    // A multiplayer respawn location that spawns prototypes of its own.
    bool HasSpawnList() const { return m_kind == 10 && !m_spawnListEmpty; }
    // Kinds other than plain and passage accept every relation.
    void SetKind(int kind);
    const CStr& GetPassageAddress() const { return m_passageAddress; }
    bool IsActive() const { return m_active; }
    // Stores the flag alone (the Active property also tells the interface about passages).
    void SetActive(bool active) { m_active = active; }
    // One check of the zone: the enter and leave events of the objects come and gone.
    void UpdateIntersections();
    // The zone (in mode 1 a circle 2 units above the position), coloured by kind, the out
    // directions of teleports and of respawn points without spawn list, and the name.
    void DrawDebug(int mode) const;

    // The names and ids of the properties.
    static void RegisterProperties(IAIFunctionRegistry* registry);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    bool IsAccepted(const Obj& obj) const;
    float NextCheckInterval(float dt) const;
    void ReportEntered(PhysicObj& obj);
    // The properties' setters; a number or direction that is not finite is refused with an error
    // line.
    void SetNumber(int id, float number);
    void LogRefused(int id, const tkx::AIParam& value) const;
    void SetActiveProperty(bool active);
    void SetSittingOnGround(bool sitting);

    tkx::Set<ObjId> m_insideIds;
    RatedValue m_checkTimer{0.0f, 0.0f, 10.0f, -1.0f};
    ClassFilter m_acceptedClasses;
    bool m_active = true;
    float m_lookingTimeOut = 1.0f;
    bool m_sittingOnGround = true;
    int32_t m_kind = 0;
    tkx::Set<int> m_acceptedRelations;
    CStr m_passageAddress;
    bool m_passageActive = true;
    CStr m_exitLocation;
    tkx::Vector<ObjId> m_townCharacters;
    int32_t m_framesPassed = 0;
    CVector m_outDirections[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    bool m_spawnListEmpty = false;
    tkx::Vector<int32_t> m_spawnPrototypes;
    tkx::Vector<float> m_spawnTimeouts;
    int32_t m_spawnEffect = -1;
    int32_t m_spawnEffectStatic = -1;
    float m_spawneeLifeTime = 0.0f;
    float m_spawneeHover = 0.0f;
    float m_heightAboveGround = 0.0f;
};

}  // namespace ai
