// BonusCollection: binding the named bonuses, completion with its script, and the collection as
// data.
#include "GameLogic/Objects/BonusCollection.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Bonus.h"
#include "GameLogic/Objects/BonusCollectionPrototypeInfo.h"
#include "GameLogic/Objects/BonusPrototypeInfo.h"

#include <algorithm>
#include <cstring>

namespace ai {

namespace {

constexpr const char* kChunkName = "BonusCollection";
// A script text with none of these is the name of a global function.
constexpr const char* kCodeCharacters = " :.;,(){}[]";

// "GiveReward" counts as a name and is called, whereas "GiveReward()" holds parentheses and runs
// as a chunk. An empty text would pass as a name too, so RunScript turns it away first.
bool IsFunctionName(const CStr& text)
{
    return std::strpbrk(text.c_str(), kCodeCharacters) == nullptr;
}

}  // namespace

tkx::Class BonusCollection::s_class = {"BonusCollection", sizeof(BonusCollection), &CannotCreateDirectly,
                                       &Obj::StaticClass};

Obj* BonusCollectionPrototypeInfo::CreateObject() const
{
    return new BonusCollection(this);
}

BonusCollection::BonusCollection(const BonusCollectionPrototypeInfo* prototype) : Obj(prototype) {}

BonusCollection::~BonusCollection() = default;

Object* BonusCollection::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

// A null class is refused as well.
bool BonusCollection::CanAddChild(const tkx::Class* cl) const
{
    return cl && cl->IsKindOf(Bonus::StaticClass());
}

void BonusCollection::Build()
{
    // Starting from an empty list lets a repeated Build bind anew instead of listing the ids
    // twice.
    m_bonusIds.clear();
    if (!theObjects)
        return;
    for (const CStr& name : m_bonusNames) {
        Obj* obj = theObjects->GetEntityByObjName(name.c_str());
        if (!obj)
            continue;
        // Another object would take the collection's side and never be taken as a bonus.
        if (!obj->IsKindOf(Bonus::StaticClass())) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: ") + Describe() + ": '" + name + "' is not a bonus");
            continue;
        }
        // A parent set again would first drop the child it has just gained.
        if (obj->GetParent() != this)
            obj->SetParent(GetId(), false);
        // The link is made from both sides: the bonus needs the parent to find its collection in
        // Bonus::Take, and the collection needs the child.
        AddChild(obj);
        m_bonusIds.push_back(obj->GetId());
    }
}

void BonusCollection::OnBonusTaken(ObjId id)
{
    // An id that is not listed changes nothing. Since completion below follows only the removal of
    // a listed id, a collection that bound no bonus does not complete here, and a second report of
    // the last bonus neither pays nor runs the script again.
    if (std::find(m_bonusIds.begin(), m_bonusIds.end(), id) == m_bonusIds.end())
        return;
    // All equal ids go at once, so a bonus whose name stands twice in BonusNames is settled by a
    // single taking.
    std::erase(m_bonusIds, id);
    if (!m_bonusIds.empty())
        return;
    // The flag is set before the payment and the script, so whatever these two set off already
    // finds the collection complete.
    m_complete = true;
    Bonus::GiveLocalPlayer(*this, BONUS_COLLECTION_COMPLETED);
    RunScript(m_onComplete);
}

void BonusCollection::RunScript(const CStr& text) const
{
    ScriptServer* scripts = tkx::g_Kernel ? tkx::g_Kernel->GetScriptServer() : nullptr;
    if (text.IsEmpty() || !scripts)
        return;
    // Both ways of running report through the same code: 0 is success, any other value is turned
    // into text by the script server for the log.
    int result = 0;
    if (IsFunctionName(text)) {
        sArgStack arguments;
        result = scripts->CallFunction(text.c_str(), arguments, 0);
    } else {
        result = scripts->Execute(text.c_str(), kChunkName);
    }
    if (result != 0)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: ") + Describe() + " OnComplete failed: " + scripts->GetErrorText(result));
}

void BonusCollection::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Obj::SaveToXml(file, element);
    // Names are parted by blanks here and split at blanks on loading, so a bonus name must not
    // contain one: "big box" would come back as two names.
    element->SetAttribute("BonusNames", tkx::JoinStrings(m_bonusNames).c_str());
    element->SetAttribute("OnComplete", m_onComplete.c_str());
}

void BonusCollection::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Obj::LoadFromXml(file, element);
    tkx::SplitString(element->GetAttribute("BonusNames"), m_bonusNames, " ");
    tkx::cmn::ReadXmlString(m_onComplete, element, "OnComplete");
}

void BonusCollection::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("BonusIds", tkx::IntListToStr(m_bonusIds).c_str());
    runtime->SetAttribute("Complete", m_complete ? "1" : "0");
}

void BonusCollection::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    // When the attribute is present, its ids replace the whole list; when it is absent, the list
    // stays as it was. Pieces that do not read as a number are dropped: "12 x 15" gives 12 and 15.
    // This step restores ids only and sets no parent or child links, which are the work of Build.
    if (const char* text = runtime->GetAttribute("BonusIds")) {
        m_bonusIds.clear();
        tkx::Vector<CStr> pieces;
        tkx::SplitString(text, pieces, " ");
        for (const CStr& piece : pieces) {
            int id = INVALID_ID;
            if (tkx::ReadLeadingInt(piece.c_str(), id) == tkx::NumberStatus::Read)
                m_bonusIds.push_back(id);
        }
    }
    tkx::cmn::ReadXmlBool(m_complete, runtime, "Complete");
}

}  // namespace ai
