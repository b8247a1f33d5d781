// The relationship table says how every side (belong id) regards every other: a tolerance for
// each pair, symmetric, mapped to the relation kinds enemy (1), neutral (2), ally (3) and own (4,
// always for equal ids). The game logic makes the one table by the class name "Relationship" at
// its initialisation and installs it as the objects' relation table (ObjServices.h); the level
// start fills it from the relationship file that the global properties name (CommonPaths
// "Relationship") together with a reference copy of the file's values, which is never saved;
// saved games carry the live table in the live world's "relationship" element.
//
// The file (RelationshipXml.cpp):
//
//   <relationship MinPlayerID="1000" MaxPlayerID="1003" DefaultTolerance="enemy" FormatType="0">
//     <set forwhom="1000 1002" who="1001,1003" tolerance="neutral"/>     set form (0)
//     <Belong id="1000"><Belong id="1002" tolerance="1.700"/></Belong>  Belong form (1)
//
// The table covers at most 1000 ids; pairs outside it have the default relation. Scripts change
// it through the object container's SetTolerance, GetTolerance and IncTolerance; the local
// player's hits on another side lower that side's tolerance (RelationshipHits.cpp).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Core/stringtkx.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/Objects/Base/ObjServices.h"

namespace ai {

enum RelationKind : int {
    RELATION_ENEMY = 1,
    RELATION_NEUTRAL = 2,
    RELATION_ALLY = 3,
    RELATION_OWN = 4,
};

class Relationship final : public Object, public IRelationshipStore, public IRelationTable {
public:
    static constexpr int kMaxIds = 1000;

    // Ids 0 and -1 (no table), the default relation enemy and the four named relations.
    Relationship();
    ~Relationship() override;
    Relationship(const Relationship&) = delete;
    Relationship& operator=(const Relationship&) = delete;

    // Frees both tables and the named relations.
    void Clear();

    // 4 for equal ids; the cell when both ids are covered; else the default relation.
    float GetTolerance(int forWhom, int who) override;
    // The same on the reference table, within its own ids.
    float GetReferenceTolerance(int forWhom, int who) const;
    // Nothing for equal or uncovered ids; both directions get the value as it is.
    void SetTolerance(int forWhom, int who, float tolerance) override;
    // The same, the sum kept within [0, 3].
    void AddTolerance(int forWhom, int who, float delta) override;
    // The first named relation whose value + 0.001 exceeds the tolerance.
    int GetRelation(int forWhom, int who) override;
    // The named relation nearest to the reference tolerance; ties go to the default, then to
    // the earlier relation.
    int GetReferenceRelation(int forWhom, int who) const;

    // The value of the relation of exactly that name; the default relation when none has it.
    int GetRelationByName(const char* name) const;
    // The first relation of that value, else the default's, else "Unknown".
    CStr GetRelationName(int value) const;

    // The file into the live table; a file that does not read is logged and changes nothing.
    void LoadFromFile(const CStr& path) override;
    // The file into the reference table; the live table, its ids and default stay.
    void LoadReferenceFromFile(const CStr& path);
    // IRelationshipStore's name of LoadReferenceFromFile.
    void LoadDefaultsFromFile(const CStr& path) override { LoadReferenceFromFile(path); }
    // A saved game's element: the table is made anew (ids, default and cells) from it.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    // Set form while the container saves level data, Belong form while it saves a game.
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;

    // The local player's vehicle took the share of the victim's health (RelationshipHits.cpp).
    void OnPlayerHitsNeutral(Obj* victim, float share) override;

    int GetMinId() const { return m_live.minId; }
    int GetMaxId() const { return m_live.maxId; }
    int GetDefaultRelation() const { return m_defaultRelation; }
    bool HasTable() const { return !m_live.cells.empty(); }
    bool HasReferenceTable() const { return !m_reference.cells.empty(); }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    struct NamedRelation {
        int32_t value;
        CStr name;
    };
    // An n x n table of the ids [minId, maxId]; no cells while n < 1.
    struct Table {
        int32_t minId = 0;
        int32_t maxId = -1;
        tkx::Vector<float> cells;

        bool Covers(int id) const { return id >= minId && id <= maxId; }
        float& Cell(int forWhom, int who);
        float Cell(int forWhom, int who) const;
    };

    float ToleranceIn(const Table& table, int forWhom, int who) const;
    int RelationOfTolerance(float tolerance) const;
    // The element into the live table over the current ids and default (RelationshipXml.cpp).
    void ReadXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void ReadSets(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void ReadBelongs(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void SetBoth(int forWhom, int who, float tolerance);
    void WriteSets(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void WriteBelongs(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    // Asks the first town that does not regard the player's side as hostile for a peace quest.
    void AskForPeace(Obj* victim, int playerBelong);

    Table m_live;
    Table m_reference;
    int32_t m_defaultRelation = RELATION_ENEMY;
    tkx::Vector<NamedRelation> m_namedRelations;
};

}  // namespace ai
