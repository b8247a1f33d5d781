// Global natives of sound and video: the local player's radio (paused, resumed, a sample played
// by id), the custom music of a script (played by name, then stopped back to the level's block
// music) and full-screen videos, which end through CTessark3d::OnScriptVideoEnd.
#pragma once

struct sArgStack;

int n_PauseRadio(sArgStack& stack);
int n_ResumeRadio(sArgStack& stack);
int n_PlayRadioSoundById(sArgStack& stack);
int n_PlayCustomMusic(sArgStack& stack);
int n_StopPlayingCustomMusic(sArgStack& stack);
int n_PlayVideo(sArgStack& stack);
