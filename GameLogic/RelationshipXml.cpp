// Relationship: the relationship file and the saved element, in set form and in Belong form.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Relationship.h"

#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

constexpr int kSetForm = 0;
constexpr int kBelongForm = 1;
// Belong-form cells within this of the default relation are not written.
constexpr float kWrittenDifference = 0.001f;

// The ids of the list that the table covers, each once.
tkx::Set<int> CoveredIds(const char* text, int minId, int maxId)
{
    // Ids outside the bounds are dropped without a message, so the result can index cells
    // directly. For bounds 1000 to 1003, the ids 1000, 1002, 1002 and 1005 give 1000 and 1002.
    tkx::Vector<int> list;
    tkx::ParseIntList(text, list);
    tkx::Set<int> ids;
    for (int id : list)
        if (id >= minId && id <= maxId)
            ids.insert(id);
    return ids;
}

ref_ptr<XmlFile> ReadRelationshipFile(const CStr& path)
{
    CStr error;
    ref_ptr<XmlFile> document(tkx::cmn::ReadXmlFile(path.c_str(), &error));
    tkx::LogLine(tkx::LOG_INFO, "\t\t File readed");
    if (!document)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: No Relationship file: ") + path + " " + error);
    return document;
}

// The document's "relationship" element into root; false when it has none.
bool FindRoot(XmlFile* document, ref_ptr<XmlNode>& root)
{
    // FirstChild needs an existing node to place its result in, so an empty one is made first.
    root = ref_ptr<XmlNode>(document->CreateNode(tkx::cmn::XML_EMPTY));
    return document->FirstChild(root.get(), "relationship");
}

}  // namespace

void Relationship::LoadFromFile(const CStr& path)
{
    // The live table is touched only once both the document and its root are found. Ids and
    // default are not reset beforehand, so attributes the file leaves out keep their current
    // values.
    ref_ptr<XmlFile> document = ReadRelationshipFile(path);
    ref_ptr<XmlNode> root;
    if (document && FindRoot(document.get(), root))
        ReadXml(document.get(), root.get());
}

void Relationship::LoadReferenceFromFile(const CStr& path)
{
    // Clearing comes first, so after a failed load HasReferenceTable is false and reference
    // lookups give the default relation.
    m_reference.cells.clear();
    ref_ptr<XmlFile> document = ReadRelationshipFile(path);
    ref_ptr<XmlNode> root;
    if (!document || !FindRoot(document.get(), root))
        return;
    // The file is read as a live table would be; the live table, its ids and its default are
    // put back afterwards, and the reference keeps the file's ids as its own bounds.
    Table live = std::move(m_live);
    // ReadXml also overwrites the default relation, which is not part of Table and has to be saved
    // separately.
    const int defaultRelation = m_defaultRelation;
    // The scratch table starts with the live ids, so a file without id attributes still produces a
    // reference of the same range.
    m_live = Table{live.minId, live.maxId, {}};
    ReadXml(document.get(), root.get());
    tkx::Assert(m_live.maxId == live.maxId, "m_MaxID == oldMaxId");
    tkx::Assert(m_live.minId == live.minId, "m_MinID == oldMinId");
    // The result must be moved out before the live table returns to m_live, or it would be
    // overwritten.
    m_reference = std::move(m_live);
    m_live = std::move(live);
    m_defaultRelation = defaultRelation;
}

void Relationship::LoadFromXml(XmlFile* file, XmlNode* element)
{
    // Starting from no ids and the enemy default keeps values of the previous game from showing
    // through where the element lacks an attribute.
    m_live = Table{};
    m_defaultRelation = RELATION_ENEMY;
    ReadXml(file, element);
}

void Relationship::ReadXml(XmlFile* file, XmlNode* element)
{
    m_live.cells.clear();
    ReadIntAttribute(m_live.minId, element, "MinPlayerID");
    ReadIntAttribute(m_live.maxId, element, "MaxPlayerID");
    // The default has to be known before the cells are filled and the entries read, since both use
    // it. A name that matches no relation leaves the current default in place.
    if (const char* name = element->GetAttribute("DefaultTolerance"))
        m_defaultRelation = GetRelationByName(name);
    // An empty range ends here without cells, and lookups then answer with the default relation.
    if (m_live.maxId < m_live.minId)
        return;
    // The count is taken in 64 bits because the difference of two int32 ids can overflow. Ids 1000
    // to 5000 would make 4001, so maxId becomes 1999; the new bound is below the old one and
    // therefore fits.
    if (int64_t(m_live.maxId) - int64_t(m_live.minId) + 1 > kMaxIds)
        m_live.maxId = m_live.minId + kMaxIds - 1;
    const size_t n = size_t(m_live.maxId - m_live.minId + 1);
    // Every pair starts at the default, so the entries need to list only the exceptions. The cells
    // for equal ids are filled too but never looked up, as ToleranceIn answers 4 for those first.
    m_live.cells.assign(n * n, float(m_defaultRelation));

    // An element without FormatType is read in set form.
    int format = kSetForm;
    ReadIntAttribute(format, element, "FormatType");
    if (format == kSetForm)
        ReadSets(file, element);
    else if (format == kBelongForm)
        ReadBelongs(file, element);
    else
        tkx::Assert(false, "Invalid format type for relationship");
}

// Each set applies one relation to the cross product of its two lists: two ids against two others
// make four pairs, or eight cells. Sets are applied as they are visited, so a later one overwrites
// an earlier one for the same pair.
void Relationship::ReadSets(XmlFile* file, XmlNode* element)
{
    ForEachChildElement(file, element, "set", [this](XmlNode* set) {
        const tkx::Set<int> forWhom = CoveredIds(set->GetAttribute("forwhom"), m_live.minId, m_live.maxId);
        const tkx::Set<int> who = CoveredIds(set->GetAttribute("who"), m_live.minId, m_live.maxId);
        const char* name = set->GetAttribute("tolerance");
        // A set without a tolerance name puts its pairs back to the default relation.
        const float tolerance = float(name ? GetRelationByName(name) : m_defaultRelation);
        for (int f : forWhom)
            for (int w : who)
                if (f != w)
                    SetBoth(f, w, tolerance);
    });
}

// Reads pairs with numeric tolerances, one outer side holding the sides it differs towards. One
// entry per pair suffices, because SetBoth fills the mirrored cell.
void Relationship::ReadBelongs(XmlFile* file, XmlNode* element)
{
    ForEachChildElement(file, element, "Belong", [this, file](XmlNode* outer) {
        int forWhom = -1;
        ReadIntAttribute(forWhom, outer, "id");
        // -1 stands for a missing id, so the whole outer element is skipped, inner entries
        // included.
        if (forWhom == -1)
            return;
        ForEachChildElement(file, outer, "Belong", [this, forWhom](XmlNode* inner) {
            int who = -1;
            ReadIntAttribute(who, inner, "id");
            // The default remains when the entry gives no usable number.
            float tolerance = float(m_defaultRelation);
            ReadFiniteFloat(tolerance, inner, "tolerance");
            // Unlike the id lists of the set form, these ids have not been filtered yet, and Cell
            // does not check its indexes.
            if (who != -1 && who != forWhom && m_live.Covers(forWhom) && m_live.Covers(who))
                SetBoth(forWhom, who, tolerance);
        });
    });
}

void Relationship::SaveToXml(XmlFile* file, XmlNode* element)
{
    element->SetAttribute("MinPlayerID", FormatStr("%d", m_live.minId).c_str());
    element->SetAttribute("MaxPlayerID", FormatStr("%d", m_live.maxId).c_str());
    element->SetAttribute("DefaultTolerance", GetRelationName(m_defaultRelation).c_str());
    // Without an object container the level form is written.
    const int mode = theObjects ? theObjects->GetSaveMode() : SAVE_MODE_LEVEL;
    if (mode == SAVE_MODE_LEVEL) {
        element->SetAttribute("FormatType", "0");
        WriteSets(file, element);
    } else if (mode == SAVE_MODE_SAVED_GAME) {
        element->SetAttribute("FormatType", "1");
        WriteBelongs(file, element);
    } else {
        tkx::Assert(false, "Invalid save mode for relationship");
    }
}

// Stores kinds, not numbers: a tolerance of 1.7 is written as "neutral" and comes back as 2.0.
// Each pair is visited once, with the smaller id as forwhom, and reading restores the other
// direction.
void Relationship::WriteSets(XmlFile* file, XmlNode* element)
{
    for (int forWhom = m_live.minId; forWhom <= m_live.maxId; ++forWhom) {
        for (const NamedRelation& relation : m_namedRelations) {
            // Pairs at the default need no entry, since ReadXml fills the table with it before
            // applying the sets.
            if (relation.value == m_defaultRelation)
                continue;
            tkx::Vector<int> who;
            for (int other = forWhom + 1; other <= m_live.maxId; ++other)
                if (GetRelation(forWhom, other) == relation.value)
                    who.push_back(other);
            if (who.empty())
                continue;
            ref_ptr<XmlNode> set = NewElement(file, "set");
            set->SetAttribute("forwhom", FormatStr("%d", forWhom).c_str());
            set->SetAttribute("who", tkx::IntListToStr(who).c_str());
            set->SetAttribute("tolerance", relation.name.c_str());
            element->AppendChild(set.get());
        }
    }
}

// Keeps the tolerances themselves, to three decimals, so gradual changes survive a saved game. As
// in WriteSets, only pairs with who above forWhom are visited.
void Relationship::WriteBelongs(XmlFile* file, XmlNode* element)
{
    for (int forWhom = m_live.minId; forWhom <= m_live.maxId; ++forWhom) {
        ref_ptr<XmlNode> outer;
        for (int who = forWhom + 1; who <= m_live.maxId; ++who) {
            const float tolerance = GetTolerance(forWhom, who);
            // The negated comparison also skips a tolerance that is not a number, for which every
            // ordered comparison is false.
            if (!(std::fabs(tolerance - float(m_defaultRelation)) > kWrittenDifference))
                continue;
            // The outer element is made at the first differing pair, so a side without differences
            // leaves nothing in the file.
            if (!outer) {
                outer = NewElement(file, "Belong");
                outer->SetAttribute("id", FormatStr("%d", forWhom).c_str());
            }
            ref_ptr<XmlNode> inner = NewElement(file, "Belong");
            inner->SetAttribute("id", FormatStr("%d", who).c_str());
            inner->SetAttribute("tolerance", tkx::FormatFixed(tolerance, 3).c_str());
            outer->AppendChild(inner.get());
        }
        if (outer)
            element->AppendChild(outer.get());
    }
}

}  // namespace ai
