// The game's console commands: the map commands, the network diagnostics, the process dump, the
// shores, the player statistics, the post effects, the cursor and random affixes for the
// player's gun. Every reply goes to the console; names read from the first argument are cut to
// 50 characters.
#include "Core/AIParam.h"
#include "Core/NumberText.h"
#include "Core/Tokenizer.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/ui/WndStation.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Statistic/StatisticManager.h"

namespace {

// An id links a name in kCommands to its case in OnConsoleCommand, so a new command with an action
// needs an entry in all three places. The values need not be contiguous, but each must be unique.
enum GameCommand : int {
    CMD_MAP = 0x1000,
    CMD_MUSIC = 0x1001,
    CMD_DEBUG = 0x1002,
    CMD_RELOAD = 0x1003,
    CMD_NOCLIP = 0x1005,
    CMD_GOTO = 0x1006,
    CMD_SAVE_WORLD = 0x1007,
    CMD_SAVE_SERVERS = 0x1008,
    CMD_RESET_UNITS = 0x1009,
    CMD_CINEMATIC = 0x1011,
    CMD_SET_PROFILE = 0x1012,
    CMD_NET_RESET_STATS = 0x1013,
    CMD_NET_DUMP_STATS = 0x1014,
    CMD_NET_DUMP_FREQ_TABLE = 0x1015,
    CMD_MINI_DUMP = 0x1016,
    CMD_NEXT_MAP = 0x1017,
    CMD_REBUILD_SHORES = 0x1018,
    CMD_SHOW_PLAYER_STATS = 0x1020,
    CMD_POST_EFFECT_RELOAD = 0x1021,
    CMD_POST_EFFECT = 0x1022,
    CMD_POST_EFFECT_SET_PARAM = 0x1023,
    CMD_POST_EFFECT_KILL = 0x1024,
    CMD_DX_CURSOR = 0x1025,
    CMD_APPLY_AFFIXES = 0x1026,
};

// The name is what the player types, and the id is what comes back to OnConsoleCommand.
struct CommandEntry {
    const char* name;
    int id;
};

// In registration order; the commands without an action are accepted and do nothing.
constexpr CommandEntry kCommands[] = {
    {"map", CMD_MAP},
    {"music", CMD_MUSIC},
    {"reload", CMD_RELOAD},
    {"debug", CMD_DEBUG},
    {"noclip", CMD_NOCLIP},
    {"goto", CMD_GOTO},
    {"saveWorld", CMD_SAVE_WORLD},
    {"saveServers", CMD_SAVE_SERVERS},
    {"resetUnits", CMD_RESET_UNITS},
    {"cinematic", CMD_CINEMATIC},
    {"setProfile", CMD_SET_PROFILE},
    {"net_resetStats", CMD_NET_RESET_STATS},
    {"net_dumpStats", CMD_NET_DUMP_STATS},
    {"net_dumpFreqTable", CMD_NET_DUMP_FREQ_TABLE},
    {"miniDump", CMD_MINI_DUMP},
    {"nextmap", CMD_NEXT_MAP},
    {"g_rebuildshores", CMD_REBUILD_SHORES},
    {"showPlayerStats", CMD_SHOW_PLAYER_STATS},
    {"g_postEffectReload", CMD_POST_EFFECT_RELOAD},
    {"g_postEffect", CMD_POST_EFFECT},
    {"g_postEffectKill", CMD_POST_EFFECT_KILL},
    {"g_postEffectSetParam", CMD_POST_EFFECT_SET_PARAM},
    {"dxCursor", CMD_DX_CURSOR},
    {"g_applyAffixes", CMD_APPLY_AFFIXES},
};

constexpr int kLongestName = 50;
// "/g_applyAffixes" without a count gives the player's gun this many.
constexpr int kDefaultAffixCount = 2;
// The usage reply in OnConsoleCommand spells this limit out as text: change both together.
constexpr int kMostAffixes = 16;

// Token 1 cut to kLongestName characters.
struct NameToken {
    // The buffer has one character more than kLongestName, for the terminating zero. Callers make
    // sure that token 1 exists before they build one.
    explicit NameToken(const tkx::Tokenizer& arguments) { arguments.GetToken(1, text, sizeof text); }
    char text[kLongestName + 1];
};

// The format must take the name first, as %s, and then one floating-point value.
CStr Formatted(const char* format, const char* name, float value)
{
    CStr text;
    text.Format(format, name, value);
    return text;
}

// The first gun of the player's vehicle in slot order, or null.
ai::Gun* PlayerGun(const ai::Obj* vehicle)
{
    // Null for a missing vehicle and for an object of another class; no slot then yields a gun and
    // the result is null.
    const auto* parts = dynamic_cast<const ai::ComplexPhysicObj*>(vehicle);
    // A slot may be empty or hold a part that is not a gun: the cast gives null for both and the
    // search goes on to the next slot.
    for (const CStr* slot : ai::g_GunSlotNames)
        if (ai::Gun* gun = parts ? dynamic_cast<ai::Gun*>(parts->GetPartByName(*slot)) : nullptr)
            return gun;
    return nullptr;
}

// The count of "/g_applyAffixes [count]", 0 when the argument is no count in range.
int AffixCount(const tkx::Tokenizer& arguments, int tokens)
{
    // The command itself is token 0, so an argument exists from two tokens on. "/g_applyAffixes"
    // alone gives 2 and "/g_applyAffixes 5" gives 5, while 0, 20 or a word that is no number gives
    // 0. Zero can mark the failure because it lies outside the accepted range.
    int count = kDefaultAffixCount;
    if (tokens >= 2 && tkx::ReadLeadingInt(arguments.GetToken(1), count) != tkx::NumberStatus::Read)
        return 0;
    return count >= 1 && count <= kMostAffixes ? count : 0;
}

// Returns the text to print in every case, so a missing vehicle or gun is a reply like the result.
// The count must already be in range, as AffixCount delivers it.
CStr ApplyAffixesToPlayerGun(int count)
{
    ai::Obj* vehicle = ai::g_GameLogic ? ai::g_GameLogic->GetPlayerVehicle() : nullptr;
    if (!vehicle)
        return "The player has no vehicle\n";
    ai::Gun* gun = PlayerGun(vehicle);
    if (!gun)
        return "The player's vehicle has no gun\n";
    gun->ApplyRandomAffixes(count);
    CStr text;
    // The properties are read after the affixes are applied, so the reply shows the gun's new
    // values.
    text.Format("%s: FiringRate %.3f, Price %.0f\n", gun->GetDisplayName().c_str(),
                double(gun->GetProperty("FiringRate").AsFloat()), double(gun->GetProperty("Price").AsFloat()));
    return text;
}

}  // namespace

void CTessark3d::RegisterGameCommands()
{
    for (const CommandEntry& command : kCommands)
        RegisterApplicationCommand(command.name, command.id);
}

// The base class gets every command first, whatever its id. The argument count taken afterwards
// includes the command's own name.
void CTessark3d::OnConsoleCommand(int commandId, tkx::Tokenizer& arguments)
{
    tkxApplication::OnConsoleCommand(commandId, arguments);
    const int tokens = arguments.CountTokens();
    switch (commandId) {
    case CMD_MAP:
    case CMD_NEXT_MAP:
        // Both commands share one handler; the flag tells it which of the two was typed.
        MapCommand(arguments, commandId == CMD_NEXT_MAP);
        break;
    case CMD_NET_RESET_STATS:
        // Without a running network game this command and the two dumps below do nothing and print
        // no reply.
        if (ai::INetwork* network = RunningNetworkGame())
            network->ResetStatistics();
        break;
    case CMD_NET_DUMP_STATS:
        if (ai::INetwork* network = RunningNetworkGame())
            network->DumpStatistics();
        break;
    case CMD_NET_DUMP_FREQ_TABLE:
        if (ai::INetwork* network = RunningNetworkGame())
            network->DumpFrequencyTable();
        break;
    case CMD_MINI_DUMP:
        WriteDump();
        break;
    case CMD_REBUILD_SHORES:
        // The shores belong to the loaded world's landscape; without a world the command does
        // nothing.
        if (World* world = m_worldHolder ? m_worldHolder->GetWorld() : nullptr)
            world->GetLandscape().BuildShoreGeometry();
        break;
    case CMD_SHOW_PLAYER_STATS:
        if (ai::g_StatisticManager)
            PrintToConsole(ai::g_StatisticManager->DumpToText());
        break;
    case CMD_POST_EFFECT_RELOAD:
        ReloadPostEffects();
        break;
    case CMD_POST_EFFECT:
    case CMD_POST_EFFECT_KILL:
        // HasArgument has already printed the prompt when it returns false, so nothing more is
        // said here.
        if (HasArgument(tokens, "input name of effect\n"))
            PostEffectCommand(arguments, tokens, commandId == CMD_POST_EFFECT_KILL);
        break;
    case CMD_POST_EFFECT_SET_PARAM:
        if (HasArgument(tokens, "input name of param\n"))
            PostEffectParamCommand(arguments, tokens);
        break;
    case CMD_DX_CURSOR:
        // Any number other than 0 turns the hardware cursor on.
        if (HasArgument(tokens, "input name of param\n"))
            CursorCommand(arguments.GetTokenInt(1) != 0);
        break;
    case CMD_APPLY_AFFIXES:
        // A count of 0 stands for a bad argument and leads to the usage text.
        if (const int count = AffixCount(arguments, tokens))
            PrintToConsole(ApplyAffixesToPlayerGun(count));
        else
            PrintToConsole("Usage: /g_applyAffixes [count from 1 to 16]\n");
        break;
    // Reached by the registered commands without an action, such as "music" and "noclip", and by
    // ids that only the base class handles.
    default:
        break;
    }
}

// Tokens include the command's name, so two mean that one argument was given. Otherwise the text
// is printed and the caller must stop.
bool CTessark3d::HasArgument(int tokens, const char* missing)
{
    if (tokens >= 2)
        return true;
    PrintToConsole(missing);
    return false;
}

// Expects at least two tokens, which the caller has checked. Without a post effect manager the
// reply is the same as for an unknown name.
void CTessark3d::PostEffectCommand(tkx::Tokenizer& arguments, int tokens, bool kill)
{
    const NameToken effect(arguments);
    if (kill) {
        if (!m_postEffects || !m_postEffects->KillEffect(effect.text))
            PrintToConsole(CStr("there is no effect with name '") + effect.text + "' or effect not running\n");
        return;
    }
    // The time is optional: "/g_postEffect blur" starts with 0 and "/g_postEffect blur 1.5" with
    // 1.5. Tokens after it are ignored.
    const float time = tokens == 2 ? 0.0f : arguments.GetTokenFloat(2);
    if (!m_postEffects || !m_postEffects->StartEffect(effect.text, time, 0))
        PrintToConsole(CStr("there is no effect with name '") + effect.text + "'\n");
}

// While the root window holds the mouse, turning the hardware cursor on only sets the variable.
void CTessark3d::CursorCommand(bool hardware)
{
    // The variable is set in every case; only the switch of the actual cursor depends on the
    // mouse. Turning the hardware cursor off is applied at once, and so is turning it on when
    // there is no root window or it does not hold the capture.
    CVAR(r_dxcursor).SetBool(hardware, false);
    if (!hardware || !m_rootWnd || m_rootWnd->GetCapture() != m_rootWnd)
        SetSystemCursor(hardware);
}

// One argument reads the parameter and two set it. "/g_postEffectSetParam glow 0.5" replies "glow
// set to 0.500", and with "glow" alone the reply is "glow = 0.500" if that is its value.
void CTessark3d::PostEffectParamCommand(tkx::Tokenizer& arguments, int tokens)
{
    if (tokens > 3) {
        PrintToConsole("too many parameters\n");
        return;
    }
    const NameToken param(arguments);
    // Built before the branches because reading and setting share this reply for an unknown name.
    const CStr missing = CStr("Param ") + param.text + " not exist\n";
    if (tokens == 2) {
        float value = 0.0f;
        // The condition is evaluated first, so value is already filled in when the reply is
        // formatted.
        PrintToConsole(GetPostEffectParam(param.text, value) ? Formatted("%s = %.3f\n", param.text, value) : missing);
        return;
    }
    const float value = arguments.GetTokenFloat(2);
    // The reply repeats the number that was typed; it is not read back from the effect.
    PrintToConsole(SetPostEffectParam(param.text, value) ? Formatted("%s set to %.3f\n", param.text, value) : missing);
}
