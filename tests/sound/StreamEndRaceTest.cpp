// The sound manager on the real sound library (OpenAL Soft's null output, so its streaming thread
// runs): end callbacks of short streams arrive on that thread while the main thread keeps
// creating, playing and deleting sounds. Both threads log meanwhile, as the program's end
// callbacks do. Meant to run under ThreadSanitizer as well.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "sound/ISoundManager.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/sound/FixedSoundGroups.h"
#include "support/sound/ToneFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace test {
namespace {

// What the end callbacks saw, shared between the streaming thread and the test.
struct EndRecord {
    std::mutex lock;
    std::vector<int> ended;
    std::set<int> deleted;
    int afterDelete = 0;
    std::set<std::thread::id> threads;

    void Ended(int soundId)
    {
        std::lock_guard guard(lock);
        ended.push_back(soundId);
        afterDelete += deleted.count(soundId) != 0;
        threads.insert(std::this_thread::get_id());
    }
    void Deleted(int soundId)
    {
        std::lock_guard guard(lock);
        deleted.insert(soundId);
    }
};

EndRecord* g_record = nullptr;

void OnEnd(int soundId)
{
    tkx::LogF(tkx::LOG_INFO, "stream %d ended", soundId);
    g_record->Ended(soundId);
}

TEST(StreamEndRace, EndCallbacksWhileSoundsAreCreatedAndDeleted)
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    TempFolder folder;
    const std::string groups = folder.Write("SoundGroups.xml", kFixedSoundGroups);
    const std::string blip = folder / "blip.wav", click = folder / "click.wav";
    ASSERT_TRUE(WriteTone(blip, {.frequency = 880, .seconds = 0.02}));
    // At 44,100 Hz every load of the click logs a warning on the main thread.
    ASSERT_TRUE(WriteTone(click, {.seconds = 0.05, .rate = 44100}));
    LogCapture log;
    AssertRecorder asserts;
    EndRecord record;
    g_record = &record;

    tkx::ISoundManager* sound = tkx::CreateSoundManager();
    sound->AddRef();
    if (!sound->Init(22050, 16, 32, groups.c_str())) {
        sound->Release();
        FAIL() << "the sound manager did not start";
    }
    const std::thread::id mainThread = std::this_thread::get_id();
    using Clock = std::chrono::steady_clock;
    struct Live {
        int id;
        Clock::time_point deleteAt;
    };
    std::deque<Live> streams;
    int played = 0;
    // No pause between rounds, so the main thread is inside the manager whenever a callback
    // comes; a stream is deleted 0 to 39 ms after it starts: before, around or after its end.
    const auto start = Clock::now();
    for (int round = 0; Clock::now() - start < std::chrono::milliseconds(1500); ++round) {
        if (streams.size() < 24) {
            const int id = sound->CreateSound(blip.c_str(), 2, 0, 1, 128);
            if (id < 0) {
                ADD_FAILURE() << "no stream made in round " << round;
                break;
            }
            sound->SetSoundEndCallback(id, OnEnd);
            const int channel = sound->PlaySound(id, false);
            played += channel != -1;
            streams.push_back({id, Clock::now() + std::chrono::milliseconds(round * 7 % 40)});
        }
        const int sample = sound->CreateSound(click.c_str(), 0, 1, 2, 128);
        sound->PlaySound(sample, false);
        EXPECT_TRUE(sound->DeleteSound(sample));
        for (auto live = streams.begin(); live != streams.end();) {
            if (Clock::now() < live->deleteAt) {
                ++live;
                continue;
            }
            EXPECT_TRUE(sound->DeleteSound(live->id)) << live->id;
            record.Deleted(live->id);
            live = streams.erase(live);
        }
        if (round % 8 == 0)
            sound->Update(0.002);
    }
    // The last streams are left to play out, then everything goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(sound->DeleteAllSounds());
    sound->Release();
    g_record = nullptr;

    EXPECT_GT(played, 100);
    std::set<int> unique(record.ended.begin(), record.ended.end());
    EXPECT_EQ(unique.size(), record.ended.size()) << "a stream reported its end twice";
    EXPECT_GT(record.ended.size(), 20u);
    EXPECT_EQ(record.afterDelete, 0);
    EXPECT_TRUE(std::any_of(record.threads.begin(), record.threads.end(),
                            [&](std::thread::id thread) { return thread != mainThread; }))
        << "no end callback came from the streaming thread";
    EXPECT_TRUE(asserts.texts().empty()) << asserts.texts().front();
}

}  // namespace
}  // namespace test
