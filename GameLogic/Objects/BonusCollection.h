// A BonusCollection groups named bonuses of a level (Bonus.h). Build binds it to them by name
// once the level is loaded: each becomes its child, with the collection as its parent. A bonus of
// the collection pays kind 10 when taken and tells the collection; taking the last one completes
// the collection, pays the local player kind 23 and runs the collection's script: a global Lua
// function's name, or Lua code run as the chunk "BonusCollection".
//
// As data: "BonusNames" (the names joined with blanks) and "OnComplete" (the script) in the
// object's element; "BonusIds" (the bonuses not yet taken) and "Complete" in the runtime element
// of saved games. Objects come only from prototypes.
#pragma once
#include "GameLogic/Objects/Base/Obj.h"

namespace ai {

class BonusCollectionPrototypeInfo;

class BonusCollection : public Obj {
public:
    explicit BonusCollection(const BonusCollectionPrototypeInfo* prototype);
    ~BonusCollection() override;
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // Only bonuses.
    bool CanAddChild(const tkx::Class* cl) const override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // Binds the named bonuses in order and lists their ids; a name of no object is skipped, one
    // of an object that is no bonus is skipped with an error line.
    void Build() override;

    // A listed bonus was taken: it leaves the list, and the last one completes the collection.
    void OnBonusTaken(ObjId id);
    // A text without blank or any of ":.;,(){}[]" is a global function's name, called without
    // arguments; other text runs as Lua code. A failure logs the script server's error text. An
    // empty text runs nothing.
    void RunScript(const CStr& text) const;

    const tkx::Vector<CStr>& GetBonusNames() const { return m_bonusNames; }
    const tkx::Vector<ObjId>& GetBonusIds() const { return m_bonusIds; }
    bool IsComplete() const { return m_complete; }
    const CStr& GetOnComplete() const { return m_onComplete; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    tkx::Vector<CStr> m_bonusNames;
    tkx::Vector<ObjId> m_bonusIds;
    bool m_complete = false;
    CStr m_onComplete;
};

}  // namespace ai
