// The prototype record of towns (Town.h): a settlement's record whose body takes the model's own
// geoms as triangle meshes, with the gate's model ("GateModelFile", whose animations 14 and 15
// give the close and open lengths), "MaxDefenders" (1, at most 5), the drugs trade switches, the
// shop's stocking (the generators "GunGenerator", "GunAffixGenerator" and
// "CabinsAndBasketsAffixGenerator" by prototype name, with "DesiredGunsInWorkshop",
// "GunAffixesCount" and "CabinsAndBasketsAffixesCount"), "NumCollisionLayersBelowVehicle" (2),
// the "Article" children (the town's trade lines), "LogosAndCosts" ("name cost" pairs, costs in
// decimal, 0x hex or 0 octal) and the "ResourceCoeff" children: per resource type a price
// coefficient "Coeff" (1) and its spread "Dispersion" in percent (0); the first entry of a type
// counts.
#pragma once
#include "GameLogic/Objects/Article.h"
#include "GameLogic/Objects/Settlement.h"

namespace ai {

struct ResourceCoeffRange {
    float coeff = 1.0f;
    float dispersion = 0.0f;  // percent
};

class TownPrototypeInfo : public SettlementPrototypeInfo {
public:
    static constexpr int kMaxDefenders = 5;

    TownPrototypeInfo();

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The generators by name.
    int ResolveParent() override;
    // The gate's animation lengths, then the articles.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    // The "ResourceCoeff" children; an unknown resource is logged and left out.
    void LoadResourceCoeffs(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    // "LogosAndCosts": the pairs whose name is not empty and whose cost reads as an unsigned
    // number; a cost that does not is logged and its pair left out.
    void LoadLogosAndCosts(const char* text);

    const CStr& GetGateModelFile() const { return m_gateModelFile; }
    float GetGateOpenLength() const { return m_gateOpenLength; }
    float GetGateCloseLength() const { return m_gateCloseLength; }
    int GetMaxDefenders() const { return m_maxDefenders; }
    bool IsSellingDrugs() const { return m_isSellingDrugs; }
    bool IsBuyingDrugs() const { return m_isBuyingDrugs; }
    int GetGunGenerator() const { return m_gunGenerator; }
    uint32_t GetDesiredGunsInWorkshop() const { return m_desiredGunsInWorkshop; }
    int GetGunAffixGenerator() const { return m_gunAffixGenerator; }
    uint32_t GetGunAffixesCount() const { return m_gunAffixesCount; }
    int GetCabinsAndBasketsAffixGenerator() const { return m_cabinsAndBasketsAffixGenerator; }
    uint32_t GetCabinsAndBasketsAffixesCount() const { return m_cabinsAndBasketsAffixesCount; }
    int GetCollisionLayersBelowVehicle() const { return m_collisionLayersBelowVehicle; }
    const tkx::Vector<Article>& GetArticles() const { return m_articles; }
    const tkx::Map<CStr, uint32_t>& GetLogosAndCosts() const { return m_logosAndCosts; }
    const tkx::Map<int, ResourceCoeffRange>& GetResourceCoeffs() const { return m_resourceCoeffs; }

private:
    CStr m_musicName;
    CStr m_gateModelFile;
    float m_gateOpenLength = 0.0f;
    float m_gateCloseLength = 0.0f;
    int m_maxDefenders = 1;
    bool m_isSellingDrugs = true;
    bool m_isBuyingDrugs = true;
    int32_t m_gunGenerator = -1;
    uint32_t m_desiredGunsInWorkshop = 0;
    int32_t m_gunAffixGenerator = -1;
    uint32_t m_gunAffixesCount = 0;
    int32_t m_cabinsAndBasketsAffixGenerator = -1;
    uint32_t m_cabinsAndBasketsAffixesCount = 0;
    uint32_t m_collisionLayersBelowVehicle = 2;
    tkx::Vector<Article> m_articles;
    tkx::Map<CStr, uint32_t> m_logosAndCosts;
    tkx::Map<int, ResourceCoeffRange> m_resourceCoeffs;
    CStr m_gunGeneratorName;
    CStr m_gunAffixGeneratorName;
    CStr m_cabinsAndBasketsAffixGeneratorName;
};

}  // namespace ai
