/*
 * Makes rest poses that callers then overwrite node by node; within a frame, entry i belongs to
 * nodes[i].
 */
#include "tools/modelgen/ModelPoses.h"

#include <cmath>

namespace modelgen {

using draftwriter::Animation;
using draftwriter::Node;
using draftwriter::NodeFrame;
using draftwriter::Quat;
using draftwriter::Vec3;

Quat AxisTurn(Vec3 axis, float angle)
{
    // Quaternions take half the angle: a quarter turn about y gives about (0, 0.707, 0, 0.707). A
    // longer axis would spoil the unit length.
    const float s = std::sin(angle * 0.5f);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f)};
}

std::vector<std::vector<NodeFrame>> RestFrames(const std::vector<Node>& nodes, int frames)
{
    std::vector<NodeFrame> pose;
    for (const Node& node : nodes)
        pose.push_back({node.position, node.rotation});
    // Each frame gets its own copy, so changing one leaves the others at rest.
    return std::vector<std::vector<NodeFrame>>(size_t(frames), pose);
}

Animation Still(const std::vector<Node>& nodes, const std::string& name, int frames, int frameTime)
{
    Animation animation;
    animation.name = name;
    animation.frameTime = frameTime;
    animation.frames = RestFrames(nodes, frames);
    return animation;
}

}  // namespace modelgen
