// Vehicle: the sounds of fighting. The player's weapon-recharge sound, played once through the
// sound manager and not again while it still plays, and the end of the horn when its sound node
// has played out.
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/SoundsServer.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Vehicle.h"
#include "sound/ISoundManager.h"

namespace ai {
namespace {

constexpr const char* kRechargeSoundItem = "S_RECHARGE_WEAPON";
// An AI vehicle honks again after this share of TimeOutToResumeHornIfFriendlyVehicleDisturbing,
// plus up to kHornTimeOutSpread more.
constexpr float kLeastHornTimeOutShare = 0.7f;
constexpr float kHornTimeOutSpread = 0.6f;

// The sound manager while sound is on; null otherwise.
tkx::ISoundManager* ActiveSoundManager()
{
    return CVAR(snd_Enable).GetB() && tkx::APP0 ? tkx::APP0->GetSoundManager() : nullptr;
}

// The first sound of the sounds server's item of that name, -1 when there is none.
int FindItemSound(const char* name)
{
    DataServer* sounds = tkx::APP0 ? tkx::APP0->GetServer(tkx::tkxApplication::kSoundsServer) : nullptr;
    const int item = sounds ? sounds->GetItemByName(CStr(name), true) : -1;
    int32_t sound = -1;
    if (item == -1 || !sounds->GetItemParam(item, SoundsServer::kFirstSoundParam, &sound))
        return -1;
    return sound;
}

}  // namespace

void Vehicle::PlayRechargeSound()
{
    tkx::ISoundManager* sound = m_isPlayerVehicle ? ActiveSoundManager() : nullptr;
    if (!sound)
        return;
    int32_t& channel = m_combat.rechargeSoundChannel;
    if (channel != -1 && sound->IsPlaying(channel))
        return;
    channel = -1;
    const int recharge = FindItemSound(kRechargeSoundItem);
    if (recharge != -1)
        channel = sound->PlaySound(recharge, false);
}

void Vehicle::StopHornWhenDone()
{
    if (!m_hornSound || !m_hornSound->IsFree())
        return;
    SetHorn(false, true);
    if (!m_isPlayerVehicle) {
        const float share = float(tkx::Rand()) / float(tkx::kRandMax) * kHornTimeOutSpread + kLeastHornTimeOutShare;
        m_motion.timeOutToResumeHorn = share * g_GlobalProperties.m_timeOutToResumeHornIfFriendlyVehicleDisturbing;
    }
}

}  // namespace ai
