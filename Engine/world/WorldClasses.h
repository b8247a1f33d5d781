// The registered classes of the world: the level descriptor ("Level") and the terrain node
// ("Landscape"). The application registers them at construction with the other engine classes;
// a World makes sure of them before it creates its Level by name.
#pragma once

// Registers each class that is not registered yet.
void RegisterWorldClasses();
