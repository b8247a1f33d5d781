// The free skin lists of a network game.
#include "GameLogic/SkinManager.h"

#include "Core/Assert.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"

#include <algorithm>

namespace ai {

// The descriptor names Object as its parent class and gives the kernel the function that makes an
// instance.
tkx::Class SkinManager::s_class = {"SkinManager", sizeof(SkinManager), tkx::CreateInstanceOf<SkinManager>,
                                   &Object::StaticClass};

namespace {

// Pushed in descending order because the lists are consumed from the back: after a refill the
// numbers are handed out as 0, 1, 2 and so on up to 8.
void Refill(tkx::Vector<int>& skins)
{
    skins.clear();
    for (int skin = SkinManager::kSkinCount - 1; skin >= 0; --skin)
        skins.push_back(skin);
}

int TakeLast(tkx::Vector<int>& skins)
{
    if (skins.empty())
        return -1;
    const int skin = skins.back();
    skins.pop_back();
    return skin;
}

// Numbers outside 0..8 (compared unsigned) and numbers already free are left out.
void GiveBack(tkx::Vector<int>& skins, int skin)
{
    // The cast turns a negative number into a huge one, so one comparison rejects both ends. The
    // -1 of an empty list can therefore be handed back without effect.
    if (static_cast<unsigned>(skin) >= static_cast<unsigned>(SkinManager::kSkinCount))
        return;
    // The search keeps each number in the list at most once; a second copy would let two takers
    // get the same skin. A returned number goes to the back and is the next one taken: after 0 and
    // 1 are taken, freeing 0 makes the next take give 0 again, not 2.
    if (std::find(skins.begin(), skins.end(), skin) == skins.end())
        skins.push_back(skin);
}

bool AssertServer()
{
    // A null game logic fails the check just as any other network mode does.
    return tkx::Assert(g_GameLogic && g_GameLogic->GetNetworkMode() == SERVER_GAME,
                       "NETWORK->GetNetworkMode() == SERVER_GAME");
}

}  // namespace

SkinManager::SkinManager()
{
    Reset();
}

void SkinManager::Reset()
{
    Refill(m_freeSkins);
    Refill(m_freeBotSkins);
}

int SkinManager::TakeNetSkin()
{
    AssertServer();
    return TakeLast(m_freeBotSkins);
}

void SkinManager::FreeNetSkin(int skin)
{
    AssertServer();
    GiveBack(m_freeBotSkins, skin);
}

int SkinManager::TakeSkin()
{
    return TakeLast(m_freeSkins);
}

void SkinManager::FreeSkin(int skin)
{
    GiveBack(m_freeSkins, skin);
}

void SkinManager::LoadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* element)
{
    // The reset comes before the null test, so a missing element leaves both lists full. The bot
    // list stays full in either case, since only the player list is saved.
    Reset();
    if (!element)
        return;
    tkx::Vector<int> saved;
    tkx::ParseIntList(element->GetAttribute("FreeSkins"), saved);
    m_freeSkins.clear();
    // Going through GiveBack drops saved numbers that are out of range or repeated, and keeps the
    // saved order, so the next skin taken is the same as before the save.
    for (const int skin : saved)
        GiveBack(m_freeSkins, skin);
}

void SkinManager::SaveToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* element)
{
    element->SetAttribute("FreeSkins", tkx::IntListToStr(m_freeSkins).c_str());
}

}  // namespace ai
