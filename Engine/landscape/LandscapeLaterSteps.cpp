// The steps of the landscape that its other parts carry out, called in their fixed places by
// Load, CreateFlat, Unload, the constructor, world loading and the frame. Until a part exists
// its steps do nothing, and a level loads and draws as it does without that part's data:
//
// - wheel traces: none;
// - the debug drawing of the collision cells: none.
#include "Engine/landscape/Landscape.h"

// Collision debugging.
void Landscape::DrawCollisionDebug(int) {}
