// Vehicle: items of a prototype and single objects put into, taken from and looked for in the
// cargo; what the cargo can't take goes into the ground repository beside the vehicle and into a
// chest there.
#include "GameLogic/GeomRepository.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

bool Vehicle::AddItemsToRepository(const char* prototypeName, int amount)
{
    if (amount <= 0)
        return false;
    if (m_repository && m_repository->AddItemsOfPrototype(prototypeName, amount))
        return true;
    if (!m_groundRepository || !m_groundRepository->AddItemsOfPrototype(prototypeName, amount))
        return false;
    m_groundRepository->ReturnItemsToChests(GetPosition());
    return true;
}

bool Vehicle::RemoveItemsFromRepository(const char* prototypeName, int amount)
{
    if (amount <= 0)
        return false;
    return m_repository && m_repository->RemoveItemsOfPrototype(prototypeName, amount);
}

bool Vehicle::HasAmountOfItemsInRepository(const char* prototypeName, int amount) const
{
    if (amount <= 0)
        return false;
    return m_repository && m_repository->HasItemsOfPrototype(prototypeName, amount);
}

bool Vehicle::CanPlaceItemsToRepository(const char* prototypeName, int amount)
{
    if (amount <= 0)
        return false;
    return m_repository && m_repository->CanPlaceItemsOfPrototype(prototypeName, amount);
}

bool Vehicle::AddObjectToRepository(Obj* object)
{
    if (!object)
        return false;
    GeomRepositoryItem item = GeomRepositoryItem::MakeObjectItem(object->GetId());
    if (m_repository && m_repository->AddItem(item, 0))
        return true;
    if (!m_groundRepository)
        return false;
    const bool taken = m_groundRepository->AddItem(item, 0);
    m_groundRepository->ReturnItemsToChests(GetPosition());
    return taken;
}

}  // namespace ai
