/*
 * Runs a bot frame by frame and through events. Update counts down the enemy timer and then either
 * drives and fires the vehicle or, once after a loss, asks the network for a respawn. ProcessEvent
 * chooses the enemy, which is kept as an id only; DriveAndFire and AttackEnemy look the object up
 * anew, so an enemy that has gone is noticed instead of being used. On a server the constructor
 * borrows a skin number and the destructor hands it back.
 */
#include "GameLogic/Objects/BotPlayer.h"

#include "Core/Assert.h"
#include "GameLogic/BotPathCache.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/BotPlayerPrototypeInfo.h"
#include "GameLogic/Objects/PlayerScriptMethods.h"
#include "GameLogic/SkinManager.h"

namespace ai {
namespace {

constexpr float kShortestFrame = 0.001f;
// A vehicle farther than this (squared) from where the last update left it has jumped.
constexpr float kJumpDistanceSq = 100.0f;
constexpr const char* kNotSavedText = "Bots cannot be saved or loaded!";

bool IsServer()
{
    return g_GameLogic && g_GameLogic->GetNetworkMode() == SERVER_GAME;
}

SkinManager* Skins()
{
    return g_GameLogic ? dynamic_cast<SkinManager*>(g_GameLogic->GetSkinManager()) : nullptr;
}

// The graph stays the property of the cache; null means there is no game logic or no cache of this
// type.
const BotPathGraph* PathGraph()
{
    const auto* cache = g_GameLogic ? dynamic_cast<const BotPathCache*>(g_GameLogic->GetBotPathCache()) : nullptr;
    return cache ? &cache->GetGraph() : nullptr;
}

Obj* FindObj(ObjId id)
{
    return theObjects && id != INVALID_ID ? theObjects->GetEntityByObjId(id) : nullptr;
}

}  // namespace

tkx::Class BotPlayer::s_class = {"BotPlayer", sizeof(BotPlayer), &CannotCreateDirectly, &Player::StaticClass, -1,
                                 g_playerScriptMethods};

bool BotPlayerPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PlayerPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_timeoutToChangeEnemy, node, "TimeoutToChangeEnemy");
    int points = 0;
    // A missing or negative value keeps the default; 0 is accepted.
    if (ReadIntAttribute(points, node, "NumPointsInPath") && points >= 0)
        m_numPointsInPath = points;
    return true;
}

Obj* BotPlayerPrototypeInfo::CreateObject() const
{
    return new BotPlayer(this);
}

BotPlayer::BotPlayer(const BotPlayerPrototypeInfo* prototype) : Player(prototype)
{
    // Outside a server the skin number stays -1, which also tells the destructor that there is
    // nothing to hand back.
    if (!IsServer())
        return;
    if (SkinManager* skins = Skins())
        m_botSkinNumber = skins->TakeNetSkin();
    const tkx::Vector<TeamColorScheme>& schemes = g_GlobalProperties.m_teamColorSchemes;
    // A number beyond the colour schemes gives no custom skin but is kept, so that it is still
    // returned to the skin manager.
    if (m_botSkinNumber >= 0 && m_botSkinNumber < static_cast<int>(schemes.size())) {
        const uint32_t* colors = schemes[m_botSkinNumber].m_colors;
        SetCustomSkin(1, colors[0], colors[1], colors[2]);
    }
}

BotPlayer::~BotPlayer()
{
    if (m_botSkinNumber >= 0 && IsServer())
        if (SkinManager* skins = Skins())
            skins->FreeNetSkin(m_botSkinNumber);
}

Object* BotPlayer::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

const BotPlayerPrototypeInfo* BotPlayer::BotPrototype() const
{
    return static_cast<const BotPlayerPrototypeInfo*>(GetPrototypeInfo());
}

void BotPlayer::Update(float dt, int updateKind)
{
    Player::Update(dt, updateKind);
    // The player's own update has run by now; frames under a millisecond skip the bot's part and
    // do not count toward its timer.
    if (dt < kShortestFrame)
        return;
    // The timer may run far below zero; it is only ever compared with zero.
    m_changeEnemyTimer -= dt;
    if (Vehicle* vehicle = GetVehicle())
        DriveAndFire(*vehicle, dt);
    else if (m_hadVehicle)
        OnVehicleLost();
}

void BotPlayer::DriveAndFire(Vehicle& vehicle, float dt)
{
    m_hadVehicle = true;
    const CVector position = vehicle.GetPosition();
    // A new path is due when the vehicle stands idle or has jumped. A move of (6, 0, 8) is exactly
    // 100 squared and still counts as driving; (6, 0, 9) gives 117 and counts as a jump, so the
    // old path is replaced.
    if (vehicle.GetMoveStatus() == 0 || (position - m_lastPosition).LengthSq() > kJumpDistanceSq) {
        const BotPlayerPrototypeInfo* prototype = BotPrototype();
        const CVector direction = vehicle.GetDirection();
        tkx::Vector<PathPoint> path;
        // An empty graph stands in when no cache exists, so the path builder always gets a valid
        // reference.
        static const BotPathGraph kNoGraph;
        const BotPathGraph* graph = PathGraph();
        BuildBotPath(graph ? *graph : kNoGraph, {position.x, position.z}, {direction.x, direction.z},
                     prototype ? prototype->GetNumPointsInPath() : 0, path);
        vehicle.SetExternalPath(path);
    }
    if (m_enemyId != INVALID_ID) {
        if (Obj* enemy = FindObj(m_enemyId)) {
            vehicle.FireInBursts(true, dt, enemy);
        } else {
            // The enemy is gone: firing is stopped once, and the zeroed timer lets the next
            // noticed enemy be taken without waiting.
            vehicle.FireInBursts(false, 0.0f, nullptr);
            m_enemyId = INVALID_ID;
            m_changeEnemyTimer = 0.0f;
        }
    }
    m_lastPosition = position;
}

// Clearing m_hadVehicle at the end limits the request to one per loss, until DriveAndFire sets the
// flag again. As it starts out true, a bot that has no vehicle at its first full update asks for
// one too.
void BotPlayer::OnVehicleLost()
{
    if (g_GameLogic)
        if (INetwork* network = g_GameLogic->GetNetwork())
            network->RespawnBot(this);
    m_enemyId = INVALID_ID;
    m_changeEnemyTimer = 0.0f;
    m_hadVehicle = false;
    // Asked again because the respawn may already have supplied a vehicle; its position then does
    // not count as a jump.
    const Vehicle* vehicle = GetVehicle();
    m_lastPosition = vehicle ? vehicle->GetPosition() : CVector(0.0f, 0.0f, 0.0f);
}

bool BotPlayer::ProcessEvent(const GameEvent& event)
{
    const bool handled = Player::ProcessEvent(event);
    switch (event.m_eventId) {
    case GE_UNDER_ATTACK:
        AttackEnemy();
        return true;
    case GE_NOTICE_ENEMY:
        // With a timeout of 5 s, an enemy noticed at once is kept against a notice after 3 s, and
        // one after 6 s replaces it. Ignored notices still count as handled.
        if (m_changeEnemyTimer <= 0.0f) {
            m_enemyId = event.m_param1.AsInt();
            const BotPlayerPrototypeInfo* prototype = BotPrototype();
            m_changeEnemyTimer = prototype ? prototype->GetTimeoutToChangeEnemy() : 0.0f;
        }
        return true;
    default:
        return handled;
    }
}

bool BotPlayer::AttackEnemy()
{
    Vehicle* vehicle = GetVehicle();
    if (!vehicle)
        return false;
    // No enemy, a vanished one and one that is no physic object all end in dropping the role.
    Obj* enemy = FindObj(m_enemyId);
    if (enemy && enemy->IsKindOf(PhysicObj::StaticClass())) {
        vehicle->StartAttack(enemy, nullptr);
        return true;
    }
    vehicle->RemoveRole();
    return false;
}

void BotPlayer::LoadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*)
{
    tkx::Assert(false, kNotSavedText);
}

void BotPlayer::LoadRuntimeFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*)
{
    tkx::Assert(false, kNotSavedText);
}

void BotPlayer::SaveToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*)
{
    tkx::Assert(false, kNotSavedText);
}

void BotPlayer::SaveRuntimeToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*)
{
    tkx::Assert(false, kNotSavedText);
}

}  // namespace ai
