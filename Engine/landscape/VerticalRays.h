// The height probes of the landscape: straight down through everything the live world's ray
// query sees (terrain, statics, objects). The live world installs its query while it exists;
// without one the probes meet nothing.
#pragma once

class CVector;

class IVerticalRayQuery {
public:
    // The height of the first surface that a ray of 10000 units straight down from start meets;
    // false when it meets none. flag goes to the live world's ray query unchanged.
    virtual bool TraceDown(const CVector& start, bool flag, float& height) = 0;

protected:
    ~IVerticalRayQuery() = default;
};

IVerticalRayQuery* GetVerticalRayQuery();
void SetVerticalRayQuery(IVerticalRayQuery* query);

// The height of the first surface below (x, 3000, z); 0 when nothing is met.
float TraceHeightAt(float x, float z, bool flag);
