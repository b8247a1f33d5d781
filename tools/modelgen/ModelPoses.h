// Rotations and still animations for the demo models' nodes.
#pragma once
#include "tools/modelgen/draftwriter/DraftWriter.h"

#include <string>
#include <vector>

namespace modelgen {

// The turn by the angle (radians) about the unit axis.
draftwriter::Quat AxisTurn(draftwriter::Vec3 axis, float angle);
// Every node at its rest pose, frames times.
std::vector<std::vector<draftwriter::NodeFrame>> RestFrames(const std::vector<draftwriter::Node>& nodes, int frames);
// An animation of the frames at the rest pose, each shown for frameTime milliseconds.
draftwriter::Animation Still(const std::vector<draftwriter::Node>& nodes, const std::string& name, int frames,
                             int frameTime);

}  // namespace modelgen
