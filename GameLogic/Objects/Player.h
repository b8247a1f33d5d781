// A Player stands for a human player. It owns the player's vehicle as a child (and the radio and
// upgrade managers, each only when its prototype exists), the money with its notices, the quest
// items carried, the perks and charisma, and the camera the player looks through. The game logic
// lists the players; the first is the local one, for which the vehicle changes are announced and
// the radio listens to the vehicle. Objects come only from "Player" prototypes
// (PlayerPrototypeInfo.h).
//
// Each update runs the battle state machine that switches the music (application event 66554
// with 2 on battle, 0 seven seconds after the last battle event), the info-object timer of the
// smart cursor, the treasure detector while the quest item "quest_goldsellector" is carried, the
// respawn wait of network games and the game clock.
//
// A new player installs its transparency policy (PlayerVehicleTransparency.h) into the world's
// scene graph, which keeps the player's vehicle in sight behind scenery.
//
// The player owns its weapon groups: they are reset at construction, matched with every vehicle
// it takes, fired every update and saved as the WeaponGroupManager element of the runtime state.
//
// Money, bonuses and quest items: PlayerMoney.cpp. Properties and saved state: PlayerData.cpp.
// Script methods: PlayerScriptMethods.cpp. Remote players' input records: PlayerNetInput.cpp.
// Network games' aux and special guns: PlayerNetGuns.cpp; lag compensation:
// PlayerLagCompensation.cpp.
#pragma once
#include "Core/math/CVector.h"
#include "Engine/CameraParams.h"
#include "GameLogic/CustomSkinInfo.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Perks/Charisma.h"
#include "GameLogic/Perks/PerkProps.h"
#include "GameLogic/components/MoneyValue.h"
#include "GameLogic/components/RatedValue.h"

#include <deque>
#include <memory>

namespace ai {

class InfoCone;
class PlayerPrototypeInfo;
class WeaponGroupManager;

// Application events of the player: the local player's vehicle changed; the music's battle state
// (the state); the money changed (new, previous); money was added or taken (the change); the
// quest items changed; a notice for the interface (code, number, second number or text).
constexpr int AE_PLAYER_VEHICLE_CHANGED = 66544;
constexpr int AE_BATTLE_STATE = 66554;
constexpr int AE_MONEY_CHANGED = 66558;
constexpr int AE_MONEY_ADDED = 66559;
constexpr int AE_QUEST_ITEMS_CHANGED = 66562;
constexpr int AE_PLAYER_NOTICE = 66563;

// The codes of AE_PLAYER_NOTICE.
constexpr int kNoticeMoneyGiven = 16;
constexpr int kNoticeMoneyTaken = 17;
constexpr int kNoticeQuestItemAdded = 22;
constexpr int kNoticeQuestItemRemoved = 23;
constexpr int kNoticeBonus = 24;

enum PlayerBattleState : int {
    BATTLE_CALM = 0,
    BATTLE_ON = 2,
    BATTLE_COOLING = 3,
    BATTLE_INITIAL = 4,
};

// A remote player's input as its packets carry it: the sender's time stamp in milliseconds, the
// fire buttons of weapon groups 0 to 4 in bits 0 to 4 and the recharge request in bit 15.
struct InputRecord {
    int32_t time = 0;
    uint32_t buttons = 0;
};

class Player : public Obj, public IPlayer {
public:
    explicit Player(const PlayerPrototypeInfo* prototype);
    ~Player() override;

    Object* Clone() const override;
    bool ProcessEvent(const GameEvent& event) override;
    // Obj's, then the vehicle's removal.
    void Remove() override;
    // Obj's; the vehicle and the upgrade manager pass with the player.
    void PassToAnotherMap() override;
    void Update(float dt, int updateKind) override;
    bool AddChild(Obj* child) override;
    bool CanAddChild(const tkx::Class* cl) const override;
    bool RemoveChild(Obj* child) override;
    int GetSchwarzScaled(const PriceCoeffProvider* provider) const override;
    int GetSchwarz() const override;
    // The radio manager, then the upgrade manager, each when its prototype exists.
    void Build() override;
    // A custom skin with an id paints the vehicle again, once the vehicle is built.
    void PostBuild() override;

    // Money 12, ModelName 45, skin 46, cfg 47; the others are Obj's (PlayerData.cpp).
    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    // The quest items (static part) and the clocks, charisma and perks (runtime part).
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // IPlayer.
    void OnAddedToGame() override {}
    // Null when it has none, or the vehicle is dead, removed or inside a repository.
    Vehicle* GetVehicle() override;
    Vehicle* GetVehicle() const;
    // The camera as given; the offset from the vehicle to the camera is kept.
    void SetControlInput(const CameraParams& camera) override;
    void SetFireButton(int group, bool pressed) override;
    // With a vehicle, the object under the cursor from the info cone of the camera and cursor.
    void RefreshInfoCone() override;
    const InfoCone& GetInfoCone() const { return *m_infoCone; }
    void SetCompassDestination(int objectId) override { m_compassTarget = objectId; }

    // "%03d:%02d:%02d" of the hours, minutes and seconds since the game started.
    const CStr& GetGameTimeText();
    int GetSecondsFromGameStart() const { return m_secondsFromGameStart; }
    const CameraParams& GetCamera() const { return m_camera; }
    ObjId GetInfoObjectId() const { return m_infoObjectId; }
    ObjId GetCompassTarget() const { return m_compassTarget; }
    ObjId GetRadioManagerId() const;
    Obj* GetUpgradeManager() const { return m_upgradeManager; }
    int GetBattleState() const { return m_previousBattleState; }
    float GetBeepCountdown() const { return m_beepCountdown; }
    float GetRespawnWait() const { return m_respawnWait; }
    bool IsVehicleDestroyed() const { return m_vehicleDestroyed; }
    void SetVehicleDestroyed() { m_vehicleDestroyed = true; }
    bool IsTimeLimitedQuestTaken() const { return m_timeLimitedQuestTaken; }
    const CStr& GetModelName() const { return m_modelName; }
    const CStr& GetNetName() const { return m_netName; }
    void SetNetName(const CStr& name) { m_netName = name; }
    // The local player is the first of the game logic's players.
    bool IsLocal() const;
    // Another machine drives the vehicle: neither the local player nor a bot.
    bool IsRemote() const;
    // The local player when it is a Player; null otherwise.
    static Player* GetLocal();

    // Money, bonuses and quest items (PlayerMoney.cpp).
    int GetMoney() const { return m_money.Get(); }
    // A negative amount takes at most what the player has; the sum stops at the int range.
    void AddMoney(int amount, bool notify);
    void GiveBonus(int kind);
    void AddFastCompletionBonus(int count);
    bool AddQuestItem(const CStr& prototypeName, bool silent);
    bool RemoveQuestItem(const CStr& prototypeName);
    bool IsQuestItemPresent(const CStr& prototypeName) const;
    const tkx::Vector<CStr>& GetQuestItems() const { return m_questItems; }
    MoneyValue& Money() { return m_money; }

    // Perks and charisma; the script methods switch perks and set the base charisma.
    PerkProps& GetPerks() { return *m_perks; }
    Charisma& GetCharisma() { return m_charisma; }
    void SetBaseCharisma(int value);

    // The custom skin; id -1 while none is taken.
    const CustomSkinInfo& GetCustomSkin() const { return m_customSkin; }
    // Takes a skin id when there is none (0 outside network games; in a network game a free one
    // of the game's skin manager, and nothing is set when none is free), stores the mask and
    // colours, paints the vehicle and sets the charisma's mask part.
    void SetCustomSkin(int mask, uint32_t color0, uint32_t color1, uint32_t color2);
    // The current profile's paint scheme and colours as the custom skin; nothing without a
    // profile, its scheme or three colours.
    void ApplyProfileSkin();
    // The skin id goes back to the game's skin manager and becomes -1; the destructor does the
    // same, so that a player leaving a network game frees its skin.
    void ReleaseNetSkin();

    // The weapon groups of the player's guns (WeaponGroupManager.h).
    WeaponGroupManager& GetWeaponGroups() { return *m_weaponGroups; }

    // The aux gun timer is read and saved here; network games run it.
    RatedValue& GetAuxGunTimer() { return m_auxGunTimer; }
    bool IsAuxGunTimerRunning() const { return m_auxGunTimerRunning; }
    // The aux gun given: the timer's maximum and value become the time-out (through their hooks)
    // and it runs.
    void StartAuxGunTimeout(float timeOut);
    bool IsSpecialGunGiven() const { return m_specialGunGiven; }
    void SetSpecialGunGiven(bool given) { m_specialGunGiven = given; }
    void PauseAuxGunTimeout(bool pause);

    // Network input (PlayerNetInput.cpp). The queue keeps the newest kMaxInputRecords records, so
    // that records stamped in the future cannot grow it without bound.
    static constexpr size_t kMaxInputRecords = 256;
    void PushInputRecord(const InputRecord& record);
    // Applies the last record older than t (the first when none is, the last when every record
    // is) to the weapon groups; the number of records before it, which the caller may drop.
    int ReplayInputRecords(int32_t t);
    const std::deque<InputRecord, tkx::KernelAllocator<InputRecord>>& GetInputRecords() const { return m_inputRecords; }
    // The server replays the input net_vehicleInterpolationLatency behind the real time and
    // drops what it has passed; a player without a vehicle holds no aux or special gun; then the
    // aux gun's time-out and the special gun's use run.
    void UpdateOnServer(float dt) override;
    // A client replays the relayed input as the server does, on the server's clock.
    void UpdateOnClient(float dt) override;

    // The aux and special guns of network games (PlayerNetGuns.cpp). Once the running aux gun
    // timer has reached its minimum, the aux slot goes back to what the upgrade manager has
    // there when it is the manager's main or aux gun slot (else it is emptied) and the gun
    // leaves the world; the slot of a remote player's vehicle is emptied through the network. A vehicle without a part in the aux slot is a data
    // error: logged and asserted, nothing changes.
    void CheckAuxGunTimeout(float dt);
    // The special gun given is used up once its charge and any limited pool are empty: the slot is
    // emptied as the aux gun's. A part that is not a gun asserts and is left alone.
    void CheckSpecialGunUsedUp();

    // The names of the properties.
    static void RegisterProperties();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // The slot as the upgrade manager has it when it governs the slot; else emptied.
    void RestoreUpgradeSlot(Vehicle& vehicle, const CStr& slot);
    // The queue replayed at t, the older records dropped.
    void ReplayAndDrop(int32_t t);
    // The weapon groups fire, with lag compensation for a remote player on a server
    // (PlayerLagCompensation.cpp).
    void FireWeaponGroups();
    // A server's clock offset of this player's entry in the players table; false elsewhere and
    // beyond the table.
    bool GetShooterClockOffset(int32_t& offset) const;
    void TakeVehicle(Vehicle* vehicle);
    void ReleaseVehicle(Vehicle* vehicle);
    // The radio manager (un)subscribes to the vehicle's death, broken part and critical hit.
    void SetRadioListening(Obj* vehicle, bool listen);
    void AnnounceVehicleChange();
    // The local player in single player and ordinary play: AE_TOWN_ENTRY_OFFER with the town
    // whose entry zone holds the vehicle and 1, or -1 and 0.
    void ReportTownOfVehicle() const;
    void CreateChild(const CStr& prototypeName, const char* name);
    void UpdateBattleState(float dt);
    void UpdateInfoObject(float dt);
    void UpdateTreasureDetector(float dt);
    // A one-shot beep on the vehicle's chassis.
    void Beep(Vehicle* vehicle);
    void UpdateRespawnWait(float dt);
    void UpdateGameClock(float dt);
    // A network game puts the multiplayer type's three gun slots into groups 0 to 2.
    void SetUpNetworkWeaponGroups();
    void OnMoneyChanged(int previous);
    void ReadAuxGunTimer(const char* text);

    MoneyValue m_money;
    ObjId m_vehicleId = INVALID_ID;
    Obj* m_radioManager = nullptr;
    tkx::Vector<CStr> m_questItems;
    Obj* m_upgradeManager = nullptr;
    ObjId m_infoObjectId = INVALID_ID;
    std::unique_ptr<InfoCone> m_infoCone;
    float m_infoTimer = 0.0f;
    float m_beepCountdown = 0.0f;
    SgNode* m_beepNode = nullptr;
    Charisma m_charisma;
    std::unique_ptr<PerkProps> m_perks;
    std::unique_ptr<WeaponGroupManager> m_weaponGroups;
    int m_battleState = BATTLE_INITIAL;
    int m_previousBattleState = BATTLE_INITIAL;
    RatedValue m_battleCooldown{7.0f, 0.0f, 7.0f, 1.0f};
    CStr m_modelName;
    int m_skinNumber = 0;
    int m_configurationNumber = 0;
    CustomSkinInfo m_customSkin;
    bool m_timeLimitedQuestTaken = false;
    int m_vehiclesNamed = 0;
    bool m_vehicleDestroyed = false;
    CameraParams m_camera;
    CVector m_cameraOffset{0.0f, 0.0f, 0.0f};
    bool m_auxGunTimerRunning = false;
    bool m_specialGunGiven = false;
    RatedValue m_auxGunTimer{0.0f, 0.0f, 10.0f, -1.0f};
    CStr m_netName;
    std::deque<InputRecord, tkx::KernelAllocator<InputRecord>> m_inputRecords;
    float m_respawnWait = 0.0f;
    float m_secondFraction = 0.0f;
    int m_secondsFromGameStart = 0;
    CStr m_gameTimeText;
    ObjId m_compassTarget = INVALID_ID;
};

}  // namespace ai
