// What the game logic needs of the managers that other game subsystems own. The game logic makes
// each by its class name through the kernel and reaches it through the interface below that its
// class implements; while a class is not registered the manager is absent and the game logic
// leaves out what the manager would do. The current AI manager is reached through
// GetCurrentAIManager by the code that reads the frame step.
#pragma once
#include "GameLogic/Objects/Base/ObjAI.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/ContainerServices.h"

#include <cstddef>
#include <cstdint>

class CStr;
class Object;

namespace tkx {
struct NetAddress;
struct NetPacketGameStats;
}  // namespace tkx
namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class NetTeamManager;
class Obj;
struct PathPoint;

// The manager of that class made through the kernel, holding one count; null while the class is
// not registered.
Object* NewManager(const char* className);
// Gives the count back; the pointer becomes null.
void ReleaseManager(Object*& manager);
// The manager's interface; null for a null manager or a class that does not implement it.
template <class Interface> Interface* ManagerAs(Object* manager)
{
    return dynamic_cast<Interface*>(manager);
}

// Network modes of INetwork::GetNetworkMode.
constexpr int NO_NETWORK_GAME = 0;
constexpr int SERVER_GAME = 1;
constexpr int CLIENT_GAME = 2;

// Class "Network": the multiplayer object, for the program's lifetime.
class INetwork {
public:
    virtual int GetNetworkMode() const = 0;
    // The difficulty the network game was started with.
    virtual unsigned GetNetworkDifficulty() const = 0;
    // Steps a running network game; nothing without one.
    virtual void Update(float dt) = 0;
    // Stops a running network game and frees its resources.
    virtual void Shutdown() = 0;
    // The players table overlay of a network game.
    virtual void DrawPlayersTable() = 0;
    // The number of teams of the running game.
    virtual int GetTeamCount() const = 0;
    // The network layer's diagnostics: the statistics reset and dump, the frequency-table dump,
    // and the two lists of statistics lines that the network overlay draws.
    virtual void ResetStatistics() = 0;
    virtual void DumpStatistics() = 0;
    virtual void DumpFrequencyTable() = 0;
    virtual void GetStatisticsLines(tkx::Vector<CStr>& first, tkx::Vector<CStr>& second) = 0;
    // The type of the running network game: 0 applies no damage, 1 every damage, above 1 friendly
    // hits only with friendly fire on.
    virtual int GetNetworkGameType() const = 0;
    // A server tells the clients of the damage it applied to a vehicle (by its server id and the
    // slot of the part hit), which they apply to their copy.
    virtual void SendVehicleDamage(ObjId vehicle, const CStr& partName, float healthLoss, float durabilityLoss,
                                   int damageType, int criticalHitType, int attackerBelong) = 0;
    // A client asks the server to create a shell the local player fired: the firing gun's id, the
    // shell's position and its direction.
    virtual void SendCreateShell(const Obj& shell) = 0;
    // The local player's weapon groups changed their fire buttons (the mask) or the reload flag:
    // a client tells the server, a server its playing clients, on the server's clock.
    virtual void SendWeaponUpdate(uint16_t fireMask, bool reload) = 0;
    // A server puts a bot player that has lost its vehicle back into play; false for anything
    // else.
    virtual bool RespawnBot(Obj* bot) = 0;
    // The local player asks to enter play (the server puts it in at once); false when it has a
    // vehicle or cannot play now.
    virtual bool Play() = 0;
    // A server tells the playing clients that the object of the server id is gone.
    virtual void SendDeleteObject(ObjId serverId) = 0;
    // The network players' clocks and parts. A server asks the client whose player drives the
    // vehicle to replace the part in the slot by one of the prototype (-1 removes it); the old
    // id names the part there now. A client's clock offset: what it adds to its real time to get
    // the server's (0 elsewhere). On a server, the clock offset of the participant at that place
    // of the players table (the game logic's players in order); false beyond the table.
    virtual void SendReplaceVehiclePart(const Obj& vehicle, const CStr& slot, int prototypeId, int oldPrototypeId) = 0;
    // A server tells the client whose player drives the vehicle of a gun of the prototype it gave
    // that vehicle: the client gives its own vehicle the gun, whose states the server's copy follows.
    virtual void SendAddObjToRepository(const Obj& vehicle, int prototypeId) = 0;
    virtual int32_t GetClockOffset() const = 0;
    virtual bool GetParticipantClockOffset(size_t participant, int32_t& offset) const = 0;
    // The multiplayer windows' requests. Hosting a game on the map with the vehicle (the
    // difficulty is the multiplayer type's index, the time limit in minutes); joining the server
    // at the address (an address 0 resolves the host text, an empty text is refused); stopping
    // the running game (false, with a message, without one). Each reports its own failures.
    virtual bool StartServer(const CStr& description, uint16_t port, const CStr& password, const CStr& mapName,
                             const CStr& vehicle, int difficulty, uint8_t teamCount, uint8_t maxPlayers,
                             uint8_t numBots, int fragLimit, uint32_t timeLimitMinutes) = 0;
    virtual bool ConnectToServer(const tkx::NetAddress& address, const CStr& hostText, const CStr& password) = 0;
    virtual bool Stop() = 0;
    // The LAN locator: its sockets opened (startNetwork initialises the network layer first),
    // whether they are, and a server query broadcast; every answer is posted as an application
    // event with its server's description.
    virtual bool OpenLocators(bool startNetwork) = 0;
    virtual bool AreLocatorsOpen() const = 0;
    virtual bool SendServerQuery() = 0;
    // The team-join window's requests: the local player asks to join the team of the index, or
    // to watch (the answer comes as AE_NETWORK_TEAM_JOINED); false when refused at once.
    virtual bool JoinTeam(int team) = 0;
    virtual bool JoinSpectators() = 0;
    // The last statistics table (a server's as built, a client's as received), the teams of the
    // running game, and whether the game has reached its end.
    virtual const tkx::NetPacketGameStats& GetGameStats() const = 0;
    virtual const NetTeamManager& GetTeams() const = 0;
    virtual bool IsGameFinished() const = 0;

protected:
    ~INetwork() = default;
};

// Class "ProfileManager".
class IProfileManager {
public:
    virtual void SaveCurrentProfile() = 0;

protected:
    ~IProfileManager() = default;
};

// Class "NetTeamManager": the network team setup that each profile keeps.
class INetTeamSetup {
public:
    virtual void SetUpTeams(int count) = 0;
    // The "NetTeamManager" child of the profile element; written back into one.
    virtual void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* profileElement) = 0;
    virtual void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* profileElement) = 0;

protected:
    ~INetTeamSetup() = default;
};

// The resource and vehicle part types, the objects' resource types (ResourceManager.h); the game
// logic makes the one manager itself.
class IResourceManager : public IResourceTypes {
public:
    virtual void Load(const CStr& resourceTypesPath, const CStr& vehiclePartTypesPath) = 0;
    virtual void Clear() = 0;

protected:
    ~IResourceManager() = default;
};

// A manager filled from one data file named by the global properties: class "AffixManager"
// (Affixes).
class IDataFileManager {
public:
    virtual void LoadFromFile(const CStr& path) = 0;
    virtual void Clear() = 0;

protected:
    ~IDataFileManager() = default;
};

// Class "ExternalPaths": the level's named routes. A name that is not stored logs a warning
// and gives the empty list.
class IExternalPaths {
public:
    virtual const tkx::Vector<PathPoint>& GetPath(const CStr& name) const = 0;

protected:
    ~IExternalPaths() = default;
};

// Class "AIManager": the decision matrices' functions and the frame step the AI and the
// objects' timeouts read.
class IAIManager : public IAIFunctionRegistry {
public:
    virtual void SetFrameStep(float dt, int updateKind) = 0;

protected:
    ~IAIManager() = default;
};

IAIManager* GetCurrentAIManager();
void SetCurrentAIManager(IAIManager* manager);

}  // namespace ai
