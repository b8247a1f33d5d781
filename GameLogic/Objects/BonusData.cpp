// Bonus as data: the prototype's kind and effect, and "Taken" in the runtime element of saved
// games.
#include "Core/CaseMap.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Bonus.h"
#include "GameLogic/Objects/BonusPrototypeInfo.h"

#include <cstring>

namespace ai {

namespace {

struct BonusTypeName {
    const char* name;
    int kind;
};

// The names must be in upper case, because BonusKindFromName compares them with upper-cased text.
constexpr BonusTypeName kBonusTypeNames[] = {
    {"COMMON", BONUS_COMMON},
    {"RARE", BONUS_RARE},
    {"UNIQUE", BONUS_UNIQUE},
};

// With the project's case table, whatever the process locale.
CStr UpperCase(const char* text)
{
    // Works in place on its own copy, so the caller's text stays as it is; "Rare" becomes "RARE"
    // and so finds kind 9.
    CStr upper(text);
    for (char* c = upper.GetBuffer(); c && *c; ++c)
        *c = tkx::ToUpperChar(*c);
    return upper;
}

}  // namespace

int BonusPrototypeInfo::BonusKindFromName(const char* name)
{
    const CStr upper = UpperCase(name);
    for (const BonusTypeName& entry : kBonusTypeNames)
        if (std::strcmp(upper.c_str(), entry.name) == 0)
            return entry.kind;
    return BONUS_COMMON;
}

bool BonusPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    // When the base load fails, the kind, the effect and the body type keep their values.
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    // A missing attribute leaves the kind alone, while an unknown text sets it to common.
    if (const char* type = node->GetAttribute("BonusType"))
        m_bonusKind = BonusKindFromName(type);
    if (const char* effect = node->GetAttribute("OnGiveEffectName"); effect && tkx::APP0)
        m_effect = tkx::APP0->GetServerItemHandle(CStr(effect));
    // Comes after the base load, so the box wins over any body type set there.
    SetBodyType(BODY_BOX);
    return true;
}

void Bonus::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    SimplePhysicObj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("Taken", m_taken ? "1" : "0");
}

void Bonus::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    SimplePhysicObj::LoadRuntimeFromXml(file, runtime);
    // A bonus loaded as taken pays nothing more, since Take returns at once.
    tkx::cmn::ReadXmlBool(m_taken, runtime, "Taken");
}

}  // namespace ai
