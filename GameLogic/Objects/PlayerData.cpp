// Player as data: the prototype record, the properties and the saved state. The static element
// holds the quest items ("QuestItems", "PrototypeNames" joined by blanks); the runtime element the
// quest and naming state, the game clock, the charisma, the custom skin, the perks ("PerkProps"), the weapon groups
// ("WeaponGroupManager") and, while the aux gun timer runs, "TimeOutForAuxGun" ("min max value rate").
#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/PlayerPrototypeInfo.h"
#include "GameLogic/WeaponGroupManager.h"

#include <cstdio>

namespace ai {
namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Each switch below tests these ids before it hands an id on to Obj's method, so a number used
// here hides the same number in Obj. A new id must therefore differ from those of Obj too.
enum PlayerPropertyId : int32_t {
    PROP_MONEY = 12,
    PROP_MODEL_NAME = 45,
    PROP_SKIN = 46,
    PROP_CFG = 47,
};

// The count and order of the numbers must stay the same in SaveRuntimeToXml, which writes them,
// and ReadAuxGunTimer, which reads them: min, max, value, rate.
constexpr int kAuxGunTimerNumbers = 4;
constexpr const char* kWeaponGroupsElement = "WeaponGroupManager";

PropertyRegistry& PlayerPropertyRegistry()
{
    // Built on the first call and shared by all players, so it is ready whenever
    // RegisterProperties or a lookup first asks for it, whatever the order in which static objects
    // are set up.
    static PropertyRegistry registry(&Obj::GetObjPropertyRegistry());
    return registry;
}

const PlayerPrototypeInfo* PrototypeOf(const Player& player)
{
    // The cast is unchecked and relies on the constructor, which takes only a PlayerPrototypeInfo.
    // The result can be null, which callers must test.
    return static_cast<const PlayerPrototypeInfo*>(player.GetPrototypeInfo());
}

CStr IntText(int value)
{
    // The longest int, "-2147483648", takes 11 characters and the closing zero, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return CStr(text);
}

// A number read from the file that is negative keeps the default.
void ReadNonNegative(int32_t& value, const XmlNode* node, const char* name)
{
    int read = 0;
    if (ReadIntAttribute(read, node, name) && read >= 0)
        value = read;
}

}  // namespace

bool PlayerPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    // Only a failure of the base part fails the load. The three attributes read after it are
    // optional: without SkinNum, or with SkinNum -1, the skin number keeps its default, while 0 is
    // taken.
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_modelFile, node, "ModelFile");
    ReadNonNegative(m_skinNumber, node, "SkinNum");
    ReadNonNegative(m_configurationNumber, node, "CfgNum");
    return true;
}

void Player::RegisterProperties()
{
    // Until this has run, lookups find none of the four names here and fall through to Obj's.
    PropertyRegistry& registry = PlayerPropertyRegistry();
    registry.Register("Money", PROP_MONEY, PK_SAVED_WHEN_CHANGED);
    registry.Register("ModelName", PROP_MODEL_NAME, PK_SAVED_WHEN_CHANGED);
    registry.Register("skin", PROP_SKIN, PK_SAVED_WHEN_CHANGED);
    registry.Register("cfg", PROP_CFG, PK_SAVED_WHEN_CHANGED);
}

int Player::GetPropertyType(int id) const
{
    int kind = PK_SAVED_WHEN_CHANGED;
    // The player's own registry is asked first and Obj's method answers for the rest, as in the
    // other lookups below.
    return PlayerPropertyRegistry().FindKind(id, kind) ? kind : Obj::GetPropertyType(id);
}

void Player::GetPropertyNames(tkx::Set<CStr>& names) const
{
    PlayerPropertyRegistry().AddNames(names);
    Obj::GetPropertyNames(names);
}

void Player::GetPropertyIds(tkx::Set<int>& ids) const
{
    PlayerPropertyRegistry().AddIds(ids);
    Obj::GetPropertyIds(ids);
}

int Player::GetPropertyId(const char* name) const
{
    const int id = PlayerPropertyRegistry().FindId(name);
    // The registry reports an unknown name as -1, so -1 must not become the id of a property.
    return id != -1 ? id : Obj::GetPropertyId(name);
}

CStr Player::GetPropertyName(int id) const
{
    CStr name;
    return PlayerPropertyRegistry().FindName(id, name) ? name : Obj::GetPropertyName(id);
}

bool Player::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_MONEY:
        // Replaces the whole sum, where AddMoney changes it by an amount.
        m_money.Set(value.AsInt());
        return true;
    case PROP_MODEL_NAME:
        m_modelName = value.AsString();
        return true;
    case PROP_SKIN:
        // Only the number is stored here; the vehicle is not touched.
        m_skinNumber = value.AsInt();
        return true;
    case PROP_CFG:
        m_configurationNumber = value.AsInt();
        return true;
    default:
        return Obj::SetPropertyById(id, value);
    }
}

bool Player::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_MONEY:
        value.SetId(GetMoney());
        return true;
    case PROP_MODEL_NAME:
        value.SetString(m_modelName);
        return true;
    case PROP_SKIN:
        // The skin and cfg numbers go out as text, 3 as "3", and GetDefaultPropertyByIndex gives
        // them in the same form. Change both together, or a value and its default can no longer be
        // compared.
        value.SetString(IntText(m_skinNumber));
        return true;
    case PROP_CFG:
        value.SetString(IntText(m_configurationNumber));
        return true;
    default:
        return Obj::GetPropertyByIndex(id, value);
    }
}

bool Player::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    const PlayerPrototypeInfo* prototype = PrototypeOf(*this);
    switch (id) {
    case PROP_MONEY:
        // The default sum is a fixed 0; the other three defaults come from the prototype, or are
        // empty and 0 without one.
        value.SetId(0);
        return true;
    case PROP_MODEL_NAME:
        value.SetString(prototype ? prototype->GetModelFile() : CStr());
        return true;
    case PROP_SKIN:
        value.SetString(IntText(prototype ? prototype->GetSkinNumber() : 0));
        return true;
    case PROP_CFG:
        value.SetString(IntText(prototype ? prototype->GetConfigurationNumber() : 0));
        return true;
    default:
        return Obj::GetDefaultPropertyByIndex(id, value);
    }
}

void Player::SaveToXml(XmlFile* file, XmlNode* element)
{
    Obj::SaveToXml(file, element);
    // No element is written for an empty list. LoadFromXml clears the list before it looks for the
    // element, so an empty list is restored as well.
    if (m_questItems.empty())
        return;
    ref_ptr<XmlNode> items = NewElement(file, "QuestItems");
    items->SetAttribute("PrototypeNames", tkx::JoinStrings(m_questItems).c_str());
    element->AppendChild(items.get());
}

void Player::LoadFromXml(XmlFile* file, XmlNode* element)
{
    Obj::LoadFromXml(file, element);
    m_questItems.clear();
    ref_ptr<XmlNode> items = FirstChildElement(file, element, "QuestItems");
    if (!items->IsType(tkx::cmn::XML_ELEMENT))
        return;
    tkx::Vector<CStr> names;
    tkx::SplitParamList(items->GetAttribute("PrototypeNames"), names);
    // Each name is added silently, and one event after the loop tells of the whole list. A name
    // that cannot be added is logged and skipped, and the others still load.
    for (const CStr& name : names)
        if (!AddQuestItem(name, true))
            tkx::LogLine(tkx::LOG_ERROR, CStr("Player::LoadFromXML error - fail to add quest item for prototype ") + name);
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_QUEST_ITEMS_CHANGED);
}

void Player::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("TimeLimitedQuestIsTaken", m_timeLimitedQuestTaken ? "1" : "0");
    runtime->SetAttribute("NumVehicleWithoutName", IntText(m_vehiclesNamed).c_str());
    runtime->SetAttribute("SecondsFromGameStart", IntText(m_secondsFromGameStart).c_str());
    m_charisma.WriteToXml(file, runtime);
    m_customSkin.SaveToXml(runtime);
    ref_ptr<XmlNode> perks = NewElement(file, "PerkProps");
    tkx::LogLine(tkx::LOG_INFO, "\tSaving perk properties...");
    m_perks->SaveToXml(file, perks.get());
    tkx::LogLine(tkx::LOG_INFO, "\tPerk properties saved.");
    runtime->AppendChild(perks.get());
    ref_ptr<XmlNode> weaponGroups = NewElement(file, kWeaponGroupsElement);
    m_weaponGroups->SaveToXml(file, weaponGroups.get());
    runtime->AppendChild(weaponGroups.get());
    // The missing attribute is what marks a stopped timer, so anything else to be saved must be
    // written above this return.
    if (!m_auxGunTimerRunning)
        return;
    char timer[128];
    // A paused timer with 12.5 of 30 left gives "0.0000 30.0000 12.5000 0.0000"; the last number,
    // the rate, carries the pause through the save.
    std::snprintf(timer, sizeof(timer), "%.4f %.4f %.4f %.4f", double(m_auxGunTimer.GetMin()),
                  double(m_auxGunTimer.GetMax()), double(m_auxGunTimer.GetValue()), double(m_auxGunTimer.GetRate()));
    runtime->SetAttribute("TimeOutForAuxGun", timer);
}

void Player::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    tkx::cmn::ReadXmlBool(m_timeLimitedQuestTaken, runtime, "TimeLimitedQuestIsTaken");
    ReadIntAttribute(m_vehiclesNamed, runtime, "NumVehicleWithoutName");
    ReadIntAttribute(m_secondsFromGameStart, runtime, "SecondsFromGameStart");
    m_charisma.ReadFromXml(file, runtime);
    m_customSkin.LoadFromXml(runtime);
    ref_ptr<XmlNode> perks = FirstChildElement(file, runtime, "PerkProps");
    if (perks->IsType(tkx::cmn::XML_ELEMENT)) {
        m_perks->LoadFromXml(file, perks.get());
        // Called after both the charisma and the perks are read, so the perks meet the restored
        // charisma. Keep this order.
        m_perks->OnCharismaChanged();
    }
    ref_ptr<XmlNode> weaponGroups = FirstChildElement(file, runtime, kWeaponGroupsElement);
    if (weaponGroups->IsType(tkx::cmn::XML_ELEMENT))
        m_weaponGroups->LoadFromXml(file, weaponGroups.get());
    ReadAuxGunTimer(runtime->GetAttribute("TimeOutForAuxGun"));
}

// Four finite numbers or nothing: a shorter or broken text leaves the timer as it was.
void Player::ReadAuxGunTimer(const char* text)
{
    // No text means that no timer ran at the save; the timer and its running flag stay as they
    // are.
    if (!text || !*text)
        return;
    tkx::Vector<CStr> pieces;
    tkx::SplitString(text, pieces, " ");
    if (pieces.size() < kAuxGunTimerNumbers) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: TimeOutForAuxGun needs four numbers: ") + text);
        return;
    }
    // All four numbers are parsed into this array before the timer is touched, so "0 30 x -1"
    // changes nothing. Pieces after the fourth are ignored.
    float numbers[kAuxGunTimerNumbers] = {};
    for (int i = 0; i < kAuxGunTimerNumbers; ++i)
        if (tkx::ReadLeadingFloat(pieces[size_t(i)].c_str(), numbers[i]) != tkx::NumberStatus::Read) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: TimeOutForAuxGun needs four numbers: ") + text);
            return;
        }
    m_auxGunTimer.Min().Set(numbers[0]);
    m_auxGunTimer.Max().Set(numbers[1]);
    m_auxGunTimer.Value().Set(numbers[2]);
    m_auxGunTimer.Rate().Set(numbers[3]);
    m_auxGunTimerRunning = true;
}

void Player::StartAuxGunTimeout(float timeOut)
{
    m_auxGunTimer.Max().Set(timeOut);
    m_auxGunTimer.Value().Set(timeOut);
    m_auxGunTimerRunning = true;
}

void Player::PauseAuxGunTimeout(bool pause)
{
    // A pause only sets the rate to 0; the running flag stays on, so a paused timer is still
    // saved.
    const float rate = pause ? 0.0f : -1.0f;
    // A repeated call is only logged, and setting the same rate again below changes nothing. The
    // exact comparison works because 0 and -1 have exact float values, also after the trip through
    // the saved text.
    if (m_auxGunTimer.GetRate() == rate)
        tkx::LogLine(tkx::LOG_WARNING,
                     pause ? "Trying to pause timeout for aux gun for player, but it is already paused!!!"
                           : "Trying to unpause timeout for aux gun for player, but it is already unpaused!!!");
    m_auxGunTimer.Rate().Set(rate);
}

}  // namespace ai
