// Player: construction, the vehicle and the other children, events, the per-frame state machines
// and the clocks.
#include "GameLogic/Objects/Player.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/tkxapp.h"
#include "GameLogic/DataForRenderCollector.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/InfoCone.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PlayerPrototypeInfo.h"
#include "GameLogic/Objects/PlayerScriptMethods.h"
#include "GameLogic/Objects/PlayerVehicleTransparency.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/UpgradeManager.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/SkinManager.h"
#include "GameLogic/WeaponGroupManager.h"

#include <cfloat>
#include <cstdio>

namespace ai {
namespace {

// In seconds. An update shorter than this runs Obj::Update and nothing else of the player's.
constexpr float kShortestFrame = 0.001f;
// A belong that never respawns in a network game.
constexpr int kSpectatorBelong = 1099;
// The profile's paint scheme (the mask) and three colours of a network game.
constexpr int kPlayerSchemeParam = 32;
constexpr int kPlayerColorsParam = 33;
// The events of the player's vehicle that the radio voices.
constexpr int kRadioEvents[] = {GE_OBJECT_DIE, GE_PART_BROKEN, GE_CRITICAL_HIT};
// A quest's time limit is "none" at -1; anything above this has one.
constexpr float kNoTimeLimit = -0.5f;
// The sound parameter of a node's looping.
constexpr int kSoundLoopedParam = 9728;
// The quest state of a treasure hunt in progress.
constexpr int kQuestInProgress = 1;

// Compares by class name, so a class can be tested without including its header. A null class
// matches nothing.
bool IsOfClass(const tkx::Class* cl, const char* name)
{
    return cl && cl->IsKindOfName(name);
}

// The first town of the updating list whose entry zone holds the vehicle.
const Town* FindTownOfVehicle(ObjId vehicle)
{
    for (const Town* town : ObjectsOf<const Town>(theObjects->GetUpdatingObjects()))
        if (town->IsObjectInEnterLocation(vehicle))
            return town;
    // Being outside every town is an ordinary answer, which ReportTownOfVehicle passes on as well.
    return nullptr;
}

bool IsOfClass(const Obj* obj, const char* name)
{
    return obj && IsOfClass(obj->GetClass(), name);
}

// A network player's skin row: a free one of the game's skin manager; -1 when none is free.
int TakeNetworkSkin()
{
    // The game's skin manager may be absent or of another class. The cast then gives null and the
    // caller gets -1, the same as when no row is free.
    auto* skins = g_GameLogic ? dynamic_cast<SkinManager*>(g_GameLogic->GetSkinManager()) : nullptr;
    return skins ? skins->TakeSkin() : -1;
}

}  // namespace

// The class record refuses direct creation; a player is made by PlayerPrototypeInfo::CreateObject,
// which supplies the prototype.
tkx::Class Player::s_class = {"Player", sizeof(Player), &CannotCreateDirectly, &Obj::StaticClass, -1,
                              g_playerScriptMethods};

Obj* PlayerPrototypeInfo::CreateObject() const
{
    return new Player(this);
}

// Copies the model, skin and configuration from the prototype; without one the members keep their
// defaults. The perks are built on m_charisma, so later changes to it have to be reported to them
// with OnCharismaChanged.
Player::Player(const PlayerPrototypeInfo* prototype)
    : Obj(prototype),
      m_infoCone(std::make_unique<InfoCone>()),
      m_perks(std::make_unique<PerkProps>(m_charisma)),
      m_weaponGroups(std::make_unique<WeaponGroupManager>(this))
{
    if (prototype) {
        m_modelName = prototype->GetModelFile();
        m_skinNumber = prototype->GetSkinNumber();
        m_configurationNumber = prototype->GetConfigurationNumber();
    }
    m_money.OnValueChanged().Install(this, &Player::OnMoneyChanged);
    m_weaponGroups->Reset();
    InstallPlayerVehicleTransparency();
    // The network slots go in after Reset, so that it cannot undo them.
    if (IsLiveNetworkGame())
        SetUpNetworkWeaponGroups();
}

// The position in the list is the group number: base 0, auxiliary 1, special 2. An empty slot name
// leaves its group alone without moving the others, so a type without an auxiliary slot still puts
// its special gun in group 2. A current multiplayer type must exist when this is called.
void Player::SetUpNetworkWeaponGroups()
{
    const MultiplayerType* type = g_GlobalProperties.GetCurrentMultiplayerType();
    const CStr* slots[] = {&type->m_baseSlotName, &type->m_auxSlotName, &type->m_specialSlotName};
    for (int group = 0; group < 3; ++group)
        if (!slots[group]->IsEmpty())
            m_weaponGroups->AddGun(*slots[group], group);
}

void Player::SetFireButton(int group, bool pressed)
{
    m_weaponGroups->SetFireButton(group, pressed);
}

Player::~Player()
{
    ReleaseNetSkin();
}

// Gives the skin row back to the manager. The row is set to -1 even when there is no manager, so a
// second call, such as the destructor's, does nothing.
void Player::ReleaseNetSkin()
{
    if (m_customSkin.skin == -1)
        return;
    if (auto* skins = g_GameLogic ? dynamic_cast<SkinManager*>(g_GameLogic->GetSkinManager()) : nullptr)
        skins->FreeSkin(m_customSkin.skin);
    m_customSkin.skin = -1;
}

// Takes the scheme and colours from the current profile. Both parameters and at least three
// colours are needed; if anything is missing the present skin stays as it is.
void Player::ApplyProfileSkin()
{
    const Profile* profile = GetCurrentProfile();
    tkx::AIParam mask, colors;
    if (!profile || !profile->GetParam(kPlayerSchemeParam, mask) || !profile->GetParam(kPlayerColorsParam, colors))
        return;
    const tkx::AIParam::NumList list = colors.AsNumList();
    if (list.size() < 3)
        return;
    SetCustomSkin(mask.AsInt(), uint32_t(list[0]), uint32_t(list[1]), uint32_t(list[2]));
}

Object* Player::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

// The service table may have no function for the local player. Nobody is local then, and the work
// reserved for the local player is skipped.
bool Player::IsLocal() const
{
    Obj* (*localPlayer)() = GetLiveWorldServices().localPlayer;
    return localPlayer && localPlayer() == this;
}

// Checks the class before the cast, since the service returns a plain Obj. Null means that there
// is no local player or that it is of another class.
Player* Player::GetLocal()
{
    Obj* (*localPlayer)() = GetLiveWorldServices().localPlayer;
    Obj* player = localPlayer ? localPlayer() : nullptr;
    return player && player->IsKindOf(StaticClass()) ? static_cast<Player*>(player) : nullptr;
}

// The player keeps the vehicle's id, not a pointer, and looks it up at each call, so a deleted
// vehicle gives null instead of a stale pointer. A dead vehicle also gives null although
// m_vehicleId is still set: the id says that the place is taken, this method that the vehicle can
// be used.
Vehicle* Player::GetVehicle() const
{
    Obj* obj = theObjects && m_vehicleId != INVALID_ID ? theObjects->GetEntityByObjId(m_vehicleId) : nullptr;
    if (!obj || !obj->IsAlive() || !obj->IsKindOf(Vehicle::StaticClass()))
        return nullptr;
    return static_cast<Vehicle*>(obj);
}

Vehicle* Player::GetVehicle()
{
    // The cast selects the const overload. Without it the method would call itself without end.
    return static_cast<const Player*>(this)->GetVehicle();
}

ObjId Player::GetRadioManagerId() const
{
    return m_radioManager ? m_radioManager->GetId() : INVALID_ID;
}

void Player::SetControlInput(const CameraParams& camera)
{
    m_camera = camera;
    const Vehicle* vehicle = GetVehicle();
    // Kept so that Update can move the camera of a player who is not local along with the vehicle.
    // With the vehicle at (100, 0, 50) and the camera at (100, 10, 30) the offset is (0, -10, 20);
    // once the vehicle is at (110, 0, 50) the camera follows to (110, 10, 30).
    m_cameraOffset = vehicle ? vehicle->GetPosition() - camera.WorldOrigin : CVector(0.0f, 0.0f, 0.0f);
}

// Takes the vehicle and the upgrade manager along. The radio manager is not passed on here; Build
// creates one whenever the player has none.
void Player::PassToAnotherMap()
{
    Obj::PassToAnotherMap();
    if (Vehicle* vehicle = GetVehicle())
        vehicle->PassToAnotherMap();
    if (m_upgradeManager)
        m_upgradeManager->PassToAnotherMap();
}

// Can be called again: each manager is created only while its pointer is null, and the upgrades
// are applied only in the call that creates their manager.
void Player::Build()
{
    if (!m_radioManager)
        CreateChild(RADIO_MANAGER_PROTOTYPE, "");
    ReportTownOfVehicle();
    if (m_upgradeManager)
        return;
    CreateChild(UPGRADE_MANAGER_PROTOTYPE, UPGRADE_MANAGER_PROTOTYPE.c_str());
    // CreateChild returns nothing; success shows in m_upgradeManager, which AddChild has filled by
    // now. It stays null when the prototype is unknown.
    if (m_upgradeManager && m_upgradeManager->IsKindOf(UpgradeManager::StaticClass()))
        static_cast<UpgradeManager*>(m_upgradeManager)->ApplyAll();
}

// Creates the object with the player's belong and hands it to AddChild, which stores it in the
// right member. An unknown prototype or a missing object container leaves the player without that
// child, and no error is reported.
void Player::CreateChild(const CStr& prototypeName, const char* name)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototype = prototypes ? prototypes->FindPrototypeId(prototypeName) : -1;
    if (prototype < 0 || !theObjects)
        return;
    const ObjId id = theObjects->CreateObjectWithBelong(prototype, name, INVALID_ID, GetBelong());
    if (Obj* child = theObjects->GetEntityByObjId(id))
        AddChild(child);
}

bool Player::CanAddChild(const tkx::Class* cl) const
{
    return IsOfClass(cl, "Vehicle") || IsOfClass(cl, "RadioManager") || IsOfClass(cl, "UpgradeManager");
}

// The first child of each known class fills its place. A further one, such as a second vehicle,
// still returns true but is not taken over, and its parent is not set here.
bool Player::AddChild(Obj* child)
{
    Obj::AddChild(child);
    if (!child)
        return false;
    if (child->IsKindOf(Vehicle::StaticClass()) && m_vehicleId == INVALID_ID) {
        TakeVehicle(static_cast<Vehicle*>(child));
    } else if (IsOfClass(child, "RadioManager") && !m_radioManager) {
        m_radioManager = child;
        // The vehicle and the radio may arrive in either order. The radio is subscribed here when
        // the vehicle came first, and in TakeVehicle when the radio did.
        if (Vehicle* vehicle = GetVehicle())
            SetRadioListening(vehicle, true);
        // The radio also listens to the player itself, to learn of a change of vehicle.
        QueueSubscription(GE_SUBSCRIBE, child->GetId(), GetId(), GE_PLAYER_VEHICLE_CHANGED);
    } else if (IsOfClass(child, "UpgradeManager") && !m_upgradeManager) {
        m_upgradeManager = child;
    } else {
        return true;
    }
    // A parent set again would first drop the child it has just gained.
    if (child->GetParent() != this)
        child->SetParent(GetId(), false);
    return true;
}

// A vehicle an AI drove (a script may hand one over) stops its role before the player's keys
// drive it, and the radio lets go of what it noticed.
void Player::TakeVehicle(Vehicle* vehicle)
{
    // Set before everything else, because the weapon groups, the skin and the town report below
    // find the vehicle through this id.
    m_vehicleId = vehicle->GetId();
    vehicle->SetPlayerVehicle(true);
    vehicle->SetMoveStatus(0);
    vehicle->RemoveRole();
    vehicle->SetUpdatingByODE(true);
    const VehiclePrototypeInfo* prototype = vehicle->GetVehiclePrototype();
    // A prototype with physics disabled must not be woken by the change of driver.
    if (prototype && prototype->GetKeys().physicsDisabled)
        vehicle->Deactivate();
    else
        vehicle->Activate();
    vehicle->ForgetNoticedVehicles();
    // Gives a nameless vehicle a name made of the player's id and a running count. For player 17
    // the first is PlayerVehicle_17_0 and the next PlayerVehicle_17_1; the count keeps them apart.
    if (vehicle->GetName().IsEmpty() && theObjects) {
        char name[64];
        std::snprintf(name, sizeof(name), "PlayerVehicle_%d_%d", GetId(), m_vehiclesNamed);
        theObjects->SetObjName(vehicle->GetId(), CStr(name));
        ++m_vehiclesNamed;
    }
    const bool local = IsLocal();
    if (local)
        AnnounceVehicleChange();
    m_weaponGroups->SyncWithVehicle();
    if (local && m_radioManager)
        SetRadioListening(vehicle, true);
    // In a network game the local player's profile decides the skin, and this may take a skin row
    // for the first time.
    if (local && IsLiveNetworkGame())
        ApplyProfileSkin();
    // Also serves the players and games that the profile step leaves out: a skin chosen earlier is
    // carried over to the new vehicle.
    if (m_customSkin.skin != -1)
        vehicle->ApplyCustomSkin(m_customSkin);
    ReportTownOfVehicle();
}

// Tells the application whether the local player's vehicle stands in a town's entry zone. The
// answer is posted in both cases: town 42 gives (42, 1) and no town gives (-1, 0), so an earlier
// offer can be withdrawn. Network games and states other than ordinary play post nothing.
void Player::ReportTownOfVehicle() const
{
    if (!IsLocal() || IsLiveNetworkGame() || !theObjects || !theObjects->IsInOrdinaryPlay() ||
        m_vehicleId == INVALID_ID || !tkx::APP0)
        return;
    const Town* town = FindTownOfVehicle(m_vehicleId);
    tkx::APP0->PostEvent(AE_TOWN_ENTRY_OFFER, town ? int(town->GetId()) : -1, town ? 1 : 0);
}

// The application is told first, the player's own subscribers second. The event carries no
// vehicle, so m_vehicleId must already hold its new value.
void Player::AnnounceVehicleChange()
{
    if (tkx::APP0)
        tkx::APP0->SendEvent(AE_PLAYER_VEHICLE_CHANGED);
    SendEvent(GE_PLAYER_VEHICLE_CHANGED, 0.0f, tkx::AIParam(), tkx::AIParam());
}

// Subscribes the radio to the events in kRadioEvents, or ends those subscriptions. It uses
// m_radioManager unchecked, so callers make sure that there is one.
void Player::SetRadioListening(Obj* vehicle, bool listen)
{
    for (int watched : kRadioEvents)
        QueueSubscription(listen ? GE_SUBSCRIBE : GE_UNSUBSCRIBE, m_radioManager->GetId(), vehicle->GetId(), watched);
}

bool Player::RemoveChild(Obj* child)
{
    Obj::RemoveChild(child);
    if (!child)
        return false;
    // Compares ids instead of calling GetVehicle, which returns null for a dead vehicle. Otherwise
    // the GE_OBJECT_DIE path could not release the vehicle that has just died.
    if (child->GetId() == m_vehicleId && m_vehicleId != INVALID_ID) {
        ReleaseVehicle(child->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(child) : nullptr);
    } else if (child == m_radioManager) {
        m_radioManager = nullptr;
    } else if (child == m_upgradeManager) {
        m_upgradeManager = nullptr;
    } else {
        return false;
    }
    // Reached only by a child that held one of the three places. The member is already cleared by
    // now, so the player no longer counts it as its own when the parent goes.
    child->SetParent(INVALID_ID, false);
    return true;
}

// Undoes TakeVehicle. A null vehicle skips the steps on the object, but the player's own state is
// still cleared.
void Player::ReleaseVehicle(Vehicle* vehicle)
{
    if (vehicle) {
        // The horn is stopped here because the player's keys will no longer reach this vehicle.
        vehicle->SetHorn(false, true);
        vehicle->SetPlayerVehicle(false);
        if (m_radioManager)
            SetRadioListening(vehicle, false);
        vehicle->ForgetNoticedVehicles();
    }
    // Cleared before the announcement and the weapon sync, so that both already find the player
    // without a vehicle.
    m_vehicleId = INVALID_ID;
    if (IsLocal())
        AnnounceVehicleChange();
    m_weaponGroups->SyncWithVehicle();
    // The wait for a respawn counts from the loss of the vehicle.
    m_respawnWait = 0.0f;
}

void Player::Remove()
{
    Obj::Remove();
    // Looks the vehicle up by id and not with GetVehicle, so a dead one that is still held is
    // removed too.
    if (theObjects && m_vehicleId != INVALID_ID)
        if (Obj* vehicle = theObjects->GetEntityByObjId(m_vehicleId))
            vehicle->Remove();
}

// The player's worth is the money plus the vehicle's value: 500 in money and a vehicle worth 1200
// give 1700. Without a usable vehicle only the money counts.
int Player::GetSchwarz() const
{
    const Vehicle* vehicle = GetVehicle();
    return GetMoney() + (vehicle ? vehicle->GetSchwarz() : 0);
}

int Player::GetSchwarzScaled(const PriceCoeffProvider* provider) const
{
    const Vehicle* vehicle = GetVehicle();
    // The provider's coefficients touch only the vehicle's share; money counts at face value.
    return GetMoney() + (vehicle ? vehicle->GetSchwarzScaled(provider) : 0);
}

void Player::SetBaseCharisma(int value)
{
    m_charisma.SetBaseValue(value);
    // The perks do not watch the value themselves, so they must be told after the change.
    m_perks->OnCharismaChanged();
}

void Player::SetCustomSkin(int mask, uint32_t color0, uint32_t color1, uint32_t color2)
{
    // A skin row is taken once and kept for later calls. A network game takes a free row so that
    // players do not share one; otherwise row 0 is used. When no row is free the whole call has no
    // effect, on the colours and on charisma alike.
    if (m_customSkin.skin == -1)
        m_customSkin.skin = IsLiveNetworkGame() ? TakeNetworkSkin() : 0;
    if (m_customSkin.skin == -1)
        return;
    m_customSkin.mask = mask;
    m_customSkin.colors[0] = color0;
    m_customSkin.colors[1] = color1;
    m_customSkin.colors[2] = color2;
    if (Vehicle* vehicle = GetVehicle())
        vehicle->ApplyCustomSkin(m_customSkin);
    // The scheme counts towards charisma as well as looks, so the perks are brought up to date
    // after the mask is set.
    m_charisma.SetMask(unsigned(mask));
    m_perks->OnCharismaChanged();
}

void Player::PostBuild()
{
    Obj::PostBuild();
    if (m_customSkin.skin == -1)
        return;
    // The vehicle has to finish its own post-build before a skin is put on it.
    if (Vehicle* vehicle = GetVehicle())
        vehicle->PostBuildIfNeeded();
    const CustomSkinInfo skin = m_customSkin;
    // Runs the full call again, which also restores the charisma mask. The row is already set, so
    // no second one is taken.
    SetCustomSkin(skin.mask, skin.colors[0], skin.colors[1], skin.colors[2]);
}

// The base class sees each event first. Its answer counts only for events not handled here; the
// cases below return true whatever it said.
bool Player::ProcessEvent(const GameEvent& event)
{
    const bool handledByObj = Obj::ProcessEvent(event);
    switch (event.m_eventId) {
    case GE_OBJECT_DIE:
        // Any sender may arrive here. RemoveChild changes none of the player's places unless the
        // dead object held one.
        if (theObjects)
            RemoveChild(theObjects->GetEntityByObjId(event.m_sender));
        return true;
    // Only an attacker whose tolerance towards the player is 1 or less starts a battle: 1.0 does,
    // 1.5 does not. An attacker that no longer exists is ignored.
    case GE_UNDER_ATTACK: {
        const Obj* attacker = theObjects ? theObjects->GetEntityByObjId(event.m_param1.AsInt()) : nullptr;
        IRelationTable* relations = GetObjServices().relations;
        if (attacker && relations && relations->GetTolerance(attacker->GetBelong(), GetBelong()) <= 1.0f)
            m_battleState = BATTLE_ON;
        return true;
    }
    case GE_NOTICE_ENEMY:
        m_battleState = BATTLE_ON;
        return true;
    case GE_PLAYER_VEHICLE_HORN:
        // The towns hear the horn of the player's vehicle through the player.
        SendEvent(GE_PLAYER_VEHICLE_HORN, 0.0f, tkx::AIParam(), tkx::AIParam());
        return true;
    case GE_PLAYER_VEHICLE_PART_CHANGED:
        // The parameter is the name of the changed slot, so the groups can update that slot alone.
        m_weaponGroups->OnGunSlotChanged(event.m_param1.AsString());
        return true;
    case GE_DYNAMIC_QUEST_TAKEN:
    case GE_DYNAMIC_QUEST_COMPLETE:
    case GE_DYNAMIC_QUEST_FORGOTTEN:
    case GE_DYNAMIC_QUEST_FAILED: {
        IDynamicQuest* quest = AsDynamicQuest(theObjects ? theObjects->GetEntityByObjId(event.m_sender) : nullptr);
        // A quest without a time limit leaves the flag as it is, since its -1 is below the
        // threshold, while a limit of 0 counts as one. For the others only the taken event sets
        // the flag; completing, forgetting or failing the quest clears it.
        if (quest && quest->GetTimeLimit() > kNoTimeLimit)
            m_timeLimitedQuestTaken = event.m_eventId == GE_DYNAMIC_QUEST_TAKEN;
        return true;
    }
    default:
        return handledByObj;
    }
}

void Player::Update(float dt, int updateKind)
{
    Obj::Update(dt, updateKind);
    if (dt < kShortestFrame)
        return;
    FireWeaponGroups();
    // The camera of a player who is not local is carried along with the vehicle between two calls
    // of SetControlInput.
    if (!IsLocal())
        if (const Vehicle* vehicle = GetVehicle())
            m_camera.WorldOrigin = vehicle->GetPosition() - m_cameraOffset;
    UpdateBattleState(dt);
    UpdateInfoObject(dt);
    // The vehicle test is needed: UpdateTreasureDetector uses the vehicle without checking it.
    if (IsQuestItemPresent(QUEST_ITEM_GOLDSELLECTOR) && GetVehicle())
        UpdateTreasureDetector(dt);
    UpdateRespawnWait(dt);
    UpdateGameClock(dt);
    if (!IsLiveNetworkGame() && GetVehicle())
        CheckAuxGunTimeout(dt);
}

// Events set m_battleState to BATTLE_ON between updates, and the end of this method puts it back
// to BATTLE_COOLING. A value of BATTLE_ON here therefore means that something hostile happened
// since the last update, and a battle lasts only while such events keep coming or the cooldown
// runs.
void Player::UpdateBattleState(float dt)
{
    const int previous = m_previousBattleState;
    if (m_battleState != BATTLE_ON && (previous == BATTLE_ON || previous == BATTLE_COOLING)) {
        m_battleState = BATTLE_COOLING;
        // Only the first quiet update after a battle restarts the cooldown. Restarting it in each
        // one would keep it from ever running out.
        if (previous == BATTLE_ON)
            m_battleCooldown.ResetToMin();
    }
    // Posted only on a change, so a long fight is announced once. A new attack during the cooldown
    // is announced again, because the previous state is then BATTLE_COOLING.
    if ((m_battleState == BATTLE_CALM || m_battleState == BATTLE_ON) && m_battleState != previous && tkx::APP0)
        tkx::APP0->PostEvent(AE_BATTLE_STATE, m_battleState);
    if (m_battleState == BATTLE_COOLING) {
        m_battleCooldown.Advance(dt);
        if (m_battleCooldown.GetValue() >= m_battleCooldown.GetMax()) {
            // Calm is posted once, when the cooldown has run out. Later quiet updates that end
            // here find BATTLE_CALM as the previous state and post nothing.
            m_battleState = BATTLE_CALM;
            if (previous != BATTLE_CALM && tkx::APP0)
                tkx::APP0->PostEvent(AE_BATTLE_STATE, BATTLE_CALM);
        }
    }
    // The outcome has to be stored before the next line overwrites it with the starting value for
    // the next update.
    m_previousBattleState = m_battleState;
    m_battleState = BATTLE_COOLING;
}

// Limits how often the object in front of the player is looked up. With a timeout of 0.5 and
// updates of 0.2, three updates bring the timer to 0.6 and the fourth makes the request.
void Player::UpdateInfoObject(float dt)
{
    if (m_infoTimer < g_GlobalProperties.m_infoObjUpdateTimeout) {
        m_infoTimer += dt;
        return;
    }
    m_infoTimer = 0.0f;
    if (!GetVehicle()) {
        m_infoObjectId = INVALID_ID;
        return;
    }
    // Only leaves a request with the collector. The object itself is chosen in RefreshInfoCone.
    if (DataForRenderCollector* collector = g_GameLogic ? g_GameLogic->GetRenderCollector() : nullptr)
        collector->AddPlayerRequest(GetId());
}

// When the cone cannot be updated for the vehicle, the last object found stays.
void Player::RefreshInfoCone()
{
    if (m_vehicleId != INVALID_ID && m_infoCone->Update(m_vehicleId))
        m_infoObjectId = m_infoCone->FindTarget();
}

// Beeps faster the nearer the closest treasure is. The search through all objects runs only when
// the countdown has ended, not in each update. The caller guarantees a vehicle.
void Player::UpdateTreasureDetector(float dt)
{
    m_beepCountdown -= dt;
    if (m_beepCountdown > 0.0f)
        return;
    // The node of the last beep is removed before a new one is made, so at most one hangs on the
    // vehicle.
    if (m_beepNode) {
        if (SceneGraph* graph = GetSceneGraph())
            graph->RemoveNode(&m_beepNode);
        m_beepNode = nullptr;
    }
    Vehicle* vehicle = GetVehicle();
    const CVector position = vehicle->GetPosition();
    float nearest = FLT_MAX;
    for (const Obj* obj : ObjectsOf<Obj>()) {
        const ITreasureQuest* quest = AsTreasureQuest(obj);
        // Only hunts in progress count, and only when their target still exists and is a Location.
        if (!quest || quest->GetQuestState() != kQuestInProgress)
            continue;
        const Obj* target = theObjects->GetEntityByObjId(quest->GetTargetId());
        if (!IsOfClass(target, "Location"))
            continue;
        const float distance = (static_cast<const PhysicObj*>(target)->GetPosition() - position).Length();
        if (distance < nearest)
            nearest = distance;
    }
    const GlobalProperties& properties = g_GlobalProperties;
    const float maxDistance = properties.m_dqMaxBeepDistance;
    // Guards the division below. Written as a negation, the test also catches a value that is not
    // a number.
    if (!(maxDistance > 0.0f)) {
        m_beepCountdown = properties.m_dqBeepIntervalForMaxDistance;
        return;
    }
    if (nearest < maxDistance && !properties.m_dqBeepSoundName.IsEmpty())
        Beep(vehicle);
    else
        nearest = maxDistance;
    // The pause grows in proportion to the distance. With a maximum of 100 and an interval of 2
    // seconds, a treasure at 25 gives 2 / 100 * 25 = 0.5 seconds. With nothing in range, nearest
    // equals the maximum and the pause is the full 2 seconds.
    m_beepCountdown = properties.m_dqBeepIntervalForMaxDistance / maxDistance * nearest;
}

void Player::Beep(Vehicle* vehicle)
{
    SgNode* node = CreateEffect(g_GlobalProperties.m_dqBeepSoundName, -1, CVector(1.0f, 1.0f, 1.0f), GetId(), false);
    if (!node)
        return;
    SgNode* chassisNode = vehicle->GetChassis() ? vehicle->GetChassis()->GetNode() : nullptr;
    // The effect is of use only if it is a sound source and the chassis has a node to carry it.
    // Otherwise it is removed at once, since nothing else would hold it.
    if (!node->IsKindOf("SgSoundSourceNode") || !chassisNode) {
        if (SceneGraph* graph = GetSceneGraph())
            graph->RemoveNode(&node);
        return;
    }
    const int notLooped = 0;
    // Looping is switched off because each beep is a single sound, and the rhythm comes from
    // m_beepCountdown.
    node->SetParam(kSoundLoopedParam, &notLooped);
    chassisNode->AddChild(node);
    // Remembered so that the next beep can remove it.
    m_beepNode = node;
}

void Player::UpdateRespawnWait(float dt)
{
    // A player without a server id is none of the game's participants: the main-menu level's,
    // while a client sets up its session, has nothing to ask for.
    if (!IsLiveNetworkGame() || GetVehicle() || !IsLocal() || GetBelong() == kSpectatorBelong ||
        GetServerId() == INVALID_ID)
        return;
    // Grows only while the local player has no usable vehicle; ReleaseVehicle sets it back to
    // zero.
    m_respawnWait += dt;
    // Asked in every update from then on, until a vehicle arrives.
    if (m_respawnWait >= g_GlobalProperties.m_timeBeforeRespawn && g_GameLogic)
        if (INetwork* network = g_GameLogic->GetNetwork())
            network->Play();
}

// Keeps whole seconds in an integer and only the remainder as a float, so long games lose no
// precision. A remainder of 0.9 and a step of 0.3 make 1.2: one second is added and 0.2 kept. A
// step of several seconds is added at once.
void Player::UpdateGameClock(float dt)
{
    m_secondFraction += dt;
    const int whole = static_cast<int>(m_secondFraction);
    m_secondFraction -= static_cast<float>(whole);
    m_secondsFromGameStart += whole;
}

// Formats the clock as hours, minutes and seconds: 3725 seconds give 001:02:05. The reference is
// to a member that the next call overwrites, so a caller who wants to keep the text must copy it.
const CStr& Player::GetGameTimeText()
{
    char text[32];
    const int seconds = m_secondsFromGameStart;
    std::snprintf(text, sizeof(text), "%03d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    m_gameTimeText = text;
    return m_gameTimeText;
}

}  // namespace ai
