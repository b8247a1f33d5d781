// The engine's 32 model actions. The game asks a model for an action (stand, move, attack, pain,
// death...) and the model plays the animation that the readers bound to it; an action id is the
// position of its name in this one table, which the model readers, the animated models server
// and the game share. Each action also names the action that follows it by default when a reader
// binds the default continuations (AnimatedModel::BindAnimationsToActions).
#pragma once

namespace tkx {

struct ModelAction {
    const char* name;  // null in the closing entry
    int id;            // -1 in the closing entry
    int defaultNext;   // the action that follows; -1 stops on the last frame
};

// kModelActionCount entries, then one with a null name and id -1.
extern const ModelAction g_ModelActions[];
constexpr int kModelActionCount = 32;

// The id of the action of that exact name (letter case counts); -1 for any other name and for
// null.
int FindModelAction(const char* name);
// The same, with 0 ("STAND1") for any other name and for null.
int GetActionIdByName(const char* name);

}  // namespace tkx
