// Global natives of the game's time scale: the kernel timer's scale itself (SetGameSpeed,
// GetGameSpeed) and the application's three limits, which only the application reads.
#pragma once

struct sArgStack;

int n_SetGameSpeed(sArgStack& stack);
int n_GetGameSpeed(sArgStack& stack);
int n_GetMaxTimescale(sArgStack& stack);
int n_GetMinTimescale(sArgStack& stack);
int n_GetNormalTimescale(sArgStack& stack);
int n_SetMaxTimescale(sArgStack& stack);
int n_SetMinTimescale(sArgStack& stack);
int n_SetNormalTimescale(sArgStack& stack);
