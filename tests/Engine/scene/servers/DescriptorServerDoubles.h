// Doubles of the tests of the projectors, point-lights and decals servers: a node that answers
// the decal-set parameter with a set of the test, and a small white picture for an item's
// texture.
#pragma once
#include "Engine/Decals.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/DecalsServer.h"

#include <string>

namespace servertest {

class DecalSetNode final : public SgNode {
public:
    explicit DecalSetNode(tkx::Decals* decals) : m_decals(decals) {}
    bool GetParam(int id, void* value) override
    {
        if (id != DecalsServer::kDecalSetParam)
            return SgNode::GetParam(id, value);
        *static_cast<tkx::Decals**>(value) = m_decals;
        return true;
    }

private:
    tkx::Decals* m_decals;
};

// An opaque white 4 x 4 TGA, uncompressed, top row first.
inline std::string WhiteTga()
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = 4, bytes[14] = 4;
    bytes[16] = 32, bytes[17] = 0x28;
    bytes.append(4 * 4 * 4, char(0xFF));
    return bytes;
}

}  // namespace servertest
