// Global natives of the game flow and the interface: the mode requests of scripts (play or
// cinematic), the passage to another map, the death menu and the credits, the control mode of
// the interface ("dot" or "vehicle"), the levels a profile may start, the compass of the local
// player and the navigation point of a quest. Several only post the application event that the
// interface manager acts on; without the manager the window part is left out and the events
// still go.
#pragma once

struct sArgStack;

[[gnu::visibility("default")]] int n_ChangeMode(sArgStack& stack);
[[gnu::visibility("default")]] int n_PassToMap(sArgStack& stack);
[[gnu::visibility("default")]] int n_ShowDeathMenu(sArgStack& stack);
int n_ConfigureInterface(sArgStack& stack);
int n_ShowCredits(sArgStack& stack);
int n_UnlockMap(sArgStack& stack);
int n_SetCompassDst(sArgStack& stack);
int n_SetCoordinateForQuest(sArgStack& stack);
