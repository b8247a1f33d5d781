// Global natives of the environment: the weather of the game's world switched at once
// (SetWeather), blended over a period (ChangeToWeather) or applied again for the time of day
// with the player's headlights on at night (UpdateWeather), and the test of a sphere against the
// landscape's view (IsSphereVisible). A bad weather id is told on the console only.
#pragma once

struct sArgStack;

int n_UpdateWeather(sArgStack& stack);
[[gnu::visibility("default")]] int n_SetWeather(sArgStack& stack);
int n_ChangeToWeather(sArgStack& stack);
int n_IsSphereVisible(sArgStack& stack);
