/*
 * Lets scripts steer the weather of the game's world and ask whether a sphere is in the
 * landscape's view. The two natives that choose a weather follow the same path: take the
 * arguments, wait for the render thread, check the id, select, then apply. Refreshing the weather
 * skips the selection and also sets the player vehicle's headlights by the time of day.
 */
#include "Game/Natives/EnvironmentNatives.h"

#include "Core/console/IConsole.h"
#include "Core/script/sArgStack.h"
#include "Engine/EngineConsole.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/world/World.h"
#include "Game/Natives/NativeArguments.h"
#include "Game/Natives/NativeTargets.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameObjectInterfaces.h"

namespace {

WeatherManager* GameWeather()
{
    World* world = GetGameWorld();
    return world ? world->GetWeatherManager() : nullptr;
}

// Ids compare unsigned: a negative one is as bad as one past the list.
bool IsWeatherId(const WeatherManager& weather, int id)
{
    // With 5 weathers the ids 0 to 4 pass; -1 turns into 4294967295 and fails the same test as 5
    // does. An empty list accepts no id.
    return static_cast<unsigned>(id) < static_cast<unsigned>(weather.GetWeatherCount());
}

void PrintBadWeatherId()
{
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->Print("error: bad weather id\n");
}

}  // namespace

int n_UpdateWeather(sArgStack&)
{
    WeatherManager* weather = GameWeather();
    if (!weather)
        return kNativeRefused;
    weather->ApplyCurrentWeather();
    ai::Obj* vehicle = ai::g_GameLogic ? ai::g_GameLogic->GetPlayerVehicle() : nullptr;
    // The comparison is handed over as the switch, so any time of day other than night turns the
    // headlights off. The weather has been applied by now, whether or not a vehicle with controls
    // is found.
    if (ai::IVehicleControls* controls = ai::AsVehicleControls(vehicle))
        controls->SetHeadlights(weather->GetTimeOfDay() == IWorldWeather::kNight);
    return kNativeRan;
}

int n_SetWeather(sArgStack& stack)
{
    NativeArguments in(stack);
    int id = 0;
    WeatherManager* weather = GameWeather();
    // Only a minimum count is asked for, so extra arguments are ignored.
    if (!in.CountAtLeast(1) || !in.TakeInteger(id) || !weather)
        return kNativeRefused;
    // The wait must stay ahead of the weather change, so that the render thread is not still at
    // work when the weather is replaced.
    tkx::WaitForRenderThread();
    // A bad id leaves the weather alone, yet the script sees a call that ran, not a refusal.
    if (!IsWeatherId(*weather, id)) {
        PrintBadWeatherId();
        return kNativeRan;
    }
    weather->SetWeather(id);
    // Selecting and applying are two steps; SetWeather comes first because the second call works
    // on whichever weather is current.
    weather->ApplyCurrentWeather();
    return kNativeRan;
}

int n_ChangeToWeather(sArgStack& stack)
{
    NativeArguments in(stack);
    int id = 0, period = 0;
    WeatherManager* weather = GameWeather();
    if (!in.CountAtLeast(2) || !in.TakeInteger(id) || !in.TakeInteger(period) || !weather)
        return kNativeRefused;
    tkx::WaitForRenderThread();
    if (!IsWeatherId(*weather, id)) {
        PrintBadWeatherId();
        return kNativeRan;
    }
    weather->ChangeToWeather(id, period);
    weather->ApplyCurrentWeather();
    return kNativeRan;
}

int n_IsSphereVisible(sArgStack& stack)
{
    NativeArguments in(stack);
    CVector centre;
    float radius = 0.0f;
    if (!in.CountIs(2) || !in.TakeVector(centre) || !in.TakeFloat(radius))
        return kNativeRefused;
    World* world = GetGameWorld();
    // A missing world answers false instead of refusing, so the script gets a bool for every
    // well-formed call.
    stack.PushOut().SetBool(world && world->GetLandscape().IsSphereVisible(centre, radius));
    return kNativeRan;
}
