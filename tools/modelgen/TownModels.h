// The towns' models:
//
//   models/demo/dust_town.sam  a walled yard 24 by 24 with walls from 2 below its origin to 5.5
//                              above, a gap 8 wide in the middle of its front (+z) wall and the
//                              load point LP_GATE in the gap; the walls are its collision mesh
//   models/demo/dust_town_gate.sam  the two leaves that close the gap, hinged at its ends, and a
//                              collision box across it; RESERVED3 swings them shut from open
//                              (a quarter turn into the yard), RESERVED4 open, in a second each
#pragma once
#include "tools/modelgen/draftwriter/DraftWriter.h"

namespace modelgen {

draftwriter::Model MakeDustTown();
draftwriter::Model MakeDustTownGate();

}  // namespace modelgen
