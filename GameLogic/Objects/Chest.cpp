// Chest: construction, the life time, the children mirrored in the repository, reclaiming, the
// money and the placement on the ground.
#include "GameLogic/Objects/Chest.h"

#include "Core/Assert.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/ChestPrototypeInfo.h"
#include "GameLogic/Placement.h"
#include "GameLogic/Utils.h"

namespace ai {

namespace {

// The body's auto-disabling: below these speeds for that many steps it sleeps.
constexpr float kAutoDisableLinear = 0.1f;
constexpr float kAutoDisableAngular = 0.1f;
constexpr int kAutoDisableSteps = 5;

}  // namespace

tkx::Class Chest::s_class = {"Chest", sizeof(Chest), &CannotCreateDirectly, &SimplePhysicObj::StaticClass};

Obj* ChestPrototypeInfo::CreateObject() const
{
    return new Chest(this);
}

// The prototype must not be null: its life time is read here and becomes the chest's own
// countdown.
Chest::Chest(const ChestPrototypeInfo* prototype)
    : SimplePhysicObj(prototype),
      m_repository(new GeomRepository(kRepositoryWidth, kRepositoryHeight)),
      m_lifeTime(prototype->GetLifeTime())
{
    SetAutoDisable(true, kAutoDisableLinear, kAutoDisableAngular, kAutoDisableSteps);
}

// Defined here because the header only forward-declares GeomRepository, and destroying the ref_ptr
// needs the complete type.
Chest::~Chest() = default;

Object* Chest::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const ChestPrototypeInfo* Chest::GetChestPrototype() const
{
    return static_cast<const ChestPrototypeInfo*>(GetPrototypeInfo());
}

void Chest::Remove()
{
    // The objects held have no place in the world once their repository is gone.
    m_repository->DestroyItems();
    SimplePhysicObj::Remove();
}

void Chest::Update(float dt, int updateKind)
{
    SimplePhysicObj::Update(dt, updateKind);
    m_lifeTime -= dt;
    if (HasExpired())
        Remove();
}

// The prototype is asked as well as the countdown: a chest without a life time starts at -1 and is
// below 0 from the beginning, so the countdown alone would remove it. With a LifeTime of 10 and
// updates of 0.5, the 20th update leaves 0, which is not yet below 0, and the 21st leaves -0.5. A
// drawn chest stays and is tested again at each update.
bool Chest::HasExpired() const
{
    const ChestPrototypeInfo* prototype = GetChestPrototype();
    return prototype && prototype->GetLifeTime() > 0.0f && m_lifeTime < 0.0f && !IsVisible();
}

// The result is the base's alone; whether the item found room in the repository does not show in
// it. A null child goes no further than the base.
bool Chest::AddChild(Obj* child)
{
    const bool added = SimplePhysicObj::AddChild(child);
    if (!child)
        return added;
    // A parent set again would first drop the child it has just gained.
    if (child->GetParent() != this)
        child->SetParent(GetId(), false);
    GeomRepositoryItem item = GeomRepositoryItem::MakeObjectItem(child->GetId());
    m_repository->AddItem(item, 0);
    return added;
}

int Chest::HeldIndexOf(const Obj* obj) const
{
    return obj && obj->GetParent() == this ? m_repository->FindObject(obj->GetId()) : -1;
}

bool Chest::RemoveChild(Obj* child)
{
    SimplePhysicObj::RemoveChild(child);
    // The lookup requires the chest to be still the parent, so it must come before SetParent
    // clears it.
    const int index = HeldIndexOf(child);
    if (index < 0)
        return false;
    m_repository->RemoveAmountAtAndNotify(index, 1);
    child->SetParent(INVALID_ID, false);
    return true;
}

bool Chest::RemoveFromRepository(Obj* obj)
{
    SimplePhysicObj::RemoveChild(obj);
    const int index = HeldIndexOf(obj);
    if (index < 0)
        return false;
    m_repository->RemoveAmountAt(index, 1);
    return true;
}

void Chest::ReclaimItems(GeomRepository* repository, bool takeParentless)
{
    if (!repository || !theObjects)
        return;
    // Taking an amount out leaves the emptied item in its place, so the indices hold during the
    // loop; RemoveEmptyItems drops them all afterwards.
    for (int i = 0; i < repository->GetItemsCount(); ++i) {
        const GeomRepositoryItem item = repository->GetItem(i);
        Obj* obj = item.m_isObject ? theObjects->GetEntityByObjId(item.GetObjectId()) : nullptr;
        if (!obj)
            continue;
        const Obj* parent = obj->GetParent();
        // An object of another parent is skipped in either case; one without a parent passes only
        // with takeParentless.
        if (parent != this && (parent || !takeParentless))
            continue;
        // The parent is cleared before AddChild, which then enters the object like a new child.
        obj->SetParent(INVALID_ID, false);
        repository->RemoveAmountAt(i, 1);
        AddChild(obj);
    }
    repository->RemoveEmptyItems();
    // The chest may be removed by this call, so callers should not count on it afterwards.
    if (IsEmpty())
        Remove();
}

void Chest::SetMoney(int amount)
{
    // An amount of 12 is stored as 15, while 15 stays 15.
    m_money = RoundUpTo5(amount);
}

bool Chest::IsEmpty() const
{
    return m_repository->GetItemsCount() == 0 && m_money == 0;
}

void Chest::_SetPosition(const CVector& position)
{
    // An awake body keeps the exact point, so its motion is not pulled to the ground.
    const bool active = (GetState() & PS_BODY_AWAKE) != 0;
    SimplePhysicObj::_SetPosition(active ? position : GetGroundPosition(position, true, 0, false));
}

}  // namespace ai
