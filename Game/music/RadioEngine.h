// The radio: short spoken messages of other drivers, played one at a time as 2D sounds. Two
// files describe them. The samples file (snd_pathToRadioSamples, root "RadioSamples") lists
// every recorded phrase: "Sample" elements with "id", "text", "importantText" and "sound". The
// sounds file (snd_pathToRadioSounds, root "RadioSounds") groups belong ids: "Group" elements
// with "name" and "belongs", each with an "Enemy" and a "Neutral" element of "Sound" phrases
// ("id", "probability" in percent, "samples": the sample ids to choose from).
//
// Game code posts application event 66560 (belong id or sample id, message kind, situation and
// phrase id joined by "_"); the game application hands it to PostMessage and calls Update every
// frame. A group message plays with the phrase's probability scaled by the profile's radio
// coefficient, and not within ten seconds of the last played message of its kind; a direct
// message (kind -1) names its sample and skips both rules. Nothing plays unless a game runs.
// Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>
#include <deque>

class IGameMusicServices;

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class RadioEngine : public tkx::KernelHeap {
public:
    // Milliseconds of the clock that spaces the messages.
    using Clock = uint32_t (*)();
    static constexpr int kDirectMessage = -1;
    static constexpr uint32_t kKindSilence = 10000;

    // The game may be null (single player, no profile); the clock defaults to the kernel
    // timer's real time at the start of the frame.
    explicit RadioEngine(IGameMusicServices* game, Clock clock = nullptr);
    ~RadioEngine();
    RadioEngine(const RadioEngine&) = delete;
    RadioEngine& operator=(const RadioEngine&) = delete;

    // Loads both files (with sound on).
    void Init();
    // Belong -1 marks the kind as just heard; kind -1 queues the sample numbered belong;
    // otherwise the belong's group says the phrase "situation_phrase" of the text.
    void PostMessage(int belong, int messageKind, const CStr& text);
    // Plays the next queued message when none plays.
    void Update();

    static RadioEngine* GetInstance();

    size_t GetQueueLength() const { return m_queue.size(); }
    int GetChannel() const { return m_channel; }

private:
    struct RadioSample {
        int sound = -1;
        CStr text;
        CStr importantText;
    };
    struct RadioSoundItem {
        tkx::Vector<int> samples;
        int probability = 0;
    };
    struct RadioQueueItem {
        CStr key;
        int messageKind = kDirectMessage;
        int sample = -1;
    };

    void LoadSamples(tkx::cmn::XmlFile& document, const CStr& path);
    void LoadGroups(tkx::cmn::XmlFile& document, const CStr& path);
    void LoadGroup(tkx::cmn::XmlFile& document, tkx::cmn::XmlNode& group, const CStr& path);
    void LoadPhrases(tkx::cmn::XmlFile& document, tkx::cmn::XmlNode& phrases, const CStr& groupName,
                     const char* situation, const CStr& path);
    bool ShouldPlay(const RadioQueueItem& message) const;
    void PlayGroupMessage(const RadioQueueItem& message);
    int ScaledProbability(int probability) const;
    void PlaySample(int sample);

    // Set by Init, cleared by the destructor of that engine.
    static RadioEngine* s_instance;

    IGameMusicServices* m_game;
    Clock m_clock;
    tkx::Map<int, RadioSample> m_samples;
    tkx::Map<int, CStr> m_groupOfBelong;
    tkx::Map<int, uint32_t> m_lastPlayed;
    std::deque<RadioQueueItem, tkx::KernelAllocator<RadioQueueItem>> m_queue;
    tkx::Map<CStr, RadioSoundItem> m_items;
    int m_channel = -1;
    CStr m_currentText;
};
