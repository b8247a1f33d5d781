// Article as XML: the town-data and run-time attributes and the article lists.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Article.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

namespace ai {

namespace {

// A missing attribute leaves the value as it was, so the caller's default stands.
void ReadFlag(bool& value, const tkx::cmn::XmlNode* node, const char* name)
{
    if (const char* text = node->GetAttribute(name))
        tkx::ReadBoolWord(text, value);
}

void WriteText(tkx::cmn::XmlNode* node, const char* name, const CStr& text)
{
    node->SetAttribute(name, text.c_str());
}

// Three decimals are kept, so a saved coefficient can come back slightly different from the one in
// memory.
void WriteFloat(tkx::cmn::XmlNode* node, const char* name, float value)
{
    WriteText(node, name, tkx::FormatFixed(value, 3));
}

// The article's prototype by name; an empty or unknown name is a critical data error.
int ResolvePrototype(const CStr& name)
{
    if (name.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "Empty ware prototype name for article in town. See towns.xml.");
        tkx::Assert(false, "Critical error, see log");
        return -1;
    }
    // Without a prototype manager every name counts as unknown and takes the same error path.
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int id = prototypes ? prototypes->GetPrototypeId(name) : -1;
    if (id == -1) {
        tkx::LogLine(tkx::LOG_ERROR, "Unknown ware prototype name: '" + name + "' for article in town. See towns.xml.");
        tkx::Assert(false, "Critical error, see log");
    }
    return id;
}

}  // namespace

// Meant for a freshly made article: an attribute that is absent leaves its field alone, so old
// values would survive in a reused one.
void Article::LoadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node)
{
    const char* name = node->GetAttribute("Prototype");
    m_prototypeName = name ? name : "";
    m_prototypeId = ResolvePrototype(m_prototypeName);
    // This has to precede the attributes: it sets the ware's MinCount and MaxCount, which the
    // town's own values below then override. In the reverse order the ware's bounds would win.
    InitFromPrototype();
    ReadCountAttribute(m_amount, node, "Amount");
    ReadFloatAttribute(m_externalPriceCoefficient, node, "ExternalPriceCoefficient");
    ReadFlag(m_import, node, "Import");
    ReadFlag(m_export, node, "Export");
    // SaveToXml does not write this flag, so a change made through SetOffered lasts until the next
    // load, when it equals the export flag again.
    m_offered = m_export;
    // Goods neither imported nor exported get a still stock and price by default. This stands
    // before the two reads below so that explicit attributes can still switch either on.
    if (!m_import && !m_export) {
        m_amountDynamic = 0;
        m_priceDynamic = 0;
    }
    ReadIntAttribute(m_amountDynamic, node, "AmountDynamic");
    ReadIntAttribute(m_priceDynamic, node, "PriceDynamic");
    ReadIntAttribute(m_minCount, node, "MinCount");
    ReadIntAttribute(m_maxCount, node, "MaxCount");
    ReadFloatAttribute(m_regenerationPeriod, node, "RegenerationPeriod");
}

// Must follow LoadFromXml, whose InitFromPrototype sets the base price and dispersion anew and
// rolls a new random coefficient for a ware; the saved values read here replace them, so prices do
// not jump after a load.
void Article::LoadRuntimeFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node)
{
    ReadCountAttribute(m_basePrice, node, "BasePrice");
    // Above 100 the lower end of the random range, 1 - d, would be negative and so could the
    // price; at 100 the range is 0 to 2.
    if (ReadFloatAttribute(m_dispersion, node, "Dispersion"))
        tkx::Assert(m_dispersion >= 0.0f && m_dispersion <= 100.0f, "m_dispersion >= 0.0f && m_dispersion <= 100.0f");
    ReadFloatAttribute(m_randomPriceCoefficient, node, "RandomPriceCoefficient");
    ReadFloatAttribute(m_afterLastRegeneration, node, "AfterLastRegeneration");
}

void Article::SaveToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node) const
{
    // The name is written and not the id, because LoadFromXml finds the prototype by name.
    WriteText(node, "Prototype", m_prototypeName);
    WriteText(node, "Amount", CStr(unsigned(m_amount)));
    WriteFloat(node, "ExternalPriceCoefficient", m_externalPriceCoefficient);
    WriteText(node, "Import", CStr(int(m_import)));
    WriteText(node, "Export", CStr(int(m_export)));
    // For goods that are imported or exported, loading leaves 1 when the attribute is absent, so
    // any other value has to be written out.
    if (m_amountDynamic != 1)
        WriteText(node, "AmountDynamic", CStr(m_amountDynamic));
    if (m_priceDynamic != 1)
        WriteText(node, "PriceDynamic", CStr(m_priceDynamic));
    WriteText(node, "MinCount", CStr(m_minCount));
    WriteText(node, "MaxCount", CStr(m_maxCount));
    WriteFloat(node, "RegenerationPeriod", m_regenerationPeriod);
}

// The price coefficient is written neither here nor in SaveToXml, so a loaded article has it at 1
// until SetPriceCoefficient is called.
void Article::SaveRuntimeToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node) const
{
    WriteText(node, "BasePrice", CStr(unsigned(m_basePrice)));
    WriteFloat(node, "Dispersion", m_dispersion);
    WriteFloat(node, "RandomPriceCoefficient", m_randomPriceCoefficient);
    WriteFloat(node, "AfterLastRegeneration", m_afterLastRegeneration);
}

void ReadArticleList(tkx::Vector<Article>& articles, tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node,
                     bool withRuntime)
{
    // Cleared before the null check, so a missing element gives an empty list and not the old one.
    articles.clear();
    if (!node)
        return;
    ForEachChildElement(file, node, "Article", [&](tkx::cmn::XmlNode* child) {
        // A new article for each child, so an absent attribute falls back to the default and not
        // to the value of the element before.
        Article article(-1);
        article.LoadFromXml(file, child);
        if (withRuntime)
            article.LoadRuntimeFromXml(file, child);
        articles.push_back(article);
    });
}

// The node must exist unless the list is empty; unlike ReadArticleList, this does not check it.
void WriteArticleList(const tkx::Vector<Article>& articles, tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node,
                      bool withRuntime)
{
    for (const Article& article : articles) {
        ref_ptr<tkx::cmn::XmlNode> element = NewElement(file, "Article");
        node->AppendChild(element.get());
        article.SaveToXml(file, element.get());
        if (withRuntime)
            article.SaveRuntimeToXml(file, element.get());
    }
}

}  // namespace ai
