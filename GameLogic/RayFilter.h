// A filter of the objects a ray query (DynamicScene::TraceRay) may hit: AcceptId is asked before
// the id of a linked object is resolved, AcceptObject after. BulletRayFilter keeps a bullet from
// hitting its shooter and the shooter's other shells; mines are hit. ObjectExclusionFilter
// passes every object but those of its list (the occlusion queries leave out one object).
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <utility>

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

class ObjectExclusionFilter : public RayFilter {
public:
    explicit ObjectExclusionFilter(tkx::Vector<ObjId> excluded) : m_excluded(std::move(excluded)) {}
    bool AcceptId(ObjId id) override;
    bool AcceptObject(Obj* object) override;

private:
    tkx::Vector<ObjId> m_excluded;
};

}  // namespace ai
