// A filter of the objects a ray query (DynamicScene::TraceRay) may hit: AcceptId is asked before
// the id of a linked object is resolved, AcceptObject after. BulletRayFilter keeps a bullet from
// hitting its shooter and the shooter's other shells; mines are hit.
#pragma once
#include "GameLogic/Objects/Base/ObjId.h"

namespace ai {

class Obj;

class RayFilter {
public:
    virtual ~RayFilter() = default;
    virtual bool AcceptId(ObjId id) = 0;
    virtual bool AcceptObject(Obj* object) = 0;
};

class BulletRayFilter : public RayFilter {
public:
    explicit BulletRayFilter(ObjId shooterId) : m_shooterId(shooterId) {}
    bool AcceptId(ObjId id) override { return id != m_shooterId; }
    // A mine, anything that is no shell, and the shells of other shooters.
    bool AcceptObject(Obj* object) override;

private:
    ObjId m_shooterId;
};

}  // namespace ai
