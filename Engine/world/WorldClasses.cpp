/*
 * Registers the level, terrain, weather and cinematic classes with the kernel, passing over a
 * class whose name the kernel already finds, so repeated calls from the application and from a
 * World do no harm.
 */
#include "Engine/world/WorldClasses.h"

#include "Core/Kernel.h"
#include "Core/rtClass.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/Weather/Weather.h"
#include "Engine/Weather/WeatherInclement.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/level/Level.h"

void RegisterWorldClasses()
{
    for (tkx::Class* cl : {Level::StaticClass(), Landscape::StaticClass(), Weather::StaticClass(),
                           WeatherClear::StaticClass(), WeatherFoggy::StaticClass(), WeatherInclement::StaticClass(),
                           WeatherThunderstorm::StaticClass(), Cinematic::StaticClass()})
        if (!tkx::g_Kernel->FindClass(cl->m_name))
            tkx::g_Kernel->RegisterClass(cl);
}
