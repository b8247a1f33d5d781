// SgNodeObj: its prototype record, its node's making and disposal and its pose.
#include "GameLogic/Objects/SgNodeObj.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/SgNodeObjPrototypeInfo.h"
#include "GameLogic/Objects/SgNodeObjScriptMethods.h"

namespace ai {

namespace {

// The node's block word that leads back to its object: the object's id (a 32-bit word holds no
// pointer).
constexpr int kOwnerParam = 4361;

}  // namespace

tkx::Class SgNodeObj::s_class = {"SgNodeObj", sizeof(SgNodeObj), &CannotCreateDirectly, &Obj::StaticClass, -1,
                                 g_sgNodeObjScriptMethods};

bool SgNodeObjPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_modelFile, node, "ModelFile");
    tkx::cmn::ReadXmlBool(m_insertInRemoveIfFree, node, "InsertInRemoveIfFree");
    return true;
}

Obj* SgNodeObjPrototypeInfo::CreateObject() const
{
    return new SgNodeObj(this);
}

SgNodeObj::SgNodeObj(const SgNodeObjPrototypeInfo* prototype) : Obj(prototype)
{
    // Copied into the object, so SetModelName and SetInsertInRemoveIfFree change this object and
    // leave the shared prototype alone.
    m_modelName = prototype->GetModelFile();
    m_insertInRemoveIfFree = prototype->IsInsertInRemoveIfFree();
}

SgNodeObj::~SgNodeObj()
{
    RemoveNode();
}

Object* SgNodeObj::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const SgNodeObjPrototypeInfo* SgNodeObj::GetNodePrototype() const
{
    // The cast holds because the constructor accepts no other prototype type.
    return static_cast<const SgNodeObjPrototypeInfo*>(GetPrototypeInfo());
}

void SgNodeObj::Update(float dt, int updateKind)
{
    Obj::Update(dt, updateKind);
    if (!m_nodeDirty || !m_node)
        return;
    // Repeated on each update while the node is dirty. Without a scene graph nothing is relinked,
    // but the flag still clears once the node reports itself settled.
    if (SceneGraph* graph = GetSceneGraph())
        graph->RelinkToGrid(m_node, true);
    m_nodeDirty = !IsNodeSettled();
}

// Needs a node: the caller checks m_node first.
bool SgNodeObj::IsNodeSettled() const
{
    return m_node->GetChangeFlags() == 0 && !m_node->IsQueuedForUpdate();
}

// Until the node is made, the setters for pose and scale only store their values; CreateNode then
// applies them all at once.
void SgNodeObj::PostBuild()
{
    CreateNode();
}

bool SgNodeObj::IsKnownItem(const CStr& name) const
{
    // Handle 0 means not found. Without the application object every name counts as unknown.
    if (tkx::APP0 && tkx::APP0->FindServerItemHandle(name) != 0)
        return true;
    tkx::LogLine(tkx::LOG_ERROR, "Error: unknown scene item '" + name + "' for " + Describe());
    return false;
}

void SgNodeObj::CreateNode()
{
    // The old node goes before the name is checked, so an empty or unknown name leaves no node
    // instead of one with the former model.
    RemoveNode();
    if (m_modelName.IsEmpty() || !IsKnownItem(m_modelName))
        return;
    m_node = CreateOrientedEffect(m_modelName, m_position, m_rotation, false, m_scale);
    if (!m_node)
        return;
    // SetParam takes an address, so the id goes into a 32-bit variable of its own first.
    const int32_t owner = GetId();
    m_node->SetParam(kOwnerParam, &owner);
}

void SgNodeObj::RemoveNode()
{
    if (!m_node)
        return;
    // The node is stopped, not removed, and the pointer is dropped at once: from here on this
    // object no longer moves it.
    if (m_insertInRemoveIfFree) {
        StopEffect(m_node);
        m_node = nullptr;
        return;
    }
    if (SceneGraph* graph = GetSceneGraph())
        graph->RemoveNode(&m_node);
    // Also covers the case without a scene graph, so no later call uses the old pointer.
    m_node = nullptr;
}

void SgNodeObj::SetModelName(const CStr& name)
{
    m_modelName = name;
    // Makes a new node even when the name is unchanged.
    CreateNode();
}

void SgNodeObj::SetPosition(const CVector& position)
{
    m_position = position;
    if (!m_node)
        return;
    m_node->SetOrigin(position);
    // Tells Update to relink the node; without it the scene grid could keep the node at its old
    // place.
    m_nodeDirty = true;
}

void SgNodeObj::SetRotation(const Quaternion& rotation)
{
    m_rotation = rotation;
    if (!m_node)
        return;
    m_node->SetRotation(rotation);
    m_nodeDirty = true;
}

void SgNodeObj::SetScale(float scale)
{
    m_scale = scale;
    if (!m_node)
        return;
    m_node->SetScale(CVector(scale, scale, scale));
    m_nodeDirty = true;
}

}  // namespace ai
