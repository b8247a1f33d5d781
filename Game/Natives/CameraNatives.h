// Global natives of the game camera: scripts place and aim it, switch it between the race
// (chase), turret (orbit) and watch (still) modes, set its distance and zoom and read where it
// is. The turret-mode natives refuse in any other mode.
#pragma once

struct sArgStack;

int n_SetCameraPos(sArgStack& stack);
int n_SetCameraPosFrom(sArgStack& stack);
int n_GetCameraPos(sArgStack& stack);
int n_SetCameraDist(sArgStack& stack);
int n_CameraModeRace(sArgStack& stack);
int n_CameraModeTurrel(sArgStack& stack);
int n_CameraModeWatch(sArgStack& stack);
int n_SetCameraZoom(sArgStack& stack);
int n_GetCameraZoom(sArgStack& stack);
int n_SetCameraAngle(sArgStack& stack);
int n_SetCameraDirectionToObj(sArgStack& stack);
int n_SetCameraBehindPlayerVehicle(sArgStack& stack);
