// Global natives that make and remove scene nodes: the four creation natives (timed, or released
// by the scene once nothing holds them; the node natives with collision and an optional name,
// the effect natives without), RemoveNode and GetNodeByName. A creation answers the node; a model
// name that names no item of the scene servers makes none (the script gets nil). Each needs the
// game's world.
#pragma once

struct sArgStack;

int n_CreateEffectTTLed(sArgStack& stack);
int n_CreateEffectInsertedInRemove(sArgStack& stack);
int n_CreateNodeTTLed(sArgStack& stack);
int n_CreateNodeInsertedInRemove(sArgStack& stack);
int n_RemoveNode(sArgStack& stack);
int n_GetNodeByName(sArgStack& stack);
