// The sounds server: the data server whose items are named sound effects. Each level's server
// lists ask for sound ids; the server finds them in the sounds descriptor (snd_pathToSounds,
// root "sounds", one "model" element per id with its "type" SINGLE (also when empty or
// absent), DOUBLE, TRIPLE or FAKE, its "group" of the sound manager, SOUND3D when absent, and
// its files: "file"; "file_start" and "file_end"; "file_start", "file_loop" and "file_end"),
// creates their one, two or three sounds through the sound manager and plays them for
// sound-source nodes: a node calls
// RenderItem with SoundRenderParams to start, follow and stop its sound, in 2D or 3D. A level
// that no longer asks for an item drops it and its sounds. The placeholder item
// "Fake_Sound_Do_Not_Use_It" is kept at every level. With snd_Enable off (or no sound manager)
// it makes no items and plays nothing.
#pragma once
#include "Engine/scene/servers/DescriptorServer.h"

#include <cstdint>

namespace tkx {
class ISoundManager;
}

// The sounds of one item, in the order of its kind's files (start, loop, end); -1 where the
// kind has none.
struct SoundItemData : tkx::KernelHeap {
    enum Kind : int32_t { kSingle = 0, kDouble = 1, kTriple = 2 };
    int32_t kind = kSingle;
    int32_t sounds[3] = {-1, -1, -1};
};

// What a sound-source node hands RenderItem.
struct SoundRenderParams {
    SgNode* node = nullptr;
    int32_t which = 0;          // which of the item's sounds: 0 single; 0..1 double; 0..2 triple
    uint8_t onMainThread = 0;   // set: the node's main-thread position, else its render copy
};

class SoundsServer final : public DescriptorServer, public tkx::KernelHeap {
public:
    static constexpr const char* kFakeSoundId = "Fake_Sound_Do_Not_Use_It";
    static constexpr const char* kFlatGroup = "SOUND2D";
    static constexpr const char* kDefaultGroup = "SOUND3D";
    // Item parameters: the first sound's handle (int32 out); whether the kind is single,
    // double or triple (the result).
    static constexpr int kFirstSoundParam = 12320;
    static constexpr int kIsSingleParam = 12321;
    static constexpr int kIsDoubleParam = 12322;
    static constexpr int kIsTripleParam = 12323;

    // The manager may be null: the server then stays silent.
    explicit SoundsServer(tkx::ISoundManager* sound) : m_sound(sound) {}
    ~SoundsServer() override;

    // Obsolete: asserts and returns -1.
    int LoadItem(const char* fileSpec, const CStr& id) override;
    bool GetItemParam(int item, int id, void* out) override;
    int RenderItem(int item, const void* parameters) override;
    // Stops the node's channel.
    void DetachNode(SgNode* node) override;
    // Puts the placeholder's request first, then reconciles.
    void ReadItems(DescriptorList& descriptors) override;

    // Each returns the item's index, -1 when a sound can't be made (logged), or 0 without
    // adding anything while sound is off. A single sound is 2D in the group "SOUND2D", 3D in
    // any other; double and triple sounds are always 3D; all but single sounds reuse an item of
    // the same id.
    int AddSingleSound(const char* file, const CStr& id, const char* group);
    int AddDoubleSound(const char* fileStart, const char* fileEnd, const CStr& id, const char* group);
    int AddTripleSound(const char* fileStart, const char* fileLoop, const char* fileEnd, const CStr& id,
                       const char* group);
    int AddFakeSound();

protected:
    bool MakeItem(tkx::cmn::XmlNode* element, const CStr& id) override;
    // Deletes the item's sounds (while sound is on) with its payload.
    void ReleaseItem(Item& item) override;

private:
    bool SoundOn() const;
    int AddMultipleSound(SoundItemData::Kind kind, const char* const files[], const CStr& id, const char* group);
    void Play(const SoundItemData& data, const SoundRenderParams& params);
    // Logs "DataServer: cannot read " with the file and id when the adder failed.
    static void ReportFailure(int result, const CStr& file, const CStr& id);

    tkx::ISoundManager* m_sound;
};

// A new, inactive sounds server over the manager.
DataServer* CreateSoundsServer(tkx::ISoundManager* sound);
