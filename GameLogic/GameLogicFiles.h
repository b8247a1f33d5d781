// The three XML files that the game logic opens itself, for content other objects keep: the
// global properties file (into g_GlobalProperties), a level's triggers files (into the trigger
// objects of the container, made from the prototype "trigger" when missing) and the model names
// file (the prototype manager's localized names and their forms). The game logic's construction
// and set-up read the properties, the server load of a level the other two. A file that does not
// open or parse is logged at error level and changes nothing; a broken item is logged and
// skipped.
#pragma once

class CStr;

namespace ai {

void LoadProperties(const CStr& path);
// Triggers of the triggers file and of the cinematic triggers file share one name space: a name
// met again reloads the definition into its trigger, reported in save mode 0 unless the live world
// was restored from a saved file (a temporary map), which holds the level's triggers already. A
// name that belongs to an object that is no trigger is reported and its element skipped.
void LoadTriggers(const CStr& path, bool liveWorldRestored = false);
void LoadModelNames(const CStr& path);

}  // namespace ai
