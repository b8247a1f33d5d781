/*
 * Holds one value of several kinds in a union, with m_type naming the member in use. The setters
 * drop the old content, store the new and set the kind; the As functions and ToString convert what
 * is stored and leave it unchanged. ConvertTo joins the two steps, and FromString picks a setter
 * from the pieces of a text. Texts and lists are heap objects owned through the union's pointers,
 * so m_type and the pointer must change together: Clear trusts the kind to destroy the right type.
 */
#include "Core/AIParam.h"

#include "Core/Allocate.h"
#include "Core/Assert.h"
#include "Core/TextConvert.h"
#include "Core/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace tkx {

namespace {
constexpr float kTolerance = 0.0001f;

// The object is built by placement new in a block from Allocate, so it must end in
// DeleteOnKernelHeap, which undoes the two steps in reverse order.
template <class T, class... Arguments> T* NewOnKernelHeap(Arguments&&... arguments)
{
    void* block = Allocate(sizeof(T));
    if (!block)
        throw std::bad_alloc();
    return new (block) T(std::forward<Arguments>(arguments)...);
}

template <class T> void DeleteOnKernelHeap(T* object)
{
    if (!object)
        return;
    object->~T();
    Release(object);
}

// The bound itself is excluded: 1.0 and 1.00005 are near, 1.0 and 1.0002 are not. A NaN is near
// nothing, itself included.
bool Near(float a, float b) { return std::fabs(a - b) < kTolerance; }

// Looks at the first character only. "-5" and "7up" pass, ".5" and "+5" do not, and an empty piece
// fails because its first character is the terminator.
bool IsNumberLike(const CStr& piece)
{
    const char first = piece.c_str()[0];
    return (first >= '0' && first <= '9') || first == '-';
}

// The list is taken by value, so sorting leaves the caller's order alone.
template <class List> List Sorted(List list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Same length: every element of the sorted a against the element at its place in the sorted b;
// otherwise the length decides. Two empty lists are neither less nor greater.
template <class List, class Compare> bool CompareLists(const List& a, const List& b, Compare compare)
{
    // The sizes go through the same compare: for less, {9} against {1, 2} asks 1 < 2 and is true,
    // whatever the elements are.
    if (a.size() != b.size())
        return compare(a.size(), b.size());
    if (a.empty())
        return false;
    // Each pair must satisfy compare. {3, 1} is less than {4, 2} because 1 < 2 and 3 < 4, but {1,
    // 5} and {2, 4} are neither less nor greater, so a false result both ways does not mean equal.
    const List left = Sorted(a), right = Sorted(b);
    for (size_t i = 0; i < left.size(); ++i)
        if (!compare(left[i], right[i]))
            return false;
    return true;
}

CStr JoinWithBlanks(const CStr* items, size_t count)
{
    CStr text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += CStr(" ");
        text += items[i];
    }
    return text;
}
}  // namespace

// The constructors can call setters, which begin with Clear, because the member initialisers have
// already made the value undefined with a zeroed union.
AIParam::AIParam(const NumList& ids)
{
    SetIdList(ids);
}

AIParam::AIParam(int id)
{
    SetId(id);
}

AIParam::AIParam(float value)
{
    SetFloat(value);
}

AIParam::AIParam(const CStr& text)
{
    SetString(text);
}

AIParam::AIParam(const AIParam& other)
{
    Copy(other);
}

AIParam::~AIParam()
{
    Clear();
}

AIParam& AIParam::operator=(const AIParam& other)
{
    // Without this test, assigning a value to itself would destroy its text or list in Clear
    // before Copy could read it.
    if (this != &other) {
        Clear();
        Copy(other);
    }
    return *this;
}

void AIParam::Copy(const AIParam& source)
{
    if (this == &source)
        return;
    // Overwriting an owned text or list would lose it.
    const bool ownsString = m_type == AIPARAM_STRING && m_value.m_Str;
    const bool ownsNumList = m_type == AIPARAM_ID_LIST && m_value.m_NumList;
    const bool ownsNameList = m_type == AIPARAM_STRING_LIST && m_value.m_NameList;
    // Assert hands back its condition, so a failed check leads into Clear and the old block is
    // released before the union is overwritten. At most one of the three flags can be set, since
    // they test different kinds.
    if (!Assert(!ownsString, "!m_Str") || !Assert(!ownsNumList, "!m_NumList") || !Assert(!ownsNameList, "!m_NameList"))
        Clear();
    m_value = Value {};
    switch (source.m_type) {
    // The pointer kinds get a new object of their own; sharing the pointer would make both values
    // release the same block.
    case AIPARAM_STRING:
        m_value.m_Str = source.m_value.m_Str ? NewOnKernelHeap<CStr>(*source.m_value.m_Str) : nullptr;
        break;
    case AIPARAM_ID_LIST:
        m_value.m_NumList = source.m_value.m_NumList ? NewOnKernelHeap<NumList>(*source.m_value.m_NumList) : nullptr;
        break;
    case AIPARAM_STRING_LIST:
        m_value.m_NameList = source.m_value.m_NameList ? NewOnKernelHeap<NameList>(*source.m_value.m_NameList) : nullptr;
        break;
    default:
        // The kinds left here hold plain numbers, so copying the whole union is enough.
        m_value = source.m_value;
        break;
    }
    // The kind is set last: if an allocation above throws, m_type does not yet claim a payload
    // that was never stored.
    m_type = source.m_type;
}

// The union runs no destructors itself, so the owned object is destroyed here by kind. Resetting
// both members afterwards makes a second call, or the destructor after a call, release nothing.
void AIParam::Clear()
{
    switch (m_type) {
    case AIPARAM_STRING:
        DeleteOnKernelHeap(m_value.m_Str);
        break;
    case AIPARAM_ID_LIST:
        DeleteOnKernelHeap(m_value.m_NumList);
        break;
    case AIPARAM_STRING_LIST:
        DeleteOnKernelHeap(m_value.m_NameList);
        break;
    default:
        break;
    }
    m_value = Value {};
    m_type = AIPARAM_UNDEFINE;
}

void AIParam::SetVector(const CVector& v)
{
    // Writing the floats over a live pointer would lose its block, so Clear comes first. It also
    // leaves the unused fourth component at 0.
    Clear();
    m_value.m_components[0] = v.x;
    m_value.m_components[1] = v.y;
    m_value.m_components[2] = v.z;
    m_type = AIPARAM_VECTOR;
}

void AIParam::SetQuaternion(const Quaternion& q)
{
    Clear();
    m_value.m_components[0] = q.x;
    m_value.m_components[1] = q.y;
    m_value.m_components[2] = q.z;
    m_value.m_components[3] = q.w;
    m_type = AIPARAM_QUATERNION;
}

void AIParam::SetId(int id)
{
    Clear();
    m_value.m_Id = id;
    m_type = AIPARAM_ID;
}

void AIParam::SetFloat(float value)
{
    Clear();
    m_value.m_Float = value;
    m_type = AIPARAM_FLOAT;
}

void AIParam::SetString(const CStr& text)
{
    CStr* copy = NewOnKernelHeap<CStr>(text);  // before Clear: text may be this value's own
    Clear();
    m_value.m_Str = copy;
    m_type = AIPARAM_STRING;
}

void AIParam::SetIdList(const NumList& ids)
{
    // The copy is made before Clear so that a failed allocation throws with the old list still in
    // place.
    NumList* copy = NewOnKernelHeap<NumList>(ids);
    Clear();
    m_value.m_NumList = copy;
    m_type = AIPARAM_ID_LIST;
}

void AIParam::SetStringList(const NameList& names)
{
    NameList* copy = NewOnKernelHeap<NameList>(names);
    Clear();
    m_value.m_NameList = copy;
    m_type = AIPARAM_STRING_LIST;
}

void AIParam::SetRange(float minimum, float maximum)
{
    Clear();
    // The bounds are stored as given, without putting them in order.
    m_value.m_range = {minimum, maximum};
    m_type = AIPARAM_RANGE;
}

int AIParam::AsInt() const
{
    switch (m_type) {
    case AIPARAM_ID:
        return m_value.m_Id;
    case AIPARAM_FLOAT:
        return tkx::TruncateToInt(m_value.m_Float);
    case AIPARAM_STRING:
        // atoi reads the leading integer: "12abc" gives 12, "3.7" gives 3 and "abc" gives 0.
        return m_value.m_Str ? std::atoi(m_value.m_Str->c_str()) : 0;
    case AIPARAM_VECTOR:
    case AIPARAM_QUATERNION:
        return tkx::TruncateToInt(m_value.m_components[0]);
    case AIPARAM_RANGE:
        // AsFloat draws a new random value at each call, so two reads of the same range can
        // differ.
        return tkx::TruncateToInt(AsFloat());
    default:
        return -1;
    }
}

float AIParam::AsFloat() const
{
    switch (m_type) {
    case AIPARAM_ID:
        return static_cast<float>(m_value.m_Id);
    case AIPARAM_FLOAT:
        return m_value.m_Float;
    case AIPARAM_STRING:
        return m_value.m_Str ? static_cast<float>(std::atof(m_value.m_Str->c_str())) : 0.0f;
    case AIPARAM_VECTOR:
    case AIPARAM_QUATERNION:
        return m_value.m_components[0];
    case AIPARAM_RANGE:
        return m_value.m_range.GetRandom();
    default:
        return 0.0f;
    }
}

// Numbers are not formatted here; ToString does that for the other kinds.
CStr AIParam::AsString() const
{
    if (m_type == AIPARAM_STRING && m_value.m_Str)
        return *m_value.m_Str;
    return CStr();
}

CVector AIParam::AsVector() const
{
    switch (m_type) {
    case AIPARAM_VECTOR:
        return {m_value.m_components[0], m_value.m_components[1], m_value.m_components[2]};
    case AIPARAM_ID:
        return {static_cast<float>(m_value.m_Id), 0.0f, 0.0f};
    case AIPARAM_FLOAT:
        return {m_value.m_Float, 0.0f, 0.0f};
    case AIPARAM_STRING: {
        // ParseValue writes only the numbers it finds, so the zeros stand for missing ones: "4 5"
        // gives (4, 5, 0).
        float components[3] = {0.0f, 0.0f, 0.0f};
        ParseValue(AsString().c_str(), components, 3);
        return {components[0], components[1], components[2]};
    }
    case AIPARAM_RANGE:
        return {m_value.m_range.minimum, m_value.m_range.maximum, 0.0f};
    // A quaternion also ends here and gives the zero vector, although AsFloat and AsRange do read
    // its components.
    default:
        return {0.0f, 0.0f, 0.0f};
    }
}

Quaternion AIParam::AsQuaternion() const
{
    switch (m_type) {
    case AIPARAM_QUATERNION:
        return {m_value.m_components[0], m_value.m_components[1], m_value.m_components[2], m_value.m_components[3]};
    case AIPARAM_STRING: {
        // The preset w of 1 makes an empty text the identity rotation instead of four zeros.
        float components[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        ParseValue(AsString().c_str(), components, 4);
        return {components[0], components[1], components[2], components[3]};
    }
    default:
        return {};
    }
}

AIParam::NumList AIParam::AsNumList() const
{
    if (m_type == AIPARAM_ID_LIST && m_value.m_NumList)
        return *m_value.m_NumList;
    NumList ids;
    // Pieces that are not numbers stay in the list as 0, so "3 x 7" gives 3, 0, 7. A single id is
    // not wrapped into a list; it gives an empty one.
    if (m_type == AIPARAM_STRING)
        for (const CStr& piece : AsNameList())
            ids.push_back(std::atoi(piece.c_str()));
    return ids;
}

AIParam::NameList AIParam::AsNameList() const
{
    if (m_type == AIPARAM_STRING_LIST && m_value.m_NameList)
        return *m_value.m_NameList;
    NameList names;
    if (m_type == AIPARAM_STRING)
        SplitString(AsString().c_str(), names, kListSeparators);
    return names;
}

AIParam::Range AIParam::AsRange() const
{
    switch (m_type) {
    case AIPARAM_RANGE:
        return m_value.m_range;
    case AIPARAM_VECTOR:
    case AIPARAM_QUATERNION:
        return {m_value.m_components[0], m_value.m_components[1]};
    case AIPARAM_ID:
        // A single number becomes a range with equal bounds: id 5 gives 5 to 5.
        return {static_cast<float>(m_value.m_Id), static_cast<float>(m_value.m_Id)};
    case AIPARAM_FLOAT:
        return {m_value.m_Float, m_value.m_Float};
    case AIPARAM_STRING: {
        float components[2] = {0.0f, 0.0f};
        ParseValue(AsString().c_str(), components, 2);
        return {components[0], components[1]};
    }
    default:
        return {0.0f, 0.0f};
    }
}

CStr AIParam::ToString() const
{
    // The pointer is formed for any kind but read only in the branches where the floats are the
    // live member.
    const float* c = m_value.m_components;
    switch (m_type) {
    case AIPARAM_VECTOR:
        // Three decimals limit what survives a trip through text: 1.23456 comes back as 1.235.
        return FormatStr("%.3f %.3f %.3f", static_cast<double>(c[0]), static_cast<double>(c[1]), static_cast<double>(c[2]));
    case AIPARAM_QUATERNION:
        return FormatStr("%.3f %.3f %.3f %.3f", static_cast<double>(c[0]), static_cast<double>(c[1]),
                         static_cast<double>(c[2]), static_cast<double>(c[3]));
    case AIPARAM_ID:
        return FormatStr("%d", m_value.m_Id);
    case AIPARAM_FLOAT:
        return FormatStr("%.3f", static_cast<double>(m_value.m_Float));
    case AIPARAM_STRING:
        return AsString();
    case AIPARAM_ID_LIST: {
        NameList texts;
        if (m_value.m_NumList)
            for (int id : *m_value.m_NumList)
                texts.push_back(CStr(id));
        return JoinWithBlanks(texts.data(), texts.size());
    }
    case AIPARAM_STRING_LIST:
        return m_value.m_NameList ? JoinWithBlanks(m_value.m_NameList->data(), m_value.m_NameList->size()) : CStr();
    case AIPARAM_RANGE:
        return FormatStr("%.3f %.3f ", static_cast<double>(m_value.m_range.minimum),
                         static_cast<double>(m_value.m_range.maximum));
    default:
        return CStr();
    }
}

void AIParam::ConvertTo(int type)
{
    // The result is built in a separate object because the conversions still read this value. It
    // stays undefined when the type is AIPARAM_UNDEFINE or unknown, and the final assignment then
    // empties this value.
    AIParam converted;
    switch (type) {
    case AIPARAM_VECTOR:
        converted.SetVector(AsVector());
        break;
    case AIPARAM_QUATERNION:
        converted.SetQuaternion(AsQuaternion());
        break;
    case AIPARAM_ID:
        // Converting a range to an id or a float draws one random value and fixes it. An undefined
        // value becomes id -1, but float 0.
        converted.SetId(AsInt());
        break;
    case AIPARAM_FLOAT:
        converted.SetFloat(AsFloat());
        break;
    case AIPARAM_STRING:
        converted.SetString(ToString());
        break;
    case AIPARAM_ID_LIST:
        // AsNumList reads id lists and texts; a value of another kind becomes an empty list.
        converted.SetIdList(AsNumList());
        break;
    case AIPARAM_STRING_LIST:
        converted.SetStringList(AsNameList());
        break;
    case AIPARAM_RANGE: {
        const Range range = AsRange();
        converted.SetRange(range.minimum, range.maximum);
        break;
    }
    default:
        break;
    }
    *this = converted;
}

void AIParam::FromString(const char* text)
{
    NameList pieces;
    SplitString(text, pieces, kListSeparators);
    // all_of is true for no pieces at all, so the empty case has to be tested first below.
    const bool allNumbers = std::all_of(pieces.begin(), pieces.end(), IsNumberLike);
    auto number = [&](size_t i) { return static_cast<float>(std::atof(pieces[i].c_str())); };

    if (pieces.empty()) {
        Clear();
    } else if (pieces.size() == 1) {
        // "abc" becomes a text, "1.5" a float because of its point, and "12" an id. The stored
        // text is the piece, without separators around it.
        if (!IsNumberLike(pieces[0]))
            SetString(pieces[0]);
        else if (pieces[0].Find('.') >= 0)
            SetFloat(number(0));
        else
            SetId(std::atoi(pieces[0].c_str()));
    } else if (pieces.size() == 2 && allNumbers) {
        SetRange(number(0), number(1));
    } else if (pieces.size() == 3 && allNumbers) {
        SetVector({number(0), number(1), number(2)});
    } else if (IsNumberLike(pieces[0])) {
        // The first piece alone decides between ids and texts here: "5 abc" gives the ids 5 and 0,
        // while "abc 5" becomes a text list. Four numbers become ids as well, never a quaternion,
        // and atoi cuts their fractions.
        NumList ids;
        for (const CStr& piece : pieces)
            ids.push_back(std::atoi(piece.c_str()));
        SetIdList(ids);
    } else {
        SetStringList(pieces);
    }
}

bool AIParam::operator==(const AIParam& other) const
{
    if (m_type != other.m_type) {
        // An undefined value prints as an empty text, so without this test it would equal an empty
        // string value.
        if (m_type == AIPARAM_UNDEFINE || other.m_type == AIPARAM_UNDEFINE)
            return false;
        // Different kinds are equal only if they print alike: id 5 equals the text "5", but not
        // the float 5, which prints as "5.000".
        return ToString() == other.ToString();
    }
    const float* a = m_value.m_components;
    const float* b = other.m_value.m_components;
    switch (m_type) {
    case AIPARAM_VECTOR:
        return Near(a[0], b[0]) && Near(a[1], b[1]) && Near(a[2], b[2]);
    case AIPARAM_QUATERNION:
        return Near(a[0], b[0]) && Near(a[1], b[1]) && Near(a[2], b[2]) && Near(a[3], b[3]);
    case AIPARAM_ID:
        return m_value.m_Id == other.m_value.m_Id;
    case AIPARAM_FLOAT:
        return Near(m_value.m_Float, other.m_value.m_Float);
    case AIPARAM_STRING:
        return AsString() == other.AsString();
    case AIPARAM_ID_LIST: {
        const NumList left = AsNumList(), right = other.AsNumList();
        // Order is ignored but duplicates count: {1, 2, 2} equals {2, 1, 2} and differs from {1,
        // 1, 2}.
        return left.size() == right.size() && Sorted(left) == Sorted(right);
    }
    case AIPARAM_STRING_LIST: {
        const NameList left = AsNameList(), right = other.AsNameList();
        return left.size() == right.size() && Sorted(left) == Sorted(right);
    }
    case AIPARAM_RANGE:
        return Near(m_value.m_range.minimum, other.m_value.m_range.minimum) &&
               Near(m_value.m_range.maximum, other.m_value.m_range.maximum);
    default:
        return true;
    }
}

// The kind of the left value picks the comparison and the other value is converted to it, so
// swapping the operands can change the outcome: id 2 is not less than float 2.5, read as 2, yet
// float 2.5 is greater than id 2.
bool AIParam::Less(const AIParam& other) const
{
    const auto less = [](const auto& a, const auto& b) { return a < b; };
    switch (m_type) {
    case AIPARAM_UNDEFINE:
        return other.m_type != AIPARAM_UNDEFINE;
    case AIPARAM_VECTOR:
        // Vectors are ordered by length, so different vectors of equal length are neither less nor
        // greater.
        return AsVector().Length() < other.AsVector().Length();
    case AIPARAM_ID:
        return m_value.m_Id < other.AsInt();
    case AIPARAM_FLOAT:
        // No tolerance applies here: 1.0 is less than 1.00005, although operator== takes them as
        // equal.
        return m_value.m_Float < other.AsFloat();
    case AIPARAM_STRING:
        return AsString() < other.ToString();
    case AIPARAM_ID_LIST:
        return CompareLists(AsNumList(), other.AsNumList(), less);
    case AIPARAM_STRING_LIST:
        return CompareLists(AsNameList(), other.AsNameList(), less);
    // Quaternions and ranges have no order; Less and Greater are both false for them.
    default:
        return false;
    }
}

bool AIParam::Greater(const AIParam& other) const
{
    const auto greater = [](const auto& a, const auto& b) { return a > b; };
    switch (m_type) {
    case AIPARAM_VECTOR:
        return AsVector().Length() > other.AsVector().Length();
    case AIPARAM_ID:
        // An undefined other value reads as -1 here and as 0 in the float branch.
        return m_value.m_Id > other.AsInt();
    case AIPARAM_FLOAT:
        return m_value.m_Float > other.AsFloat();
    case AIPARAM_STRING:
        return AsString() > other.ToString();
    case AIPARAM_ID_LIST:
        return CompareLists(AsNumList(), other.AsNumList(), greater);
    case AIPARAM_STRING_LIST:
        return CompareLists(AsNameList(), other.AsNameList(), greater);
    default:
        return false;
    }
}

void AIParam::ParseValue(const char* text, float* components, int count)
{
    NameList pieces;
    SplitString(text, pieces, kListSeparators);
    // Limits the loop to the smaller of the two counts: extra pieces are ignored, and components
    // without a piece keep the caller's presets.
    const int available = std::min(count, static_cast<int>(pieces.size()));
    for (int i = 0; i < available; ++i)
        components[i] = static_cast<float>(std::atof(pieces[i].c_str()));
}

}  // namespace tkx
