// The registered classes of the world: the level descriptor ("Level"), the terrain node
// ("Landscape"), the weathers ("Weather", "WeatherClear", "WeatherFoggy", "WeatherInclement",
// "WeatherThunderstorm") and the cinematic camera ("Cinematic"). The application registers them
// at construction with the other engine classes (and then makes its one cinematic by name); a
// World makes sure of them before it creates its Level by name.
#pragma once

// Registers each class that is not registered yet.
void RegisterWorldClasses();
