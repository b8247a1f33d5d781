// Grid inventories and their items as XML: the "Item" elements of a holder's repository element.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Tries the element as an object first and as a stack second, so an element that yields an object
// is not read as a resource even if it names one.
void GeomRepositoryItem::LoadFromXml(XmlFile* file, XmlNode* element)
{
    IObjectLoader* loader = GetObjServices().objectLoader;
    const ObjId object = loader ? loader->LoadObject(file, element) : INVALID_ID;
    const char* resource = element->GetAttribute("ResourceType");
    if (object != INVALID_ID) {
        *this = MakeObjectItem(object);
    } else if (resource && *resource) {
        IResourceTypes* types = GetObjServices().resourceTypes;
        // Without a readable Amount the -1 stays, and MakeResourceItem then logs it and makes an
        // invalid stack.
        int amount = -1;
        ReadIntAttribute(amount, element, "Amount");
        *this = MakeResourceItem(types ? types->GetResourceId(resource) : -1, amount);
    } else {
        const char* prototype = element->GetAttribute("Prototype");
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid repository item in save file, prototype = '") +
                                         (prototype ? prototype : "") + "'");
    }
    // Read last, because the assignments above replace the whole item and would set the cell back
    // to -1.
    ReadIntAttribute(m_posX, element, "PosX");
    ReadIntAttribute(m_posY, element, "PosY");
}

// Writes the cell first, then either the stack's fields or the object's own XML into the same
// element.
bool GeomRepositoryItem::SaveToXml(XmlFile* file, XmlNode* element) const
{
    element->SetAttribute("PosX", CStr(m_posX).c_str());
    element->SetAttribute("PosY", CStr(m_posY).c_str());
    if (!m_isObject) {
        IResourceTypes* types = GetObjServices().resourceTypes;
        // The type is written by name, and loading turns the name back into an id.
        element->SetAttribute("ResourceType", types ? types->GetResourceName(m_resourceType).c_str() : "");
        element->SetAttribute("Amount", FormatStr("%u", uint32_t(m_amount)).c_str());
        return true;
    }
    if (Obj* obj = GetObject()) {
        obj->SaveToXml(file, element);
        return true;
    }
    if (theObjects)
        theObjects->Dump();
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid object in repository item, objId = ") + CStr(m_object));
    tkx::Assert(false, "!\"Error occured, see log\"");
    return false;
}

// Clears the repository, then takes over the sort style if the element has one, then loads the
// items.
void GeomRepository::LoadFromXml(XmlFile* file, XmlNode* element)
{
    // The items held so far would stay out of the world, never saved, pointing at this
    // repository: the element replaces them.
    if (const int destroyed = DestroyItems())
        tkx::LogLine(tkx::LOG_INFO, FormatStr("Repository loaded over %d items: their objects are removed", destroyed));
    int style = m_sortStyle;
    if (ReadIntAttribute(style, element, "SortStyle"))
        SetSortStyle(style, false);
    LoadItems(file, element);
}

// An item with a cell goes to that cell. In a saved game a taken cell is a failure; in other data
// the item may go to another place. With PosX 3 and PosY -1 there is no full cell, so the item is
// placed as one without any.
void GeomRepository::LoadItems(XmlFile* file, XmlNode* element)
{
    const bool savedGame = theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME;
    ForEachChildElement(file, element, "Item", [&](XmlNode* child) {
        GeomRepositoryItem item;
        item.LoadFromXml(file, child);
        bool placed = false;
        if (item.m_posX != -1 && item.m_posY != -1)
            placed = AddItemAt(item, item.m_posX, item.m_posY) || (!savedGame && AddItem(item, 0));
        else
            placed = AddItem(item, 0);
        if (placed)
            return;
        tkx::LogLine(tkx::LOG_ERROR,
                     CStr("Error: couldn'n add ") + item.GetDescription() + " to repository: out of space ");
        // The object was already made by the loader; with no repository to hold it, it is removed
        // from the world as well.
        item.Destroy();
    });
}

// Writes valid object items; stacks and empty items are passed over.
void GeomRepository::SaveToXml(XmlFile* file, XmlNode* element)
{
    for (const GeomRepositoryItem& item : m_items) {
        if (!item.m_isObject || !item.IsValid())
            continue;
        ref_ptr<XmlNode> child = NewElement(file, "Item");
        // The child joins the element after its item was written, so an item whose object is gone
        // leaves no half-filled "Item" behind.
        if (item.SaveToXml(file, child.get()))
            element->AppendChild(child.get());
    }
}

}  // namespace ai
