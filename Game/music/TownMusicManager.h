// The background loops of the two town interiors, the shop and the workshop, listed in the town
// ambience file (snd_pathToTownAmbient, root "TownAmbience", "Sound" elements with "path" and
// "type" "shop" or "workshop"). The town screens play one loop of a kind at random; one plays at
// a time. The ambience counts as music: with mus_Enable off nothing loads or plays. The game
// application makes one manager and calls Init when its media start. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"

class TownMusicManager : public tkx::KernelHeap {
public:
    void Init();
    // Stops the loop that plays, then starts a random loop of the kind; its channel, or -1.
    int PlayShopAmbience();
    int PlayWorkshopAmbience();
    // With music on, stops the loop that plays.
    void Stop();

    size_t GetShopSoundCount() const { return m_shopSounds.size(); }
    size_t GetWorkshopSoundCount() const { return m_workshopSounds.size(); }

private:
    int Play(const tkx::Vector<int>& sounds);

    tkx::Vector<int> m_shopSounds;
    tkx::Vector<int> m_workshopSounds;
    int m_channel = -1;
};
