// Global natives of the level designers' diagnostics: dumps of the scene graph and of the
// physics into files the script names (through the file layer), of the playing sounds and of
// the open files into the log, the kernel's memory check, an assertion, the move of the render
// window, and the profiler switch (VTuneResume, VTunePause), which does nothing.
#pragma once

struct sArgStack;

int n_DumpSceneGraph(sArgStack& stack);
int n_DumpPhysicInfo(sArgStack& stack);
int n_DumpSoundInfo(sArgStack& stack);
int n_DumpOpenFiles(sArgStack& stack);
int n_CheckMemory(sArgStack& stack);
int n_VTuneSwitch(sArgStack& stack);
int n_SetWindowPos(sArgStack& stack);
int n_Assert(sArgStack& stack);
