/*
 * Answers the particle engine from the game's globals, which are read at each call, so the host
 * keeps no state and copes with managers that do not exist yet. A prototype name becomes an id,
 * the id a new object, and the object's id a splinter interface. Without a prototype manager the
 * id is -1, which CreateNewObject turns down with INVALID_ID.
 */
#include "GameLogic/ParticleSplinterHost.h"

#include "Core/stringtkx.h"
#include "Engine/particles/ParticleSplinters.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

namespace ai {

namespace {

class GameParticleSplinterHost final : public tkx::IParticleSplinterHost {
public:
    int GetNetworkMode() override { return g_GameLogic ? g_GameLogic->GetNetworkMode() : NO_NETWORK_GAME; }

    int GetPrototypeId(const char* name) override
    {
        const PrototypeManager* prototypes = GetPrototypeManager();
        return prototypes ? prototypes->GetPrototypeId(CStr(name)) : -1;
    }

    int CreateNewObject(int prototypeId) override
    {
        if (!theObjects || prototypeId < 0)
            return INVALID_ID;
        return theObjects->CreateNewObject(prototypeId, "", INVALID_ID, -1);
    }

    tkx::IParticleSplinter* GetSplinter(int objectId) override
    {
        // The cast tests the object's real class; an object without the interface, or no object,
        // gives null.
        return theObjects ? dynamic_cast<tkx::IParticleSplinter*>(theObjects->GetEntityByObjId(objectId)) : nullptr;
    }

    tkx::SplinterTimes GetSplinterTimes() override
    {
        return {g_GlobalProperties.m_splintersLifeTime, g_GlobalProperties.m_splintersFadeTime,
                g_GlobalProperties.m_timeToCollideWithNpcVehicles};
    }
};

GameParticleSplinterHost g_gameParticleSplinterHost;

}  // namespace

void InstallParticleSplinterHost()
{
    tkx::SetParticleSplinterHost(&g_gameParticleSplinterHost);
}

// Clears the entry only while it is this host, so one installed later by others stays.
void RemoveParticleSplinterHost()
{
    if (tkx::GetParticleSplinterHost() == &g_gameParticleSplinterHost)
        tkx::SetParticleSplinterHost(nullptr);
}

}  // namespace ai
