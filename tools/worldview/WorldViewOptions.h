// The command line of worldview. Every flag is one row of a table (WorldViewOptions.cpp): its
// name, whether it takes a value, its help text and how it changes the options; a later flag is
// a new row and a new field here.
//
//   worldview [--game DIR] [--level FILE] [--frames N] [--shot FILE] [--set name=value]...
//             [--command LINE]... [--post SEQUENCE]... [--weather N] [--daytime N]
//             [--model FILE [--anim ACTION] [--custom-skin ID,MASK,C0,C1,C2]]
//             [--camera X,Y,Z,YAW,PITCH]
//             [--path NAME@SECONDS] [--edit-path NAME] [--skid N] [--debug-overlay X,Y]
//             [--spawn PROTOTYPE@X,Z]... [--destination X,Z]
#pragma once
#include "GameLogic/CustomSkinInfo.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace worldview {

// An object of a game prototype placed on the terrain.
struct Spawn {
    std::string prototype;
    float x = 0.0f;
    float z = 0.0f;
};

struct Options {
    // The game folder the viewer runs in (its data, configuration and log); empty: the one
    // beside the build's tools folder.
    std::string game;
    // The level file; a path that exists from the start folder is taken from there, any other
    // one from the game folder.
    std::string level = "data/maps/demo.ssl";
    int frames = 1;
    // The picture of the last frame, when given.
    std::string shot;
    // Console variables set after start-up, in order.
    std::vector<std::pair<std::string, std::string>> variables;
    // Console command lines ("/r_texturesInfo t.txt") run after the load and before the
    // frames, in order; relative file names in them are in the game folder.
    std::vector<std::string> commands;
    // Post-effect sequences of data/PostEffects.xml started before the frames, in order.
    std::vector<std::string> postEffects;
    // The level weather made current after the load (-1: the one the load chose at random).
    int weather = -1;
    // The time of day restored after the load, as a saved game does (-1: the phase times').
    int timeOfDay = -1;
    // The model file of one of the level's animated-model items, drawn on its own instead of the
    // world (empty: the world is drawn), playing the action.
    std::string model;
    std::string action = "STAND1";
    // With a value: the --model wears this custom skin, painted through its mask textures.
    std::optional<ai::CustomSkinInfo> customSkin;
    // The camera placed after the load: position, yaw and pitch in radians (a positive pitch
    // looks down); none: the level's start camera.
    std::optional<std::array<float, 5>> camera;
    // The level's camera path (camera_paths.xml) that places the main camera where it is at the
    // time (seconds from its start); empty: the level's start camera.
    std::string cameraPath;
    float cameraPathTime = 0.0f;
    // The level's camera path shown by the path editing mode's overlay; empty: none.
    std::string editedPath;
    // Points of a demo tyre track laid ahead of the camera, one a frame (0: none).
    int skidPoints = 0;
    // With a value: a live world of the game over the level, whose debug overlay is drawn after
    // the world with the mouse cursor at this pixel.
    std::optional<std::array<float, 2>> debugOverlayCursor;
    // Objects placed in the live world after the load, in order.
    std::vector<Spawn> spawns;
    // With a value: the placed vehicles drive to this ground point (x, z) by their AI motion.
    std::optional<std::array<float, 2>> destination;
};

// Reads the arguments after the program name; false with a message in error.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);
// The usage text with one line per flag.
std::string Usage();

}  // namespace worldview
