// GeomObj is a physical object made of exactly one box or sphere geom, with a mass built for that
// shape; it has no model and no scene node. Composite and rag-doll objects build their members
// from GeomObjs: they create a member through its prototype (GeomObjPrototypeInfo.h), give it
// its shape with SetBoxGeom or SetSphereGeom, join the members with joints and save and restore
// the members' state themselves, so a GeomObj writes nothing to files.
//
// The geom sits in the object's own space, on the body, and stands for the object in the
// collision cells in place of the link sphere. Before a shape is set the object has no geom:
// it covers no cells and its body keeps the mass it was made with.
#pragma once
#include "GameLogic/Objects/Base/PhysicObj.h"

#include <ode/mass.h>

namespace ai {

class GeomObjPrototypeInfo;

class GeomObj : public PhysicObj {
public:
    explicit GeomObj(const GeomObjPrototypeInfo* prototype);
    ~GeomObj() override;

    void LoadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) override {}
    void LoadRuntimeFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) override {}
    void SaveToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) override {}
    void SaveRuntimeToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) override {}

    // The own space's part, then the geom to its space's idle (colliding) list.
    void SuspendCollision(bool permanently) override;
    void ResumeCollision(bool permanently) override;
    // PhysicObj's operations done on the geom; without a geom they do nothing.
    void LinkToCollisionCells() override;
    void UnlinkFromCollisionCells() override;
    void UpdateCollisionCellLinks() override;
    // The geom's cells; the empty rectangle without a geom.
    void GetCellBounds(CellRect& rect) const override;
    // The geom moves into the space, then PhysicObj's.
    void SetSpace(dSpaceID space) override;
    // The geom, when it is enabled and the own space (if any) is enabled too.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;

    // Replaces the geom by a box of the sides (each at least 0.1). The mass is a box of total m
    // with the sides scaled by s when boxMass, else a sphere of total m with radius
    // s * max(lx, ly, lz); s scales only the mass distribution. Arguments that are not finite
    // are refused with an error line.
    void SetBoxGeom(float lx, float ly, float lz, float m, float s, bool boxMass);
    // Replaces the geom by a sphere of radius r (at least 0.1) with the mass of a sphere of total
    // m and radius s * r.
    void SetSphereGeom(float r, float m, float s);
    // Puts the geom into the own space and onto the body and gives the body the shape's mass,
    // centred on the body; a mass below 0.001 (or one without inertia) is logged and replaced by
    // a sphere of total 1 and radius 1.
    virtual void AttachGeom();

    Geom* GetGeom() const { return m_geom; }
    // Counted by the owner while the member moves slowly, to decide when it sleeps.
    void IncIdleSteps() { ++m_idleSteps; }
    int GetIdleSteps() const { return m_idleSteps; }
    void SetIdleSteps(int steps) { m_idleSteps = steps; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // Deletes the old geom; true when it was linked into cells (the new one is linked after it
    // is attached).
    bool ReplaceGeom(Geom* geom);

    Geom* m_geom = nullptr;
    dMass m_mass;
    int32_t m_idleSteps = 0;
};

}  // namespace ai
