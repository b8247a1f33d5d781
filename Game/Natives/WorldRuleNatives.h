// Global natives of the world rules: the hostile teams frozen or released (ShowHostileVehicles),
// the infection zones' generation of teams allowed or forbidden, and natives that the game
// accepts and checks without an effect (the minimap marks, the belong colours, the fog of war and
// the spell book).
#pragma once

struct sArgStack;

int n_ShowHostileVehicles(sArgStack& stack);
int n_AllowInfectionZoneGeneration(sArgStack& stack);
int n_MinimapAddMark(sArgStack& stack);
int n_MinimapDelMark(sArgStack& stack);
int n_SetBelongColor(sArgStack& stack);
// Any arguments, no effect.
int n_NoEffect(sArgStack& stack);
