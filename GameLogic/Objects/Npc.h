// An Npc is a person the player can talk to in a town: the barman of a bar (Bar.h) or a client
// standing in a building or at a location. It carries the model that shows it (ModelName, skin,
// cfg), the names of its greeting replies, its kind (NpcType, GameLogicEnums.h) and how often it
// was spoken to. Only a barman offers the quests of its town (Town::GetDynamicQuests): the script
// methods HasDynamicQuests and HasNotTakenDynamicQuests tell the dialogue scripts so. While a
// dialogue reply's condition runs, the person talked to is the script global "g_CurrentNpc"
// (SetCurrentNpc). Objects come only from the prototype record; main thread only.
#pragma once
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class NpcPrototypeInfo : public PrototypeInfo {
public:
    Obj* CreateObject() const override;
};

class Npc : public Obj {
public:
    explicit Npc(const NpcPrototypeInfo* prototype);
    // A current person that goes stops being "g_CurrentNpc".
    ~Npc() override;
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // Properties: ModelName 45, skin 46, cfg 47, helloReplyNames 48 (set from a list at the
    // standard separators, read joined by blanks) and NpcType 49 by its name.
    static void RegisterProperties();
    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    // Obj's, then "SpokenCount" (read when present).
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void Build() override {}

    // A barman whose nearest town lists a quest (of any status).
    bool HasDynamicQuests() const;
    // A barman with a quest not taken yet in one of the towns above it.
    bool HasNotTakenDynamicQuests() const;

    // The one publisher of "g_CurrentNpc": withdrawn, then bound to the person unless null.
    static void SetCurrentNpc(Npc* npc);
    static Npc* GetCurrentNpc();

    int GetNpcType() const { return m_npcType; }
    void SetNpcType(int type) { m_npcType = type; }
    const CStr& GetModelName() const { return m_modelName; }
    int GetSkin() const { return m_skin; }
    int GetCfg() const { return m_cfg; }
    const tkx::Vector<CStr>& GetHelloReplyNames() const { return m_helloReplyNames; }
    void SetHelloReplyNames(const tkx::Vector<CStr>& names) { m_helloReplyNames = names; }
    int GetSpokenCount() const { return m_spokenCount; }
    void SetSpokenCount(int count) { m_spokenCount = count; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    int32_t m_npcType = NPC_CLIENT;
    CStr m_modelName;
    int32_t m_skin = 0;
    int32_t m_cfg = 0;
    tkx::Vector<CStr> m_helloReplyNames;
    int32_t m_spokenCount = 0;
};

}  // namespace ai
