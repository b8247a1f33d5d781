// A DummyObject is a simple object (SimplePhysicObj.h) whose model can be exchanged while it
// lives and whose physics and collision its prototype can switch off (DummyObjectPrototypeInfo.h).
// Its body is always a GenericBody with the geoms of the model's collision data. Level designers
// place dummies as props; scripts (SetModelName), object prefabs, the spawn manager and the
// network client change their models with ChangeModel; a complex object turns a part that breaks
// off into a dummy that adopts the part's node (AdoptPartNode). Splinters of vehicles and of
// particle effects derive from it; monsters and bosses build on it. Objects come only from
// prototypes.
//
// A model name is only ever looked up among the animated-models server's items: a name that the
// server does not hold is logged as "Error: unknown model '<name>'" and changes nothing.
//
// As data: the property ModelName (45), the model's name, saved when it differs from the
// prototype's ModelFile. Setting it rebuilds the geoms and the mass for the model and keeps the
// scene node.
#pragma once
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

namespace ai {

class DummyObjectPrototypeInfo;
struct GeomDescription;

class DummyObject : public SimplePhysicObj {
public:
    // Static scenery with DisablePhysics (stopped, hidden from contacts, transform geoms masked);
    // collision off with DisableGeometry.
    explicit DummyObject(const DummyObjectPrototypeInfo* prototype);

    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    // The model, its node and geoms, the mass applied again and the node scale; a switched-off
    // dummy stays switched off, static scenery keeps its masked transform geoms.
    void ChangeModel(const CStr& name);
    // The body takes the animated-model node of a part broken off and its model; the geoms become
    // the description, or without one a box of the node's bounds, scaled to the node scale. Any
    // other kind of node is asserted and leaves the dummy as it was.
    void AdoptPartNode(SgNode* node, const GeomDescription* description);

    const CStr& GetModelName() const { return m_modelName; }

    static void RegisterProperties();
    static PropertyRegistry& GetDummyObjectPropertyRegistry();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const DummyObjectPrototypeInfo* GetDummyPrototype() const;
    // Logs a name the animated-models server does not hold.
    bool IsKnownModel(const CStr& name) const;

    CStr m_modelName;
};

}  // namespace ai
