/*
 * Helpers for reading game data from XML without letting bad values through, and for writing some
 * of them back. ReadDataRoot opens and parses a file and finds its root element. The attribute
 * readers share one contract: they work on a local copy and assign the caller's variable only on
 * success, so a default set beforehand survives a missing or refused attribute. The two id list
 * functions convert between a list and separated text.
 */
#include "GameLogic/Objects/Base/GameXml.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/scoped_ptr.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/PhysicsRange.h"
#include "GameLogic/Utils.h"

#include <cmath>

namespace ai {

// Each failure is logged and gives an empty DataRoot, so callers need to test the result before
// using it. The name is what is searched for, while the tag appears only in the error message.
DataRoot ReadDataRoot(const CStr& path, ParseErrorBrackets brackets, const char* name, const char* tag)
{
    scoped_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
    // A registered file that is gone from the disk opens as a proxy without an open file.
    if (!file->Open(path.c_str(), tkx::FILE_READ) || !file->IsOpen()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: cannot open ") + path);
        return {};
    }
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    document->Load(file.get());
    file->Close();
    // A null error text means the document parsed. The brackets argument changes only the spacing
    // in the log line.
    if (const char* error = document->GetErrorText()) {
        const bool spaced = brackets == ParseErrorBrackets::Spaced;
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: cannot parse ") + path + (spaced ? " ( " : " (") + error +
                                         (spaced ? " ) " : ")"));
        return {};
    }
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), name)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Tag <") + tag + "> not found in file: " + path);
        return {};
    }
    return {document, root};
}

// The parser may accept text that yields an infinity or NaN, so the result is checked before it
// reaches the caller. Such a value is refused without a log line.
bool ReadFiniteFloat(float& value, const tkx::cmn::XmlNode* node, const char* name)
{
    float read = value;
    if (!tkx::cmn::ReadXmlFloat(read, node, name) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool ReadFiniteVector(CVector& value, const tkx::cmn::XmlNode* node, const char* name)
{
    CVector read = value;
    if (!tkx::cmn::ReadXmlVector(read, node, name) || !std::isfinite(read.x) || !std::isfinite(read.y) ||
        !std::isfinite(read.z))
        return false;
    value = read;
    return true;
}

// Unlike ReadFiniteVector, this also applies the placement range and logs a refusal. A missing
// attribute stays silent.
bool ReadPositionAttribute(CVector& value, const tkx::cmn::XmlNode* node, const char* name)
{
    CVector read = value;
    if (!tkx::cmn::ReadXmlVector(read, node, name))
        return false;
    if (!IsPlaceablePosition(read)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: position out of range: ") + name + "=\"" + node->GetAttribute(name) + "\"");
        return false;
    }
    value = read;
    return true;
}

// Three decimals are kept, so a saved vector comes back rounded to thousandths.
void WriteVectorAttribute(tkx::cmn::XmlNode* node, const char* name, const CVector& value)
{
    node->SetAttribute(name, FormatStr("%.3f %.3f %.3f", double(value.x), double(value.y), double(value.z)).c_str());
}

// Refuses a quaternion too short to normalise, with a length of about 0.000001 or less. Testing
// the squared length for finiteness also catches a NaN in any component, and components so large
// that their squares overflow, such as 1e20.
bool IsUsableRotation(const Quaternion& rotation)
{
    const float lengthSq = rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z +
                           rotation.w * rotation.w;
    return std::isfinite(lengthSq) && lengthSq > 1e-12f;
}

bool ReadRotationAttribute(Quaternion& value, const tkx::cmn::XmlNode* node, const char* name)
{
    const char* text = node && !node->IsNull() ? node->GetAttribute(name) : nullptr;
    if (!text)
        return false;
    tkx::Vector<CStr> numbers;
    tkx::SplitString(text, numbers, " ");
    Quaternion read = value;
    float* components[] = {&read.x, &read.y, &read.z, &read.w};
    // Components are filled in the order x, y, z, w. With fewer than four numbers the rest keep
    // the caller's values: "0 1 0" replaces x, y and z but leaves w. Numbers after the fourth are
    // ignored. The check that follows therefore judges the combined result.
    for (size_t i = 0; i < numbers.size() && i < 4; ++i)
        tkx::ReadLeadingFloat(numbers[i].c_str(), *components[i]);
    if (!IsUsableRotation(read)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid rotation ") + name + "=\"" + text + "\"");
        return false;
    }
    value = read;
    return true;
}

namespace {

// Shared by the int and float readers, which differ only in the parse function passed in. A
// missing attribute gives false and leaves the value alone, but text that is present and not a
// number counts as a successful read of 0. Out of range is the only case that is logged.
template <class Number, class Read>
bool ReadNumberAttribute(Number& value, const tkx::cmn::XmlNode* node, const char* name, Read read)
{
    const char* text = node && !node->IsNull() ? node->GetAttribute(name) : nullptr;
    if (!text)
        return false;
    Number number = 0;
    switch (read(text, number)) {
        case tkx::NumberStatus::Read: value = number; return true;
        case tkx::NumberStatus::NotANumber: value = 0; return true;
        case tkx::NumberStatus::OutOfRange: break;
    }
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: number out of range: ") + name + "=\"" + text + "\"");
    return false;
}

}  // namespace

bool ReadIntAttribute(int& value, const tkx::cmn::XmlNode* node, const char* name)
{
    return ReadNumberAttribute(value, node, name, tkx::ReadLeadingInt);
}

bool ReadFloatAttribute(float& value, const tkx::cmn::XmlNode* node, const char* name)
{
    return ReadNumberAttribute(value, node, name, tkx::ReadLeadingFloat);
}

// Reads as a signed int first, so "-5" is recognised as negative and refused instead of wrapping
// to a huge unsigned count.
bool ReadCountAttribute(uint32_t& value, const tkx::cmn::XmlNode* node, const char* name)
{
    int read = 0;
    if (!ReadIntAttribute(read, node, name) || read < 0)
        return false;
    value = uint32_t(read);
    return true;
}

// The separator goes before every id but the first, so ids 4 and 7 with a comma give "4,7", and an
// empty list gives empty text.
CStr JoinIds(const tkx::Vector<int32_t>& ids, char separator)
{
    CStr text;
    for (size_t i = 0; i < ids.size(); ++i)
        text += i == 0 ? FormatStr("%d", ids[i]) : FormatStr("%c%d", separator, ids[i]);
    return text;
}

tkx::Vector<int32_t> SplitIds(const char* text, char separator)
{
    tkx::Vector<int32_t> ids;
    tkx::Vector<CStr> pieces;
    // SplitString takes its separators as a terminated string, so the single character is wrapped
    // in one.
    const char separators[] = {separator, '\0'};
    tkx::SplitString(text, pieces, separators);
    for (const CStr& piece : pieces)
        ids.push_back(ParseDecimalInt(piece.c_str()));
    return ids;
}

}  // namespace ai
