// The free skin numbers of a network game, so that no two players, and no two bots, wear the
// same skin: two lists of the numbers 0..8, the last element taken first. The player list is
// kept in the live-world file ("FreeSkins"); the bot list belongs to the server's bots.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "GameLogic/LevelManagers.h"

namespace ai {

class SkinManager final : public Object, public ISkinStore {
public:
    static constexpr int kSkinCount = 9;

    SkinManager();

    // Both lists become 8, 7, ..., 0.
    void Reset();
    // A bot's skin, server only; -1 when none is free.
    int TakeNetSkin();
    // A bot's skin handed back, server only; numbers outside 0..8 and free ones are ignored.
    void FreeNetSkin(int skin);
    // The same two on the player list, in any mode.
    int TakeSkin();
    void FreeSkin(int skin);

    // ISkinStore: "FreeSkins" holds the free player skins, blank-separated.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;

    const tkx::Vector<int>& GetFreeSkins() const { return m_freeSkins; }
    const tkx::Vector<int>& GetFreeBotSkins() const { return m_freeBotSkins; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    tkx::Vector<int> m_freeSkins;
    tkx::Vector<int> m_freeBotSkins;
};

}  // namespace ai
