// The music server: the data server whose items are music tracks, each one stream of the sound
// manager. Tracks come from the music descriptor (snd_pathToMusic, root "Music", "model"
// elements with "id" and "file"): the level's requested tracks, or one track by id through
// LoadItem; the player's own files come in by path through AddItemFromFile. RenderItem with
// MusicRenderParams plays a track (tkxApplication::PlayMusic does so by name), and item
// parameter kEndCallbackParam gives a track's stream its end callback. Streams stay with the
// sound manager when their items go: it hands an open stream out again for the same file. With
// mus_Enable off (or no sound manager) every operation fails or does nothing, silently.
#pragma once
#include "Engine/scene/servers/DescriptorServer.h"

namespace tkx {
class ISoundManager;
}

class MusicServer final : public DescriptorServer, public tkx::KernelHeap {
public:
    // A pointer to a tkx::SoundEndCallback.
    static constexpr int kEndCallbackParam = 9856;

    // The manager may be null: the server then stays silent.
    explicit MusicServer(tkx::ISoundManager* sound) : m_sound(sound) {}
    ~MusicServer() override;

    // The track of that id from the descriptor, or the index of an item of that id already
    // held; -1 when it is not in the descriptor (silently) or can't be opened (logged).
    int LoadItem(const char* fileSpec, const CStr& id) override;
    // The index of the item of a stream already open for the path, else a new item named by
    // the path; -1 when the file can't be opened (logged).
    int AddItemFromFile(const char* path) override;
    bool GetItemParam(int item, int id, void* out) override;
    bool SetItemParam(int item, int id, const void* value) override;
    // Starts the track with the block's flags and stores the channel in it; an item outside
    // the list is logged.
    int RenderItem(int item, const void* parameters) override;
    void ReadItems(DescriptorList& descriptors) override;

protected:
    bool MakeItem(tkx::cmn::XmlNode* element, const CStr& id) override;
    // Frees the payload; the stream stays with the sound manager.
    void ReleaseItem(Item& item) override;

private:
    bool MusicOn() const;
    int Stream(int item) const;
    int AppendTrack(int stream, const CStr& file, const CStr& id);
    static bool FindTrackFile(const CStr& id, CStr& file);

    tkx::ISoundManager* m_sound;
};

// A new, inactive music server over the manager.
DataServer* CreateMusicServer(tkx::ISoundManager* sound);
