// A rate-limited occlusion query of the segment between two points, owned by its user. Post
// queues the segment for the trace-line manager, which traces it on the main thread later, and
// answers at once with the result of an earlier trace: true while that segment was blocked.
// The particles' glow class hides a glow that something stands in front of with it.
#pragma once

class CVector;

namespace tkx {

class ITraceLine {
public:
    virtual bool Post(const CVector& start, const CVector& end) = 0;

protected:
    virtual ~ITraceLine() = default;
};

}  // namespace tkx
