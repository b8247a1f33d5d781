// An article is one line of a town's trade: a kind of goods (a prototype, normally a ware's), the
// units in stock and the prices at which the player buys and sells them. The town data list
// articles as "Article" elements; a workshop keeps one per prototype id, lets its stock drift
// every frame (Update) and changes the stock when the player trades.
//
// Prices: p = BasePrice x price coefficient x RandomPriceCoefficient x ExternalPriceCoefficient.
// The stock factor is 5/3 at MinCount, 1 half-way and 1/3 at MaxCount (0 from 1.25 times the span
// on); a town that does not export asks 1000 x p, one that does not import pays a third. No price
// is below 1.
//
// Drift: once per RegenerationPeriod an importing town consumes one unit down to MinCount and an
// exporting town produces one up to MaxCount. The bounds compare as unsigned numbers, so a bound
// of -1 never stops the stock.
//
// XML: the town-data attributes ("Prototype", "Amount", "ExternalPriceCoefficient", "Import",
// "Export", "AmountDynamic", "PriceDynamic", "MinCount", "MaxCount", "RegenerationPeriod") and,
// in saved games, the run-time ones ("BasePrice", "Dispersion", "RandomPriceCoefficient",
// "AfterLastRegeneration").
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

struct Article {
    // The defaults, then the prototype's price data; -1 for an article without a prototype.
    explicit Article(int32_t prototypeId = -1);

    // Every field but the prototype to its default, with a new random coefficient.
    void SetDefaults();
    // BasePrice, and for a ware its price spread and stock bounds; an unknown id is logged.
    void InitFromPrototype();
    // RandomPriceCoefficient from 1 - d to 1 + d, d the dispersion in hundredths.
    void RollRandomPriceCoefficient();

    // The town-data attributes; an empty or unknown "Prototype" is a critical data error.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;

    float GetAmountFactor() const;
    float GetBasePriceProduct() const;
    // What the player pays for one unit, and gets for one.
    int GetBuyPrice() const;
    int GetSellPrice() const;

    // One step of the stock drift; at most one per call.
    void Update(float dt);

    uint32_t GetAmount() const { return m_amount; }
    void AddAmount(uint32_t count) { m_amount += count; }
    // No bound check: the caller makes sure the stock holds count units.
    void SubtractAmount(uint32_t count) { m_amount -= count; }
    int GetPrototypeId() const { return m_prototypeId; }
    bool GetExport() const { return m_export; }
    // Whether the buy price is shown to the player: the export flag when the town data are read.
    bool IsOffered() const { return m_offered; }
    void SetOffered(bool offered) { m_offered = offered; }
    float GetPriceCoefficient() const { return m_priceCoefficient; }
    void SetPriceCoefficient(float coefficient) { m_priceCoefficient = coefficient; }

    int32_t m_prototypeId = -1;
    CStr m_prototypeName;
    uint32_t m_basePrice = 0;
    float m_dispersion = 20.0f;  // percent, 0 to 100
    float m_externalPriceCoefficient = 1.0f;
    float m_randomPriceCoefficient = 1.0f;
    float m_priceCoefficient = 1.0f;
    bool m_export = false;
    bool m_offered = false;
    bool m_import = true;
    uint32_t m_amount = 0;
    int32_t m_maxCount = -1;
    int32_t m_minCount = -1;
    int32_t m_amountDynamic = 1;  // 1: the stock drifts
    int32_t m_priceDynamic = 1;   // 1: the price follows the stock
    float m_regenerationPeriod = 0.0f;     // seconds
    float m_afterLastRegeneration = 0.0f;  // seconds
};

// Replaces the articles by the element's "Article" children (with their run-time attributes when
// asked).
void ReadArticleList(tkx::Vector<Article>& articles, tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node,
                     bool withRuntime);
// Appends one "Article" element per article.
void WriteArticleList(const tkx::Vector<Article>& articles, tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node,
                      bool withRuntime);

}  // namespace ai
