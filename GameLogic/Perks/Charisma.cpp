/*
 * Turns two shared tables and a record's three numbers into one limited value. LoadFile fills the
 * tables; SetLogo and SetMask look an increase up there and copy it into the record, and GetValue
 * works from the copies alone. The tables therefore have to be loaded before a logo or mask is
 * set, and a later load leaves existing records as they are until they are set again.
 */
#include "GameLogic/Perks/Charisma.h"

#include "Core/Assert.h"
#include "Core/KernelAllocator.h"
#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"

#include <algorithm>

namespace ai {

namespace {

struct CharismaTables {
    tkx::Map<CStr, int> logos;
    int masks[CM_COUNT] = {};
};

// Built on the first call and shared by the loader and the lookups; the reference stays valid
// across loads because LoadFile assigns new contents to the same object.
CharismaTables& Tables()
{
    static CharismaTables tables;
    return tables;
}

// The line is logged first, so the reason is on record before the assertion is raised.
void CriticalError(const CStr& text)
{
    tkx::LogLine(tkx::LOG_ERROR, text);
    tkx::Assert(false, kCriticalError);
}

void ReadLogos(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* root)
{
    ref_ptr<tkx::cmn::XmlNode> logos = FirstChildElement(file, root, "Logos");
    if (logos->IsNull())
        return;
    ForEachChildElement(file, logos.get(), "Logo", [](const tkx::cmn::XmlNode* logo) {
        CStr name;
        tkx::cmn::ReadXmlString(name, logo, "Name");
        int increase = 0;
        ReadIntAttribute(increase, logo, "CharismaIncrease");
        tkx::Map<CStr, int>& table = Tables().logos;
        if (name.IsEmpty())
            CriticalError("Error: empty logo name in Charisma.xml");
        else if (table.count(name))
            CriticalError(CStr("Error: duplicate logo name in Charisma.xml: '") + name + "'");
        // Runs after either error too: of two logos with the same name the later increase wins,
        // and an empty name gets an entry of its own.
        table[name] = increase;
    });
}

void ReadMasks(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* root)
{
    ref_ptr<tkx::cmn::XmlNode> masks = FirstChildElement(file, root, "Masks");
    if (masks->IsNull())
        return;
    // Goes by the known mask names, not by the file's elements, so an element with another name is
    // passed over. A mask without an element keeps the 0 from the reset in LoadFile.
    for (const EnumName& mask : g_CharismaMaskNames) {
        ref_ptr<tkx::cmn::XmlNode> element = FirstChildElement(file, masks.get(), mask.name);
        if (element->IsNull())
            CriticalError(CStr("Error: no node for ") + mask.name + " in Charisma.xml");
        else
            ReadIntAttribute(Tables().masks[mask.value], element.get(), "CharismaIncrease");
    }
}

}  // namespace

int Charisma::GetValue() const
{
    // Summed in 64 bits because the base is not limited when set and could overflow an int. Only
    // the result is clamped: base 5 with a mask increase of -3 gives 2, while 2 + 1 + 1 gives 3.
    const int64_t sum = int64_t(m_base) + m_increaseFromLogo + m_increaseFromMask;
    return static_cast<int>(std::clamp<int64_t>(sum, kLowest, kHighest));
}

void Charisma::SetLogo(const CStr& logoName)
{
    m_increaseFromLogo = GetLogoIncrease(logoName);
}

void Charisma::SetMask(unsigned maskIndex)
{
    m_increaseFromMask = GetMaskIncrease(maskIndex);
}

// The increases come back as saved numbers, without a table lookup, so a changed table does not
// alter a loaded record.
void Charisma::ReadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node)
{
    ReadIntAttribute(m_base, node, "CharismaBaseValue");
    ReadIntAttribute(m_increaseFromLogo, node, "CharismaIncreaseFromLogo");
    ReadIntAttribute(m_increaseFromMask, node, "CharismaIncreaseFromMask");
}

void Charisma::WriteToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node) const
{
    node->SetAttribute("CharismaBaseValue", CStr(m_base).c_str());
    node->SetAttribute("CharismaIncreaseFromLogo", CStr(m_increaseFromLogo).c_str());
    node->SetAttribute("CharismaIncreaseFromMask", CStr(m_increaseFromMask).c_str());
}

void Charisma::LoadFile(const CStr& path)
{
    // Emptied before the file is opened, so after a failed load each lookup gives 0.
    Tables() = CharismaTables();
    CStr error;
    ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile(path.c_str(), &error));
    if (!document) {
        CriticalError(CStr("Error: No Charisma file: ") + path + " " + error);
        return;
    }
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "Charisma"))
        return;
    ReadLogos(document.get(), root.get());
    ReadMasks(document.get(), root.get());
}

int Charisma::GetLogoIncrease(const CStr& logoName)
{
    const tkx::Map<CStr, int>& table = Tables().logos;
    const auto found = table.find(logoName);
    return found == table.end() ? 0 : found->second;
}

int Charisma::GetMaskIncrease(unsigned maskIndex)
{
    // Being unsigned, an index of -1 arrives as a huge number and fails this one test as well.
    return maskIndex < CM_COUNT ? Tables().masks[maskIndex] : 0;
}

}  // namespace ai
