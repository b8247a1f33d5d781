// The demo model set, our own content, tiny and deterministic (the same bytes on every run):
//
//   models/demo/crate.sam      one static box on one node, a collision box and a box shape
//   models/demo/tower.sam      a static column 10 high under a wider top, 12 high in all, with
//                              the crate's planks and a collision box of the column
//   models/demo/rover.sam      a vehicle: body, four wheels on link points LP_WHL0..3, LP_GUN and
//                              LP_LIGHT, a logo plate without material, a panel with tangents,
//                              three dents chosen by the configuration group "Dents"; STAND1 and
//                              MOVE1 (the wheels turn); two skin rows of three materials
//   models/demo/rover_lod1.sam the rover's body alone
//   models/demo/walker.sam     a skinned column over a chain of three bones with 0 to 6
//                              influences a vertex, and the actions STAND1 to DEATH1
//   models/demo/ragdoll.sam    a figure of six nodes: pelvis (the root), chest, neck, head, hip
//                              and legs; box volumes on pelvis, chest, head and legs (offsets
//                              relative to their node), joint limits on chest and head, none on
//                              legs; a skinned box over each volume and STAND1
//   models/demo/humanoid.sam   the rag doll's figure with a box shape 0.5 x 1.8 x 0.4 standing on
//                              the origin and the actions STAND1, STAND2, MOVE1, MOVE2, ATTACK1,
//                              DEATH1, RESERVED1 and RESERVED2 (0.6 s of getting up)
//   models/demo/portrait.sam   the rag doll's figure talking: STAND1 and the talk actions DEATH1,
//                              DEATH2, BLOCK1 and BLOCK2 (8 to 11) nod its head
//   models/demo/rope.sam       a rope of nine nodes 0.5 apart along +z from LP_PART01 (the root)
//                              to LP_PART02 (the leaf), volumes on every second node, a thin
//                              skinned box over each node and STAND1
//   models/demo/tie_rope.sam   the same rope along -z, as a rope tied between two posts extends
//                              from its first post
//   models/demo/tree.sam       two static meshes with the instanced "tree" effect
//   models/demo/pine.sam       a trunk under two crown blocks, 11 high, three static meshes with
//                              the "modelDiffuse" effect and no collision mesh
//   models/demo/grass.sam      a grass tuft of crossed quads (XYZNT1)
//   models/demo/road.sam       a flat road piece
//   models/demo/road_straight.sam  the road network's straight piece: a grid of 4 x 8 quads,
//                              12 wide and 32 long along +z, centred on z = 0, with the "road"
//                              effect, which lays it under the terrain's lightmap
//   models/demo/road_end.sam   its end cap: the same grid narrowing towards its back end
//   models/demo/bollard.sam    a post 0.5 x 1.2 x 0.5 standing on the origin, its collision mesh and
//                              a box shape
//   models/demo/shard.sam      a board 0.6 x 0.1 x 0.3 lying on the origin, its collision mesh only
//   models/demo/barrel.sam     a barrel 0.6 x 1 x 0.6 standing on the origin and its box shape
//   models/demo/pole.sam       a pole 0.3 x 4 x 0.3 standing on the origin and its box shape
//   models/demo/crate_broken.sam   the crate's debris: bottom, lid and two sides, one root node
//                              and one box volume each, a skinned box over each, STAND1
//   models/demo/barrel_broken.sam  the barrel's debris: bottom, body and lid, as the crate's
//   models/Logos/Logos.sam     one quad and a row of four logo materials
//   models/grass/tuft.sam      the level grass's tuft: three crossed blades in one static mesh
//   models/test/prim3.sam      a crate 2 x 1 x 1 about the origin: its collision mesh, two body
//                              boxes (purpose 0), a critical spot (purpose 1) and a cylinder of
//                              purpose 2
//   models/test/zerosphere.sam a box with one sphere primitive of radius 0
//   models/test/skins5.sam     a ball 3 high about the origin with five skin rows, the link point
//                              LP_TOP and the actions STAND1, MOVE1, ATTACK2 and BLOCK1 (which
//                              follows ATTACK2); no physics data
//   models/test/boundsonly.sam a box (-1, 0, -2)..(1, 3, 2) without primitives or collision mesh
//   models/test/swing.sam      a unit box on the origin whose link point LP_ARM, 1 above it,
//                              swings 0.5 along x a frame in MOVE1 (four frames of 100 ms); STAND1
//   models/test/gappedgun.sam  a gun barrel with the fire load points LP_FIRE01, LP_FIRE02 and
//                              LP_FIRE04 (no LP_FIRE03)
//   models/vehicles/hauler/    the demo vehicle's parts (HaulerModels.h)
//   models/vehicles/autogun/   the static auto gun's base and wreck (HaulerModels.h)
//
// Every one of them also as a tagged model file (.gam) beside it, converted from the draft file.
//
// The textures the models name are written by texgen.
#pragma once
#include "tools/modelgen/draftwriter/DraftWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace modelgen {

draftwriter::Model MakeCrate();
draftwriter::Model MakeTower();
draftwriter::Model MakeRover();
draftwriter::Model MakeRoverLod1();
draftwriter::Model MakeWalker();
draftwriter::Model MakeRagDoll();
draftwriter::Model MakeHumanoid();
draftwriter::Model MakePortrait();
draftwriter::Model MakeRope();
draftwriter::Model MakeTieRope();
draftwriter::Model MakeTree();
draftwriter::Model MakeGrass();
draftwriter::Model MakeRoad();
// The road network's pieces (type 0 straight, type 3 end cap).
draftwriter::Model MakeRoadPiece(bool endCap);
draftwriter::Model MakeLogos();
draftwriter::Model MakeBollard();
draftwriter::Model MakeShard();
draftwriter::Model MakeBarrel();
draftwriter::Model MakePole();
draftwriter::Model MakeBrokenCrate();
draftwriter::Model MakeBrokenBarrel();
draftwriter::Model MakeSwing();
draftwriter::Model MakePrim3();
draftwriter::Model MakeZeroSphere();
draftwriter::Model MakeSkins5();
draftwriter::Model MakeBoundsOnly();
draftwriter::Model MakeGappedGun();
draftwriter::Model MakeTuft();

// Every demo model with its path below the data folder.
std::vector<std::pair<std::string, draftwriter::Model>> DemoModels();

// Writes every demo model below the data folder, creating its folders; false when a file can't
// be written.
bool WriteDemoModels(const std::string& dataFolder);
// The tagged file beside a draft one: the path with ".gam" for ".sam".
std::string GamPathOf(const std::string& samPath);
// Reads every demo draft file below the data folder and writes it again as a tagged file beside
// it; false when one can't be read or written.
bool WriteDemoGamModels(const std::string& dataFolder);

}  // namespace modelgen
