/*
 * Queues radio messages and plays them one at a time. PostMessage turns a speaker and a text into
 * a key, or takes a sample directly, and Update removes one message whenever the channel is free.
 * Group messages must then pass a silence per message kind and a random draw before one of their
 * samples is played. m_lastPlayed links the two ends: both posting and playing can restart a
 * kind's silence.
 */
#include "Game/music/RadioEngine.h"

#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Core/timer/Timer.h"
#include "Game/music/ApplicationSound.h"
#include "Game/music/GameMusicServices.h"
#include "sound/ISoundManager.h"

#include <cmath>

using namespace tkx;

namespace {

// In a network game the belongs 1090 to 1099 speak with the voice of 1100.
constexpr int kNetworkBelongFirst = 1090, kNetworkBelongLast = 1099, kNetworkBelong = 1100;

uint32_t KernelFrameTime()
{
    return g_Kernel->GetTimer()->GetRealFrameStart();
}

}  // namespace

RadioEngine* RadioEngine::s_instance = nullptr;

RadioEngine::RadioEngine(IGameMusicServices* game, Clock clock) : m_game(game), m_clock(clock ? clock : KernelFrameTime)
{
}

RadioEngine::~RadioEngine()
{
    if (s_instance == this)
        s_instance = nullptr;
}

RadioEngine* RadioEngine::GetInstance()
{
    return s_instance;
}

void RadioEngine::PostMessage(int belong, int messageKind, const CStr& text)
{
    if (!CVAR(snd_Enable).GetB())
        return;
    // A post with belong -1 restarts the silence of its kind, as if such a phrase had just been
    // played.
    if (belong == -1)
        m_lastPlayed[messageKind] = m_clock();
    if (messageKind == kDirectMessage) {
        // For a direct message belong carries the sample number, and the text is not used.
        m_queue.push_back({CStr(), kDirectMessage, belong});
        return;
    }
    if (m_game && m_game->IsNetworkGame() && belong >= kNetworkBelongFirst && belong <= kNetworkBelongLast)
        belong = kNetworkBelong;
    const auto group = m_groupOfBelong.find(belong);
    // Group "a" with text "b" gives the key "a_b". The sample stays -1 because it is drawn only at
    // playing time, and a belong without a group queues nothing.
    if (group != m_groupOfBelong.end())
        m_queue.push_back({group->second + "_" + text, messageKind, -1});
}

void RadioEngine::Update()
{
    if (!s_instance || !CVAR(snd_Enable).GetB())
        return;
    ISoundManager* sound = ApplicationSound();
    if (sound && sound->IsPlaying(m_channel))
        return;
    m_channel = -1;
    m_currentText = CStr();
    if (m_queue.empty())
        return;
    const RadioQueueItem message = m_queue.front();
    // Removed before the checks, so a message that is refused is dropped rather than tried again.
    m_queue.pop_front();
    if (!ShouldPlay(message))
        return;
    if (message.messageKind == kDirectMessage)
        PlaySample(message.sample);
    else
        PlayGroupMessage(message);
}

bool RadioEngine::ShouldPlay(const RadioQueueItem& message) const
{
    if (message.messageKind != kDirectMessage) {
        const auto last = m_lastPlayed.find(message.messageKind);
        const uint32_t heard = last == m_lastPlayed.end() ? 0 : last->second;
        // The unsigned difference stays right when the clock wraps: heard at 0xFFFFFFF0 and asked
        // at 0x10 gives 32. A kind not heard yet counts as heard at time 0.
        if (m_clock() - heard < kKindSilence)
            return false;
    }
    return APP0 && APP0->GetGameState() == 0;
}

void RadioEngine::PlayGroupMessage(const RadioQueueItem& message)
{
    const auto item = m_items.find(message.key);
    if (item == m_items.end())
        return;
    // The draw lies between 0 and 99, so a scaled probability of 100 always passes and 0 never
    // does.
    const int draw = 100 * Rand() / (kRandMax + 1);
    if (draw >= ScaledProbability(item->second.probability))
        return;
    const Vector<int>& samples = item->second.samples;
    if (samples.empty())
        return;
    PlaySample(samples[RandomBelow(static_cast<int>(samples.size()))]);
    // The silence is counted from the start of the phrase, not from its end.
    m_lastPlayed[message.messageKind] = m_clock();
}

// The phrase's percentage times the profile's coefficient, halves rounded to even; a profile
// without the coefficient silences the phrase, no profile leaves it as the file says.
int RadioEngine::ScaledProbability(int probability) const
{
    const IProfileParams* profile = m_game ? m_game->GetCurProfile() : nullptr;
    if (!profile)
        return probability;
    AIParam coefficient;
    const double scale = profile->GetParam(PP_NUM_RADIO_REPLIES_COEFF, coefficient) ? coefficient.AsFloat() : 0.0;
    // A probability of 25 with coefficient 0.5 gives 12.5 and so 12, while 75 gives 37.5 and so
    // 38.
    return TruncateToInt(std::nearbyint(probability * scale));
}

void RadioEngine::PlaySample(int sample)
{
    const auto found = m_samples.find(sample);
    ISoundManager* sound = ApplicationSound();
    // Returning here leaves m_channel at the -1 that Update set, so the next Update goes on with
    // the next message.
    if (found == m_samples.end() || found->second.sound == -1 || !sound)
        return;
    m_channel = sound->PlaySound(found->second.sound, false);
}
