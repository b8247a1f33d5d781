// Global natives of the cinematic camera: the object itself, its fade and cinema-panel flags, a
// step of the application's cinematic sequence, and the editing of camera paths in the debug
// mode at the engine camera's place (usage and lookup problems are printed on the console).
#pragma once

struct sArgStack;

int n_GetCinematic(sArgStack& stack);
int n_SetCinematicFadeParams(sArgStack& stack);
int n_SetCinematicCinemaPanel(sArgStack& stack);
int n_UpdateCinematic(sArgStack& stack);
int n_EnableCinematicDebug(sArgStack& stack);
int n_DisableCinematicDebug(sArgStack& stack);
int n_CinematicPathDump(sArgStack& stack);
int n_AddCurrentPointToCinematicPath(sArgStack& stack);
int n_InsertCurrentPointToCinematicPath(sArgStack& stack);
int n_SetCinematicPoint(sArgStack& stack);
int n_MoveCurrentCinematicPointToCamera(sArgStack& stack);
int n_RemoveCurrentCinematicPoint(sArgStack& stack);
