// The particles server's record of one attached particle node, handed to the node as its
// parameter 1: the node's running effect and, when the effect is emitted from a mesh of a game
// unit above the node, that unit's model server, item and mesh number.
#pragma once
#include <cstdint>

class DataServer;
class SgNode;

namespace tkx {
struct ParticleSystemInstance;
}

struct ParticleBinding {
    tkx::ParticleSystemInstance* instance = nullptr;
    SgNode* modelNode = nullptr;
    DataServer* modelServer = nullptr;
    int32_t modelItem = -1;
    int32_t emitterMesh = -1;
    int32_t poolIndex = 0;
};
