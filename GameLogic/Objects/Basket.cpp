/*
 * Reads the cargo grid of a vehicle and its reserved slots from the prototype's XML, and works out
 * the cells a slot covers. Loading stores just the top-left cell of each slot. The width and
 * height are looked up in the resource types on each GetSlotBounds call, so that service has to be
 * in place by then.
 */
#include "GameLogic/Objects/Basket.h"

#include "Core/Log.h"
#include "Core/math/CVector2.h"
#include "Core/math/MathUtil.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjServices.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class Basket::s_class = {"Basket", sizeof(Basket), &CannotCreateDirectly, &VehiclePart::StaticClass};

namespace {

// "x y" truncated toward zero; false when the attribute is absent.
bool ReadCellPair(int32_t& x, int32_t& y, const XmlNode* node, const char* name)
{
    CVector2 pair(0.0f, 0.0f);
    // On failure x and y stay untouched, so a missing RepositorySize keeps the present size and a
    // missing Pos keeps 0 0. On success "2.9 -1.5" gives 2 and -1.
    if (!tkx::cmn::ReadXmlVector2(pair, node, name))
        return false;
    x = tkx::TruncateToInt(pair.x);
    y = tkx::TruncateToInt(pair.y);
    return true;
}

}  // namespace

bool BasketPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!VehiclePartPrototypeInfo::LoadFromXml(file, node))
        return false;
    ref_ptr<XmlNode> description = FirstChildElement(file, node, "RepositoryDescription");
    // A prototype without the element still loads, with its size and slots unchanged.
    if (!description->IsNull())
        ReadRepositoryDescription(file, description.get());
    return true;
}

void BasketPrototypeInfo::ReadRepositoryDescription(XmlFile* file, XmlNode* description)
{
    // The size has to be read before the slots, as each slot is checked against it.
    ReadCellPair(m_repositoryWidth, m_repositoryHeight, description, "RepositorySize");
    ForEachChildElement(file, description, "Slot", [&](XmlNode* slot) {
        CStr name;
        tkx::cmn::ReadXmlString(name, slot, "Name");
        CellPosition position;
        if (!ReadCellPair(position.x, position.y, slot, "Pos"))
            tkx::LogLine(tkx::LOG_INFO, CStr("Basket slot '") + name + "' of prototype '" + m_name +
                                            "' has no Pos: it takes the cell 0 0");
        // A slot's cell lies in the repository.
        if (position.x < 0 || position.x >= m_repositoryWidth || position.y < 0 || position.y >= m_repositoryHeight) {
            // The check covers the top-left cell alone, not the part's extent: in a 10 x 10 grid 9
            // 9 is accepted and 10 0 refused.
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: basket slot '") + name + "' of prototype '" + m_name +
                                             "' lies outside its repository of " + FormatStr("%d x %d", m_repositoryWidth,
                                                                                              m_repositoryHeight) +
                                             ": refused");
            // Leaves the lambda for this slot; the loop goes on with the next.
            return;
        }
        // An existing entry is not overwritten, so a name already in the map keeps its cell.
        m_slots.emplace(name, position);
    });
}

Obj* BasketPrototypeInfo::CreateObject() const
{
    return new Basket(this);
}

void BasketPrototypeInfo::CopyFrom(const PrototypeInfo& parent)
{
    // The cast is unchecked: the parent has to be a basket prototype as well.
    const auto& basket = static_cast<const BasketPrototypeInfo&>(parent);
    // Fields are copied one by one, so a new field of this class needs its own line here.
    CopyPartFields(basket);
    m_slots = basket.m_slots;
    m_repositoryWidth = basket.m_repositoryWidth;
    m_repositoryHeight = basket.m_repositoryHeight;
}

GridRect BasketPrototypeInfo::GetSlotBounds(const CStr& name, bool withBorder) const
{
    const auto slot = m_slots.find(name);
    if (slot == m_slots.end())
        return GridRect();
    IResourceTypes* types = GetObjServices().resourceTypes;
    const int id = types ? types->GetPartResourceId(name.c_str()) : -1;
    const ResourceType* type = types && id != -1 ? types->GetResourceType(id) : nullptr;
    // A missing service, an unknown part name and an id without a type all arrive here as null.
    if (!type) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("BasketPrototypeInfo::GetSlotBounds error: invalid resource for basket slot ") +
                                         name + ", see " + g_GlobalProperties.m_vehiclePartTypesPath);
        return GridRect();
    }
    const GridRect bounds{slot->second.x, slot->second.y, type->width, type->height};
    if (!withBorder)
        return bounds;
    // A slot at 2 3 with a part of 4 x 2 becomes 1 2 with 6 x 4. Nothing is clipped: a slot at 0 0
    // starts at -1 -1, outside the grid.
    return {bounds.x - 1, bounds.y - 1, bounds.w + 2, bounds.h + 2};
}

const BasketPrototypeInfo* Basket::GetBasketPrototype() const
{
    return static_cast<const BasketPrototypeInfo*>(GetPrototypeInfo());
}

}  // namespace ai
