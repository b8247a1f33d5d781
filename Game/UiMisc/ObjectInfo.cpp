/*
 * Stores what the interface knows of a map object, with extra data for towns and locations, and
 * converts it to and from XML. The kind is derived from the prototype name at each call of IsTown
 * or IsLocation, and it decides which extra fields are read and written. Town prices are kept by
 * prototype id as a pair, sell price first and buy price second. They come from a saved element or
 * from RefreshPrices, which asks the live town object.
 */
#include "Game/UiMisc/ObjectInfo.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/math/CVector2.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Location.h"

namespace {

using tkx::cmn::ReadXmlString;

// Whether the prototype of the name exists and its class is the class or derives from it.
bool PrototypeIsKindOf(const CStr& prototypeName, const tkx::Class* cl)
{
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    if (!cl || !prototypes || prototypeName.IsEmpty())
        return false;
    // The test goes through the prototype, not a live object, so it also works for objects of
    // levels that are not loaded.
    const ai::PrototypeInfo* info = prototypes->GetPrototypeInfo(prototypes->FindPrototypeId(prototypeName));
    return info && info->IsKindOf(cl);
}

CStr Flag(bool value) { return value ? "1" : "0"; }

ref_ptr<tkx::cmn::XmlNode> AppendObjectElement(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent, const char* name)
{
    ref_ptr<tkx::cmn::XmlNode> child(file->CreateNode(tkx::cmn::XML_ELEMENT, name));
    // Already attached on return, so callers just set attributes or add children.
    parent->AppendChild(child.get());
    return child;
}

}  // namespace

bool ObjectInfo::IsTown() const { return PrototypeIsKindOf(m_prototypeName, tkx::g_Kernel->FindClass(kTownClass)); }

bool ObjectInfo::IsLocation() const { return PrototypeIsKindOf(m_prototypeName, ai::Location::StaticClass()); }

bool ObjectInfo::SetPrice(int prototypeId, float sellPrice, float buyPrice)
{
    if (!IsTown())
        return false;
    // try_emplace keeps an existing entry: a second call for the same id changes nothing and still
    // returns true. Updating prices therefore means clearing the map first, as RefreshPrices does.
    m_prices.try_emplace(prototypeId, sellPrice, buyPrice);
    return true;
}

bool ObjectInfo::RefreshPrices()
{
    // The object id is looked up among the live objects, so the town has to belong to the current
    // level.
    const auto* town = IsTown() && m_levelName == GetCurrentLevelName() && ai::theObjects && m_objectId >= 0
                           ? dynamic_cast<const ai::Town*>(ai::theObjects->GetEntityByObjId(m_objectId))
                           : nullptr;
    // Leaving before the clear keeps the last known prices when the town cannot be reached.
    if (!town)
        return false;
    m_prices.clear();
    TownGoodsPrices prices;
    const bool result = GetTownGoodsPrices(town, prices);
    // The fetched pair is in the opposite order to the stored one: first 120 and second 90 become
    // a sell price of 90 and a buy price of 120.
    for (const auto& [prototypeId, price] : prices)
        SetPrice(prototypeId, float(price.second), float(price.first));
    return result;
}

bool ObjectInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!file || !node) {
        tkx::LogLine(tkx::LOG_INFO, "ObjectInfo::LoadFromXml error - invalid params");
        return false;
    }
    ReadXmlString(m_name, node, "Name");
    // Name and level are mandatory. On failure the object keeps what was read so far, so the
    // caller should not use it.
    if (m_name.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "ObjectInfo::LoadFromXml error - empty name");
        return false;
    }
    ReadXmlString(m_levelName, node, "LevelName");
    if (m_levelName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "ObjectInfo::LoadFromXml error - empty level name");
        return false;
    }
    // The object id is not part of the saved data; until it is set again, RefreshPrices returns
    // false.
    m_objectId = -1;
    ReadXmlString(m_fullName, node, "FullName");
    ReadXmlString(m_prototypeName, node, "PrototypeName");
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    // The numeric id is looked up anew from the name, which is what the file stores.
    m_prototypeId = prototypes ? prototypes->FindPrototypeId(m_prototypeName) : -1;
    tkx::cmn::ReadXmlVector(m_position, node, "Position");
    tkx::cmn::ReadXmlInt(m_belong, node, "Belong");
    // Depends on m_prototypeName, so it must come after that attribute is read.
    if (IsTown()) {
        ref_ptr<tkx::cmn::XmlNode> prices(file->CreateNode(tkx::cmn::XML_EMPTY));
        ref_ptr<tkx::cmn::XmlNode> price(file->CreateNode(tkx::cmn::XML_EMPTY));
        if (node->FirstChild(prices.get(), "SavePrices"))
            for (bool found = prices->FirstChild(price.get(), "Price"); found;
                 found = price->NextSibling(price.get(), "Price")) {
                int id = -1;
                CVector2 value(-1.0f, -1.0f);
                tkx::cmn::ReadXmlInt(id, price.get(), "PrototypeId");
                tkx::cmn::ReadXmlVector2(value, price.get(), "Value");
                // x is the sell price and y the buy price, the order SaveToXml writes; of two
                // entries with the same id the first is kept.
                m_prices.try_emplace(id, value.x, value.y);
            }
        tkx::cmn::ReadXmlBool(m_isRuined, node, "IsRuined");
        tkx::cmn::ReadXmlBool(m_isPricesPersistant, node, "IsPricesPersistant");
    } else if (IsLocation()) {
        ReadXmlString(m_passageAddress, node, "PassageAddress");
        tkx::cmn::ReadXmlBool(m_isActive, node, "IsActive");
    }
    return true;
}

bool ObjectInfo::SaveToXml(tkx::cmn::XmlNode* node, tkx::cmn::XmlFile* file) const
{
    if (!node || !file) {
        tkx::LogLine(tkx::LOG_INFO, "ObjectInfo::SaveToXml error - invalid params");
        return false;
    }
    node->SetAttribute("Name", m_name.c_str());
    node->SetAttribute("FullName", m_fullName.c_str());
    node->SetAttribute("PrototypeName", m_prototypeName.c_str());
    // Three decimals are kept, so a coordinate of 12.34567 is saved as 12.346.
    node->SetAttribute("Position",
                       FormatStr("%.3f %.3f %.3f", double(m_position.x), double(m_position.y), double(m_position.z)).c_str());
    node->SetAttribute("LevelName", m_levelName.c_str());
    node->SetAttribute("Belong", FormatStr("%d", m_belong).c_str());
    // An object whose prototype is neither a town nor a location gets just the common attributes
    // above.
    if (IsTown()) {
        // A town without prices gets no SavePrices element, which loading accepts.
        if (!m_prices.empty()) {
            ref_ptr<tkx::cmn::XmlNode> prices = AppendObjectElement(file, node, "SavePrices");
            for (const auto& [id, value] : m_prices) {
                ref_ptr<tkx::cmn::XmlNode> price = AppendObjectElement(file, prices.get(), "Price");
                price->SetAttribute("PrototypeId", FormatStr("%d", id).c_str());
                // Sell price, then buy price: the pair (90, 120) is written as "90.000 120.000".
                price->SetAttribute("Value", FormatStr("%.3f %.3f", double(value.first), double(value.second)).c_str());
            }
        }
        node->SetAttribute("IsRuined", Flag(m_isRuined).c_str());
        node->SetAttribute("IsPricesPersistant", Flag(m_isPricesPersistant).c_str());
    } else if (IsLocation()) {
        node->SetAttribute("PassageAddress", m_passageAddress.c_str());
        node->SetAttribute("IsActive", Flag(m_isActive).c_str());
    }
    return true;
}
