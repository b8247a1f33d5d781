// Relationship: the tables, the tolerance lookups and changes, and the relation kinds.
#include "GameLogic/Relationship.h"

#include "Core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ai {

namespace {

constexpr float kOwnTolerance = 4.0f;
constexpr float kLowestTolerance = 0.0f;
// AddTolerance cannot lift a pair above the value of ally, so hits and script increments never
// reach own (4).
constexpr float kHighestTolerance = 3.0f;
// A tolerance counts as a kind while it lies below the kind's value plus this.
constexpr float kKindMargin = 0.001f;

// Scripts pass any number; one that is not finite would leave the pair without a kind.
bool IsFiniteChange(float value)
{
    if (std::isfinite(value))
        return true;
    tkx::LogLine(tkx::LOG_ERROR, "Error: relationship tolerance is not a finite number");
    return false;
}

}  // namespace

tkx::Class Relationship::s_class = {"Relationship", sizeof(Relationship), tkx::CreateInstanceOf<Relationship>,
                                    &Object::StaticClass};

// Rows go by who and columns by forWhom. With ids 1000 to 1003, n is 4 and Cell(1001, 1003) is
// cell 3 * 4 + 1 = 13. Nothing is range-checked here, so callers must first make sure that the
// table has cells and covers both ids.
float& Relationship::Table::Cell(int forWhom, int who)
{
    const size_t n = size_t(maxId - minId + 1);
    return cells[size_t(who - minId) * n + size_t(forWhom - minId)];
}

float Relationship::Table::Cell(int forWhom, int who) const
{
    return const_cast<Table*>(this)->Cell(forWhom, who);
}

Relationship::Relationship()
{
    // The values must stay in ascending order, because RelationOfTolerance takes the first one
    // that is high enough.
    m_namedRelations.push_back({RELATION_ENEMY, CStr("enemy")});
    m_namedRelations.push_back({RELATION_NEUTRAL, CStr("neutral")});
    m_namedRelations.push_back({RELATION_ALLY, CStr("ally")});
    m_namedRelations.push_back({RELATION_OWN, CStr("own")});
}

Relationship::~Relationship()
{
    Clear();
}

void Relationship::Clear()
{
    // The id bounds and the default relation stay, so a table may cover ids and yet hold no cells;
    // the lookups test for both.
    m_live.cells.clear();
    m_reference.cells.clear();
    m_namedRelations.clear();
}

// Both tables share m_defaultRelation as the fallback, but each is checked against its own bounds.
float Relationship::ToleranceIn(const Table& table, int forWhom, int who) const
{
    if (forWhom == who)
        return kOwnTolerance;
    if (table.cells.empty() || !table.Covers(forWhom) || !table.Covers(who))
        return float(m_defaultRelation);
    return table.Cell(forWhom, who);
}

float Relationship::GetTolerance(int forWhom, int who)
{
    return ToleranceIn(m_live, forWhom, who);
}

float Relationship::GetReferenceTolerance(int forWhom, int who) const
{
    return ToleranceIn(m_reference, forWhom, who);
}

void Relationship::SetBoth(int forWhom, int who, float tolerance)
{
    // Writing both mirrored cells keeps the table symmetric, which lets readers pass the two ids
    // in either order.
    m_live.Cell(forWhom, who) = tolerance;
    m_live.Cell(who, forWhom) = tolerance;
}

void Relationship::SetTolerance(int forWhom, int who, float tolerance)
{
    if (!IsFiniteChange(tolerance))
        return;
    if (forWhom == who || m_live.cells.empty() || !m_live.Covers(forWhom) || !m_live.Covers(who))
        return;
    // The value is not clamped, unlike in AddTolerance, so a script can set one outside [0, 3].
    SetBoth(forWhom, who, tolerance);
}

void Relationship::AddTolerance(int forWhom, int who, float delta)
{
    if (!IsFiniteChange(delta))
        return;
    if (forWhom == who || m_live.cells.empty() || !m_live.Covers(forWhom) || !m_live.Covers(who))
        return;
    // One direction is enough to read, as both cells hold the same value. From 1.0, a delta of
    // -2.5 gives -1.5, which is stored as 0.
    const float sum = m_live.Cell(forWhom, who) + delta;
    SetBoth(forWhom, who, std::clamp(sum, kLowestTolerance, kHighestTolerance));
}

// Values between two kinds count as the higher one: 1.0 is enemy because 1.001 exceeds it, while
// 1.5 fails that test and becomes neutral through 2.001. A tolerance of 4.001 or more matches no
// kind and gives the default.
int Relationship::RelationOfTolerance(float tolerance) const
{
    for (const NamedRelation& relation : m_namedRelations)
        if (float(relation.value) + kKindMargin > tolerance)
            return relation.value;
    return m_defaultRelation;
}

int Relationship::GetRelation(int forWhom, int who)
{
    if (forWhom == who)
        return RELATION_OWN;
    if (!m_live.Covers(forWhom) || !m_live.Covers(who))
        return m_defaultRelation;
    return RelationOfTolerance(GetTolerance(forWhom, who));
}

int Relationship::GetReferenceRelation(int forWhom, int who) const
{
    if (forWhom == who)
        return RELATION_OWN;
    // These are the live table's bounds; the reference's own are checked in ToleranceIn. If those
    // fail, the tolerance equals the default, the distance is 0 and the default wins.
    if (!m_live.Covers(forWhom) || !m_live.Covers(who))
        return m_defaultRelation;
    const float tolerance = GetReferenceTolerance(forWhom, who);
    int nearest = m_defaultRelation;
    // Starting from the default and replacing it only on a strictly smaller distance settles ties.
    // With enemy as default, 1.5 lies 0.5 from both enemy and neutral and stays enemy, whereas
    // GetRelation would call it neutral.
    float distance = std::fabs(tolerance - float(m_defaultRelation));
    for (const NamedRelation& relation : m_namedRelations) {
        const float d = std::fabs(tolerance - float(relation.value));
        if (d < distance) {
            nearest = relation.value;
            distance = d;
        }
    }
    return nearest;
}

int Relationship::GetRelationByName(const char* name) const
{
    for (const NamedRelation& relation : m_namedRelations)
        if (name && std::strcmp(relation.name.c_str(), name) == 0)
            return relation.value;
    return m_defaultRelation;
}

CStr Relationship::GetRelationName(int value) const
{
    for (const NamedRelation& relation : m_namedRelations)
        if (relation.value == value)
            return relation.name;
    // An unknown value borrows the default's name. "Unknown" is left for when the default has no
    // entry either, as after Clear.
    for (const NamedRelation& relation : m_namedRelations)
        if (relation.value == m_defaultRelation)
            return relation.name;
    return CStr("Unknown");
}

}  // namespace ai
