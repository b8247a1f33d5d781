// Script natives for designers and hosts that the global table (globalScriptFuncs.h) leaves out.
//
// TestSegmentStab is a collision self-test: one fixed ray against every mesh of every loaded
// vehicle-part prototype, each contact count logged, to show that the ray-versus-mesh collider
// survives all models. RegisterGlobalTestingNatives registers it; the media start-up calls that
// right after RegisterGlobalNatives.
//
// The network natives start or join a network game and drive a few network operations. They
// check their arguments as NativeArguments.h says (a wrong count or kind refuses silently), print
// what they refuse on the console and call the game logic's network object. They are registered
// with the script server beside TestSegmentStab (names without the "n_"), so that a network game
// can be opened from the console. No native ever prints or logs the password it is given.
#pragma once

struct sArgStack;

void RegisterGlobalTestingNatives();

// No arguments; returns 1.
int TestSegmentStab(sArgStack& stack);

// game name, port, password, map, vehicle, difficulty 0..2, teams 1..8, max players 2..8,
// bots 0..max players - 1, frag limit, time limit (minutes): the start's result (1 or 0).
int n_NetOpenServer(sArgStack& stack);
// server address, port (outside 0..65535 its low 16 bits), password: the connect's result.
int n_NetConnectToServer(sArgStack& stack);
// Any arguments: stops the running game (application event 65650 when one was closed); 1.
int n_NetStop(sArgStack& stack);
// A team index 0..team count - 1 ("Wrong team id!\n" otherwise): the join's result.
int n_NetJoinTeam(sArgStack& stack);
// No arguments: the bot request's result.
int n_NetAddBot(sArgStack& stack);
int n_NetRemoveBot(sArgStack& stack);
// Mask index 0..255 and three colours: the local player's custom skin, set and sent to the
// clients on a server, asked of the server on a client; 1.
int n_NetChangeVehicleSkin(sArgStack& stack);
// No arguments: the local player's entry into play, its result.
int n_NetPlay(sArgStack& stack);
// No arguments: a server finishes the game for everyone; 1.
int n_NetFinishGame(sArgStack& stack);
