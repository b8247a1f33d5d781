// RotateManager: physical children turned about their own axes every update and network pass.
#include "GameLogic/Objects/RotateManager.h"

#include "Core/Assert.h"
#include "Core/math/Quaternion.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/RotateManagerPrototypeInfo.h"

#include <algorithm>

namespace ai {

tkx::Class RotateManager::s_class = {"RotateManager", sizeof(RotateManager), &CannotCreateDirectly,
                                     &Obj::StaticClass};

bool RotateManagerPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFiniteVector(m_rotateSpeed, node, "RotateSpeed");
    return true;
}

Obj* RotateManagerPrototypeInfo::CreateObject() const
{
    return new RotateManager(this);
}

RotateManager::RotateManager(const RotateManagerPrototypeInfo* prototype) : Obj(prototype)
{
    if (prototype)
        m_rotateSpeed = prototype->GetRotateSpeed();
}

Object* RotateManager::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

bool RotateManager::AddChild(Obj* child)
{
    auto* body = child && child->IsKindOf(PhysicObj::StaticClass()) ? static_cast<PhysicObj*>(child) : nullptr;
    // The parent first: it takes the object from its old parent, this manager included, so the
    // object is listed once.
    if (body)
        body->SetParent(GetId(), false);
    const bool added = Obj::AddChild(child);
    if (body)
        m_rotated.push_back(body);
    return added;
}

bool RotateManager::RemoveChild(Obj* child)
{
    Obj::RemoveChild(child);
    const auto listed = std::find(m_rotated.begin(), m_rotated.end(), child);
    if (!child || listed == m_rotated.end())
        return false;
    m_rotated.erase(listed);
    child->SetParent(INVALID_ID, false);
    return true;
}

bool RotateManager::CanAddChild(const tkx::Class* cl) const
{
    return Obj::CanAddChild(cl) || (cl && cl->IsKindOf(PhysicObj::StaticClass()));
}

void RotateManager::Remove()
{
    Obj::Remove();
    // Removing a child may take it out of the list: the walk runs over a copy.
    const std::deque<PhysicObj*> rotated = m_rotated;
    for (PhysicObj* body : rotated)
        body->Remove();
}

void RotateManager::Update(float dt, int)
{
    Rotate(dt);
}

void RotateManager::UpdateOnClient(float dt)
{
    Rotate(dt);
}

void RotateManager::UpdateOnServer(float dt)
{
    Rotate(dt);
}

void RotateManager::Rotate(float dt)
{
    Quaternion step;
    step.FromEuler(m_rotateSpeed.y * dt, m_rotateSpeed.x * dt, m_rotateSpeed.z * dt);
    for (PhysicObj* body : m_rotated)
        body->SetRotation(body->GetRotation() * step);
}

}  // namespace ai
