// An SgNodeObj is the lightest game object: no physics, one scene node made from an item of the
// scene servers (a model, an effect, a light) and kept at a position, rotation and uniform scale
// of its own. Levels, scripts and other objects use it for effects that must be game objects
// (saved with the level, found by name and id), such as a tornado's funnel. Objects come only
// from prototypes (SgNodeObjPrototypeInfo.h).
//
// The pose and scale are stored whether or not a node exists and reach the node when it is
// made; CreateNode replaces the node by one of the current model name, RemoveNode disposes of
// it: at once, or, with InsertInRemoveIfFree, stopped and left to the scene graph until its
// effect has died out. A model name only ever names a server item: one that no server holds is
// logged as "Error: unknown scene item '<name>' for <object>" and gives no node.
//
// As data (SgNodeObjData.cpp): the properties Pos (5), Rot (6) and ModelFile (45), saved when
// they differ from their defaults, and the scale (8), reachable by id only and never saved.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "GameLogic/Objects/Base/Obj.h"

class SgNode;

namespace ai {

class SgNodeObjPrototypeInfo;

class SgNodeObj : public Obj {
public:
    explicit SgNodeObj(const SgNodeObjPrototypeInfo* prototype);
    ~SgNodeObj() override;
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // Obj's update, then the moved node relinked until the scene graph has taken the change.
    void Update(float dt, int updateKind) override;
    void PostBuild() override;

    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    // A position or rotation that is not finite (or a zero rotation) and a scale that is not
    // positive and finite are refused with an error line.
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    virtual void SetPosition(const CVector& position);
    virtual void SetRotation(const Quaternion& rotation);
    virtual void SetScale(float scale);

    // The node of the model name at the stored pose and scale, after the old one is disposed of;
    // none for an empty or unknown name.
    void CreateNode();
    void RemoveNode();
    void SetModelName(const CStr& name);
    void SetInsertInRemoveIfFree(bool insert) { m_insertInRemoveIfFree = insert; }

    SgNode* GetSgNode() const { return m_node; }
    const CVector& GetPosition() const { return m_position; }
    const Quaternion& GetRotation() const { return m_rotation; }
    float GetScale() const { return m_scale; }
    const CStr& GetModelName() const { return m_modelName; }
    bool IsInsertInRemoveIfFree() const { return m_insertInRemoveIfFree; }

    // The property names Pos, Rot and ModelFile.
    static void RegisterProperties();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const SgNodeObjPrototypeInfo* GetNodePrototype() const;
    bool IsKnownItem(const CStr& name) const;
    // The node has taken every transform change.
    bool IsNodeSettled() const;

    SgNode* m_node = nullptr;
    CStr m_modelName;
    CVector m_position{0.0f, 0.0f, 0.0f};
    Quaternion m_rotation{0.0f, 0.0f, 0.0f, 1.0f};
    float m_scale = 1.0f;
    bool m_nodeDirty = false;
    bool m_insertInRemoveIfFree = false;
};

}  // namespace ai
