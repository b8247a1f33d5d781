// An AnimatedComplexPhysicObj is a multi-part object (ComplexPhysicObj.h) whose parts follow the
// animation of the models they hang from: after every update each part (and each sub-part of a
// compound part) is put back on its load point of the current animation frame, keeping the
// guns' aim. It is the base of the bosses; their prototype records derive from
// AnimatedComplexPhysicObjPrototypeInfo, which no class name of the game's record factory makes.
#pragma once
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"

namespace ai {

class AnimatedComplexPhysicObj : public ComplexPhysicObj {
public:
    using ComplexPhysicObj::ComplexPhysicObj;

    void Update(float dt, int updateKind) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

class AnimatedComplexPhysicObjPrototypeInfo : public ComplexPhysicObjPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
