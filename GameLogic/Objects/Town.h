// A Town is a settlement (Settlement.h) that trades: its Building children (Building.h) are its
// shop, its workshop and its other houses. On its first running update it stocks them once
// (InitializeWorkshops): the prototype's articles and a default article of every goods prototype
// go to the building that trades them, its price coefficients per resource type are drawn from
// the prototype's ranges, and the shops and workshops are filled with generated guns and given
// affixes. From then on every price of its workshops carries the town's coefficient of the object
// (GetResourceCoeff).
//
// It hires the player for dynamic quests (TownQuests.cpp): on its first running update, and again
// after its last open quest was settled, it may offer one of a kind drawn by the player's perks,
// with a target from its name lists; its barman offers them. It sends caravans to locations
// (TownCaravans.cpp), which leave once arrived and out of the player's sight, and checks its
// caravan routes when it is built.
//
// Its properties are MaxDefenders (76, at most 5) and OpenGateToPlayer (77); a script can ruin it
// (SetRuined), which the interface hears of (AE_TOWN_RUINED). Its level data (TownData.cpp) add
// the entry and exit paths, the interface's point of view, the name lists of the town quests, the
// drugs trade and the ruined state; the saved game adds the stocking flag, the gate and the
// drawn coefficients.
#pragma once
#include "GameLogic/CinematicPath.h"
#include "GameLogic/Objects/Settlement.h"

namespace ai {

class Building;
class DynamicQuest;
class GeomRepository;
class IExternalPaths;
struct GameEvent;
class TownPrototypeInfo;
class Workshop;

constexpr int AE_TOWN_VIEW = 66540;
constexpr int AE_TOWN_HINT = 66563;
constexpr int AE_TOWN_RUINED = 66565;
constexpr int AE_TOWN_ENTRY_OFFER = 66568;
// The hints of AE_TOWN_HINT: the town takes the player for an enemy, keeps its gate shut to him,
// or offers him to enter on the horn.
constexpr int kHintEnemy = 5;
constexpr int kHintLocked = 6;
constexpr int kHintEnter = 7;
// The application's camera mode of the town view: the fixed camera over the town.
constexpr int kTownViewCameraMode = 5;

// The gate model's animations: it swings shut, it swings open.
constexpr int kGateCloseAnimation = 14;
constexpr int kGateOpenAnimation = 15;

enum GateState : int {
    GS_CLOSED = 0,
    GS_OPENING = 1,
    GS_OPEN = 2,
    GS_CLOSING = 3,
};

class Town : public Settlement {
public:
    explicit Town(const TownPrototypeInfo* prototype);

    // MaxDefenders and OpenGateToPlayer, then the simple object's (TownData.cpp).
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    // MaxDefenders above 5 is asserted and held at 5.
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    // The simple object's; with time passing the one-time stocking; the gate's countdown.
    void Update(float dt, int updateKind) override;
    // The settlement's, then the local player's cinematic fades and horn are heard
    // (TownEntry.cpp).
    void Build() override;
    // The places' vehicles, the entry path's end, the flight's end, the fades and the horn.
    bool ProcessEvent(const GameEvent& event) override;
    using Settlement::AddChild;
    // The settlement's; a building gets the town as parent and joins the building list.
    bool AddChild(Obj* child) override;
    bool CanAddChild(const tkx::Class* cl) const override;
    using Settlement::RemoveChild;
    // The settlement's; a building leaves the building list.
    bool RemoveChild(Obj* child) override;
    // The DefendTeam part "<town>_DefendTeam" and the missing defend, deploy, enter and caravan
    // locations.
    void OnCreate() override;

    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // Trade (TownTrade.cpp).
    // The instance coefficients drawn from the prototype's ranges.
    void RollResourceCoeffs();
    // The first coefficient, in resource type order, of the object's type or one of its
    // ancestors; 1 for none or no object.
    float GetResourceCoeff(const Obj* obj) const;
    // Once: articles, goods, coefficients, generated guns and affixes.
    void InitializeWorkshops();
    // The shop for wares, gadgets and guns, the workshop for cabins, baskets, vehicles and
    // chassis; null for anything else.
    Workshop* GetRepositoryForPrototype(int prototypeId) const;
    Workshop* GetRepositoryForObject(const Obj* obj) const;
    Building* GetShop() const;
    Building* GetWorkshop() const;
    tkx::Vector<Building*> GetBuildingsOfType(int type) const;
    // The local player's weapon-to-car gadget ratio cuts the gadgets of the kind that is over it.
    void BalanceGadgets(GeomRepository* repository);
    // The local player's DecreaseGoods takes kinds of goods off sale, the highest ids first,
    // always leaving one.
    void DecreaseGoods(Workshop* shop);

    // Entry (TownEntry.cpp). The local player's vehicle in the enter location, alive, of a side
    // the town does not hate, with the gate open to the player, enters.
    void OnHorn();
    // Opens the gate, fits the shop to the player's perks and drives the vehicle along the entry
    // path under the camera flight, or shows the town view at once; nothing while an entry runs.
    void EnterTown(Vehicle& vehicle);
    // The town view ends: the camera mode from before the entry, the gate closed, the next entry
    // allowed. The player's vehicle leaving the enter location after an entry ends it.
    void LeaveTown();
    // The settlement's post-build, then once the gate node from the prototype's gate model at
    // the town model's LP_GATE, linked into the landscape's collision cells (TownGate.cpp).
    void PostBuild() override;
    // Nothing without a gate node; open and opening, closed and closing stay. The gate plays its
    // animation; its collision stays on until it is open.
    void OpenGate();
    void CloseGate();
    // The gate node's animation at the time the state and its countdown give, and its collision.
    void SyncGateModel();
    int GetEntryCounter() const { return m_entryCounter; }
    bool IsTownViewShown() const { return m_townViewShown; }

    // Dynamic quests (TownQuests.cpp). The town kinds: 0 Destroy, 1 Hunt, 2 Drugs (the combat
    // kinds), 3 Reach, 4 Convoy and 5 Treasure.
    // Once per time without open quests: by the global chance, up to five kinds weighted by the
    // local player's perks.
    DynamicQuest* TryGenerateDynamicQuest();
    // A quest of the kind for a target drawn from the town's lists; null when none fits.
    DynamicQuest* GenerateDynamicQuests(int kind);
    // The ids of the town's quests of any status, less the timed ones while the player runs a
    // timed quest and the kinds the player's perks leave out.
    void GetDynamicQuests(tkx::Vector<ObjId>& quests) const;
    // QuestsGenerated: whether a quest of the town is open.
    void UpdateHasDynamicQuestsFlag();
    bool GetQuestsGenerated() const { return m_questsGenerated; }
    bool IsSellingDrugs() const { return m_isSellingDrugs; }
    bool IsBuyingDrugs() const { return m_isBuyingDrugs; }

    // Caravans (TownCaravans.cpp).
    // A caravan to the named Location; null with an error for another name.
    Team* SpawnCaravanToLocation(const CStr& locationName);
    // "<town>_Caravan<n>" of the prototype "caravanTeam", the first free n from the count of the
    // town's caravans, with a vehicle of the town, driving to the location.
    Team* SpawnConvoyCaravan(Location* location);
    // Each caravan path of the level's paths has a point and ends inside its location; the first
    // fault is a critical error.
    void ValidateCaravanRoutes(const IExternalPaths* paths) const;

    // Posts AE_TOWN_RUINED (town, 1 or 0).
    void SetRuined(bool ruined);
    bool GetRuined() const { return m_isRuined; }
    bool GetOpenGateToPlayer() const { return m_openGateToPlayer; }
    void SetOpenGateToPlayer(bool open) { m_openGateToPlayer = open; }
    // Whether the town's enter location holds the object.
    bool IsObjectInEnterLocation(ObjId id) const;
    Team* GetDefendTeam() const;
    int GetMaxDefenders() const { return m_maxDefenders; }
    bool ShouldInitializeWorkshops() const { return m_shouldInitializeWorkshops; }
    const tkx::Map<int, float>& GetResourceCoeffs() const { return m_resourceCoeffs; }
    const tkx::Vector<Building*>& GetBuildings() const { return m_buildings; }
    const CinematicPath& GetEntryPath() const { return m_entryPath; }
    const CVector& GetPointOfViewInInterface() const { return m_pointOfViewInInterface; }
    int GetGateState() const { return m_gateState; }
    float GetGateTime() const { return m_gateTime; }
    const TownPrototypeInfo* GetTownPrototype() const;

    // "NumCollisionLayersBelowVehicle" of a town's prototype, 0 for any other object.
    static int GetCollisionLayers(const Obj* obj);
    static void RegisterProperties();
    static PropertyRegistry& GetTownPropertyRegistry();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void SetMaxDefenders(int count);
    DynamicQuest* GenerateDrugsQuest();
    DynamicQuest* GenerateReachQuest();
    DynamicQuest* GenerateConvoyQuest();
    void OnObjectEntersLocation(const GameEvent& event);
    void OnObjectLeavesLocation(const GameEvent& event);
    void OnTargetReached(const GameEvent& event);
    // A caravan of the town arrived: it leaves unless the player's vehicle is near; true when
    // the sender is one of the town's caravans.
    bool OnCaravanArrived(const GameEvent& event);
    void OnCinematicEnd(const GameEvent& event);
    // The deferred placement at the entry path's start.
    void OnCinematicFade();
    void PlayEntryCinematic(const Vehicle& vehicle);
    void PlaceVehicleAtPathStart(Vehicle& vehicle, const tkx::Vector<CVector2>& path, bool deferred);
    // AE_TOWN_VIEW and the fixed camera over the town, looking at the vehicle.
    void ShowTownView(const Vehicle* vehicle);
    void UpdateGate(float dt);
    void PlayGateAnimation(int animation);
    // On in every state but open.
    void SetGateCollision();
    void SetGateTime(float time) { m_gateTime = time > 0.0f ? time : 0.0f; }

    bool m_shouldInitializeWorkshops = true;
    tkx::Map<int, float> m_resourceCoeffs;
    tkx::Vector<Building*> m_buildings;
    int m_gateState = GS_CLOSED;
    float m_gateTime = 0.0f;
    int m_maxDefenders = 1;
    bool m_isSellingDrugs = true;
    bool m_isBuyingDrugs = true;
    CinematicPath m_entryPath;
    CinematicPath m_exitPath;
    CVector m_pointOfViewInInterface{5.0f, 20.0f, 5.0f};
    bool m_questsGenerated = false;
    bool m_openGateToPlayer = true;
    tkx::Vector<CStr> m_caravanLocations;
    tkx::Vector<CStr> m_caravanPaths;
    tkx::Vector<CStr> m_treasureLocations;
    tkx::Vector<CStr> m_reachLocations;
    tkx::Vector<CStr> m_destroyLocations;
    bool m_isRuined = false;
    // The gate's scene node; none without a gate model or a scene.
    SgNode* m_gateNode = nullptr;
    int m_entryCounter = 0;
    int m_entryPathIndex = -1;
    bool m_placementPending = false;
    CVector m_placementPosition{0.0f, 0.0f, 0.0f};
    CVector m_placementDirection{0.0f, 0.0f, 0.0f};
    ObjId m_placementVehicle = INVALID_ID;
    int m_savedCameraMode = 7;
    bool m_townViewShown = false;
};

}  // namespace ai
