// Article: its defaults and prototype data, the prices and the stock drift.
#include "GameLogic/Objects/Article.h"

#include "Core/Log.h"
#include "Core/Random.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Ware.h"
#include "GameLogic/Objects/WarePrototypeInfo.h"
#include "GameLogic/Utils.h"

namespace ai {

namespace {

// A draw from 0 to 1.
float RandomFraction()
{
    return float(tkx::Rand()) * 3.0518509e-05f;
}

// A town that does not export asks this many times the price.
constexpr float kNotExportedFactor = 1000.0f;
constexpr float kNotImportedFactor = 0.33333334f;

}  // namespace

// The defaults come first because InitFromPrototype returns early without a valid prototype and
// otherwise replaces just the price data and, for a ware, the stock bounds.
Article::Article(int32_t prototypeId) : m_prototypeId(prototypeId)
{
    if (prototypeId != -1)
        if (const PrototypeManager* prototypes = GetPrototypeManager())
            m_prototypeName = prototypes->GetPrototypeName(prototypeId);
    SetDefaults();
    InitFromPrototype();
}

void Article::SetDefaults()
{
    m_basePrice = 0;
    m_dispersion = 20.0f;
    m_externalPriceCoefficient = 1.0f;
    // From 0.8 to 1.2, the same range that RollRandomPriceCoefficient gives for the default
    // dispersion of 20. A ware's roll replaces it.
    m_randomPriceCoefficient = 0.8f + 0.4f * RandomFraction();
    m_priceCoefficient = 1.0f;
    m_export = false;
    m_offered = false;
    m_import = true;
    m_amount = 0;
    m_maxCount = -1;
    m_minCount = -1;
    m_amountDynamic = 1;
    m_priceDynamic = 1;
    m_regenerationPeriod = g_GlobalProperties.m_defaultRegenerationTime;
    m_afterLastRegeneration = 0.0f;
}

void Article::InitFromPrototype()
{
    if (m_prototypeId == -1)
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(m_prototypeId) : nullptr;
    if (!prototype) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: invalid prototype id: '" + CStr(m_prototypeId));
        return;
    }
    // A negative price is raised to 0 first; converted directly to unsigned it would become a huge
    // one.
    m_basePrice = uint32_t(std::max(prototype->GetPrice(), 0));
    // Goods that are not wares keep the default spread and both bounds at -1, which
    // GetAmountFactor treats as a stock factor of 1. The cast below relies on this check.
    if (!prototype->IsKindOf(Ware::StaticClass()))
        return;
    const auto* ware = static_cast<const WarePrototypeInfo*>(prototype);
    m_dispersion = ware->GetPriceDispersion();
    RollRandomPriceCoefficient();
    m_minCount = ware->GetMinCount();
    m_maxCount = ware->GetMaxCount();
}

void Article::RollRandomPriceCoefficient()
{
    const float d = m_dispersion * 0.01f;
    // With a dispersion of 20, d is 0.2 and the range is 0.8 to 1.2; a fraction of 0.25 gives 0.9.
    m_randomPriceCoefficient = (1.0f - d) + RandomFraction() * ((1.0f + d) - (1.0f - d));
}

float Article::GetAmountFactor() const
{
    // Equal bounds leave no span to divide by; this also covers the default pair of -1.
    if (m_maxCount == m_minCount)
        return 1.0f;
    float c = 1.0f;
    // The 64-bit differences stay signed, so a stock below MinCount gives a negative c instead of
    // wrapping. With bounds 10 and 30 and 15 units, c is 0.25 and the factor 4/3. If the price
    // does not follow the stock, c stays 1 and the factor is a fixed third.
    if (m_priceDynamic == 1)
        c = float(int64_t(m_amount) - m_minCount) / float(int64_t(m_maxCount) - m_minCount);
    const float factor = 1.6666666f - 1.3333334f * c;
    return factor < 0.0f ? 0.0f : factor;
}

float Article::GetBasePriceProduct() const
{
    return float(m_basePrice) * m_priceCoefficient * m_randomPriceCoefficient * m_externalPriceCoefficient;
}

int Article::GetBuyPrice() const
{
    // The stock factor plays no part here: without export the price is the same for any amount.
    if (!m_export)
        return RoundToPositiveInt(GetBasePriceProduct() * kNotExportedFactor);
    return RoundToPositiveInt(GetAmountFactor() * float(m_basePrice) * m_priceCoefficient * m_randomPriceCoefficient *
                              m_externalPriceCoefficient);
}

int Article::GetSellPrice() const
{
    float price = GetBasePriceProduct();
    if (!m_import)
        price *= kNotImportedFactor;
    return RoundToPositiveInt(GetAmountFactor() * price);
}

void Article::Update(float dt)
{
    if (m_amountDynamic != 1)
        return;
    m_afterLastRegeneration += dt;
    if (m_afterLastRegeneration <= m_regenerationPeriod)
        return;
    // Compared as unsigned, a MinCount of -1 is 4294967295, which no stock exceeds, so nothing is
    // consumed; a MaxCount of -1 lets production go on up to that number. A town that both imports
    // and exports does both in one step: 5 units between bounds 2 and 10 go to 4 and back to 5.
    if (m_import && m_amount > uint32_t(m_minCount))
        --m_amount;
    if (m_export && m_amount < uint32_t(m_maxCount))
        ++m_amount;
    // The excess over the period is dropped, not carried over, so a long frame still moves the
    // stock by one step only.
    m_afterLastRegeneration = 0.0f;
}

}  // namespace ai
