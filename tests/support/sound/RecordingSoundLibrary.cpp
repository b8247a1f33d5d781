/*
 * Plain functions that fill a sound library table, acting on one shared recorder. Most write their
 * name and arguments as a text line, then answer from the recorder's state; a few queries, such as
 * the mode and length ones, answer without leaving a line. Init must succeed first, because it
 * creates the channels that playing needs. Loading yields a handle, playing turns it into a
 * channel handle, and the channel calls look that up through Address, answering false or 0 when it
 * is refused.
 */
#include "support/sound/RecordingSoundLibrary.h"

namespace test {

namespace {

RecordingSoundLibrary& L() { return RecordingSoundLibrary::Instance(); }
// Flags and modes pass through here too: a bool prints as 0 or 1.
std::string S(int value) { return std::to_string(value); }
// %g drops trailing zeros, so 1.0f is recorded as "1" and 0.5f as "0.5"; expected lines must be
// written that way.
std::string F(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
std::string V(const float* v) { return v ? F(v[0]) + "," + F(v[1]) + "," + F(v[2]) : "null"; }
// Handles are map keys dressed as pointers; they must not be dereferenced.
platform::SoundSample* AsSample(uintptr_t handle) { return reinterpret_cast<platform::SoundSample*>(handle); }
platform::SoundStream* AsStream(uintptr_t handle) { return reinterpret_cast<platform::SoundStream*>(handle); }

// The requested count is only kept in initChannels; the channels made follow the test's
// channelCount. A failed start leaves the channel list as it was.
bool Init(int rate, int count, int flags)
{
    L().Record("init " + S(rate) + " " + S(count) + " " + S(flags));
    L().initChannels = count;
    if (L().initResult)
        L().channels.assign(L().channelCount, {});
    return L().initResult;
}
// With no channels left, playing answers -1 and channel calls are refused until the next Init.
// Loaded objects stay known.
void Close()
{
    L().Record("close");
    L().channels.clear();
}
void Update() { L().Record("update"); }
int LastError() { return L().error; }
int ChannelCount() { return static_cast<int>(L().channels.size()); }
void SetFileCallbacks(const platform::SoundFileCallbacks&) { L().Record("setFileCallbacks"); }

// The line is written before the lookup, so a failed load is recorded too. It shows the mode asked
// for, while the stored mode takes its mono bit from the file.
platform::SoundSample* LoadSample(int slot, const char* name, unsigned mode)
{
    L().Record("loadSample " + S(slot) + " " + name + " " + S(mode));
    return AsSample(L().Make("S", name, mode));
}
// The object stays in the map, so later lines can still name a freed sample.
void FreeSample(platform::SoundSample* sample) { L().Record("freeSample " + L().Name(sample)); }
unsigned SampleMode(platform::SoundSample* sample)
{
    auto* object = L().Find(sample);
    return object ? object->mode : 0;
}
// Replaces the whole mode, the mono bit included, without consulting the file again.
bool SetSampleMode(platform::SoundSample* sample, unsigned mode)
{
    L().Record("setSampleMode " + L().Name(sample) + " " + S(mode));
    if (auto* object = L().Find(sample))
        object->mode = mode;
    return true;
}
bool SetSampleDefaults(platform::SoundSample* sample, int frequency, int volume, int pan, int priority)
{
    L().Record("setSampleDefaults " + L().Name(sample) + " " + S(frequency) + " " + S(volume) + " " + S(pan) + " " +
               S(priority));
    return true;
}
// Answers from the copy of the file settings taken at load; later edits to files don't reach it.
int SampleDefaultFrequency(platform::SoundSample* sample)
{
    auto* object = L().Find(sample);
    return object ? object->file.frequency : 0;
}
bool SetSampleDistances(platform::SoundSample* sample, float minimum, float maximum)
{
    L().Record("setSampleDistances " + L().Name(sample) + " " + F(minimum) + " " + F(maximum));
    return true;
}
bool SetSampleMaxPlaybacks(platform::SoundSample* sample, int count)
{
    L().Record("setSampleMaxPlaybacks " + L().Name(sample) + " " + S(count));
    return true;
}

// Play runs first so that the line can end with its result. On idle channels the first playback
// gives (1 << 12) | 0 = 4096 and the second (2 << 12) | 1 = 8193; with all channels busy the line
// ends in "-> -1".
int PlaySample(int channel, platform::SoundSample* sample, bool paused)
{
    const int handle = L().Play();
    L().Record("playSample " + S(channel) + " " + L().Name(sample) + " " + S(paused) + " -> " + S(handle));
    return handle;
}
// Only busy is cleared. The old handle keeps addressing the channel until a new playback there
// replaces it.
bool StopChannel(int channel)
{
    L().Record("stopChannel " + S(channel));
    const auto addressed = L().Address(channel);
    for (auto* addressedChannel : addressed)
        addressedChannel->busy = false;
    return !addressed.empty();
}
bool SetVolume(int channel, int volume)
{
    L().Record("setVolume " + S(channel) + " " + S(volume));
    const auto addressed = L().Address(channel);
    for (auto* addressedChannel : addressed)
        addressedChannel->volume = volume;
    return !addressed.empty();
}
// Stores the same value as SetVolume; only the recorded name tells the two apart.
bool SetVolumeAbsolute(int channel, int volume)
{
    L().Record("setVolumeAbsolute " + S(channel) + " " + S(volume));
    const auto addressed = L().Address(channel);
    for (auto* addressedChannel : addressed)
        addressedChannel->volume = volume;
    return !addressed.empty();
}
// A channel whose volume was never set answers -1, a refused one 0. For all channels the first one
// speaks.
int Volume(int channel)
{
    L().Record("volume " + S(channel));
    const auto addressed = L().Address(channel);
    return addressed.empty() ? 0 : addressed[0]->volume;
}
bool SetPaused(int channel, bool paused)
{
    L().Record("setPaused " + S(channel) + " " + S(paused));
    const auto addressed = L().Address(channel);
    for (auto* addressedChannel : addressed)
        addressedChannel->paused = paused;
    return !addressed.empty();
}
bool SetFrequency(int channel, int frequency)
{
    L().Record("setFrequency " + S(channel) + " " + S(frequency));
    return !L().Address(channel).empty();
}
int Frequency(int channel)
{
    L().Record("frequency " + S(channel));
    return L().Address(channel).empty() ? 0 : 22050;
}
bool SetLoopMode(int channel, unsigned loopMode)
{
    L().Record("setLoopMode " + S(channel) + " " + S(loopMode));
    return !L().Address(channel).empty();
}
// A paused channel still counts as playing, since only busy is asked.
bool IsPlaying(int channel)
{
    L().Record("isPlaying " + S(channel));
    const auto addressed = L().Address(channel);
    return !addressed.empty() && addressed[0]->busy;
}
bool SetChannelAttributes(int channel, const float* position, const float* velocity)
{
    L().Record("setChannelAttributes " + S(channel) + " " + V(position) + " " + V(velocity));
    return !L().Address(channel).empty();
}
void SetListener(const float* position, const float* velocity, float fx, float fy, float fz, float tx, float ty, float tz)
{
    const float forward[3] = {fx, fy, fz}, top[3] = {tx, ty, tz};
    L().Record("setListener " + V(position) + " " + V(velocity) + " " + V(forward) + " " + V(top));
}

platform::SoundStream* OpenStream(const char* name, unsigned mode)
{
    L().Record("openStream " + std::string(name) + " " + S(mode));
    return AsStream(L().Make("T", name, mode));
}
bool CloseStream(platform::SoundStream* stream)
{
    L().Record("closeStream " + L().Name(stream));
    return stream != nullptr;
}
// Make files a stream's sample one above the stream, so 0x1010 leads to 0x1011; handles step by
// 0x10, which keeps the two from colliding.
platform::SoundSample* StreamSample(platform::SoundStream* stream)
{
    return stream ? AsSample(reinterpret_cast<uintptr_t>(stream) + 1) : nullptr;
}
unsigned StreamMode(platform::SoundStream* stream)
{
    auto* object = L().Find(stream);
    return object ? object->mode : 0;
}
// Changes the stream's own entry; its sample's entry keeps the earlier mode.
bool SetStreamMode(platform::SoundStream* stream, unsigned mode)
{
    L().Record("setStreamMode " + L().Name(stream) + " " + S(mode));
    if (auto* object = L().Find(stream))
        object->mode = mode;
    return true;
}
bool RewindStream(platform::SoundStream* stream)
{
    L().Record("rewindStream " + L().Name(stream));
    return true;
}
int PlayStream(int channel, platform::SoundStream* stream, bool paused)
{
    const int handle = L().Play();
    L().Record("playStream " + S(channel) + " " + L().Name(stream) + " " + S(paused) + " -> " + S(handle));
    return handle;
}
// Leaves the channel busy: streams aren't tied to channels here, so StopChannel or EndPlayback has
// to free it.
bool StopStream(platform::SoundStream* stream)
{
    L().Record("stopStream " + L().Name(stream));
    return true;
}
int StreamLengthMs(platform::SoundStream* stream)
{
    auto* object = L().Find(stream);
    return object ? object->file.lengthMs : 0;
}
// The callback is not kept, so nothing here calls it. The user pointer is recorded as an int,
// which suits small ids.
bool SetStreamEndCallback(platform::SoundStream* stream, platform::SoundStreamEndCallback, void* user)
{
    L().Record("setStreamEndCallback " + L().Name(stream) + " " + S(static_cast<int>(reinterpret_cast<intptr_t>(user))));
    return true;
}
float CpuUsage() { return 1.5f; }
void MemoryStats(unsigned* current, unsigned* peak)
{
    *current = 100;
    *peak = 200;
}

}  // namespace

const platform::SoundLibrary* RecordingSoundLibrary::Table()
{
    // The entries are matched by position, so their order must follow the fields of SoundLibrary.
    // Swapping two of the same signature, such as SetVolume and SetVolumeAbsolute, would still
    // compile.
    static const platform::SoundLibrary table{
        Init, Close, Update, LastError, ChannelCount, SetFileCallbacks, LoadSample, FreeSample, SampleMode,
        SetSampleMode, SetSampleDefaults, SampleDefaultFrequency, SetSampleDistances, SetSampleMaxPlaybacks,
        PlaySample, StopChannel, SetVolume, SetVolumeAbsolute, Volume, SetPaused, SetFrequency, Frequency,
        SetLoopMode, IsPlaying, SetChannelAttributes, SetListener, OpenStream, CloseStream, StreamSample,
        StreamMode, SetStreamMode, RewindStream, PlayStream, StopStream, StreamLengthMs, SetStreamEndCallback,
        CpuUsage, MemoryStats};
    return &table;
}

}  // namespace test
