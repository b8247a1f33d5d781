// A Barricade is an object prefab (ObjPrefab.h) that is present on a map only by chance: each
// time it is loaded from the level's own live-world file (the first visit and every re-entry,
// whose reload the game logic does for the class Barricade) it rolls the project's generator
// against its Probability and removes itself, with its members and team, when the roll is
// above it. A saved game restores it without a roll.
//
// As data: the property Probability (78), kept inside [0, 1] and saved whenever it differs from
// 1, whatever the prototype says; the object's attribute replaces the prototype's value before
// the roll.
#pragma once
#include "GameLogic/Objects/Base/ObjPrefab.h"
#include "GameLogic/components/BoundedValue.h"

namespace ai {

class BarricadePrototypeInfo;

class Barricade : public ObjPrefab {
public:
    explicit Barricade(const BarricadePrototypeInfo* prototype);

    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    // Obj's load, then the roll while the container loads a level's own files.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;

    float GetProbability() const { return m_probability.GetValue(); }

    // The property name Probability.
    static void RegisterProperties();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    BoundedValue m_probability;
};

}  // namespace ai
