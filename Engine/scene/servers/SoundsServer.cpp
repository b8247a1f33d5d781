/*
 * Keeps one to three sound-manager handles per item and drives one playback channel per source
 * node. MakeItem chooses an adder by the element's type; the adders create the handles and append
 * an item whose payload is a SoundItemData, which ReleaseItem later takes apart. RenderItem checks
 * its input and passes on to Play. The playing state lives in the node's own parameters, not in
 * the server, so Play and DetachNode both start by reading the channel back from the node.
 */
#include "Engine/scene/servers/SoundsServer.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CVector.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/nodes/SoundSourceParams.h"
#include "sound/ISoundManager.h"

#include <cstring>
#include <iterator>

using namespace tkx;

namespace {

// The two numbers the sound manager takes for every sound of this server: at most eight
// playbacks at once, middle priority.
constexpr int kMaxSoundPlaybacks = 8;
constexpr int kSoundPriority = 128;
constexpr int kSoundType2D = 0;
constexpr int kSoundType3D = 1;

// The result starts as the caller's fallback, so a parameter the node leaves unwritten reads as
// that value, such as -1 for no channel.
int32_t NodeValue(SgNode* node, int id, int32_t otherwise)
{
    int32_t value = otherwise;
    node->GetParam(id, &value);
    return value;
}

// The address handed over is that of this function's own copy and is good only until SetParam
// returns.
void SetNodeValue(SgNode* node, int id, int32_t value)
{
    node->SetParam(id, &value);
}

}  // namespace

DataServer* CreateSoundsServer(ISoundManager* sound)
{
    return new SoundsServer(sound);
}

SoundsServer::~SoundsServer()
{
    // A virtual call made from a base destructor would no longer reach this class's ReleaseItem,
    // so the teardown starts here.
    Deactivate();
}

bool SoundsServer::SoundOn() const
{
    // Both conditions are read at each call, so a change of the setting counts from the next call
    // on. True also means that m_sound may be dereferenced.
    return m_sound && CVAR(snd_Enable).GetB();
}

void SoundsServer::ReleaseItem(Item& item)
{
    auto* data = static_cast<SoundItemData*>(item.payload);
    // The kind's number is also the index of its last sound: a kDouble item (1) deletes sounds[0]
    // and sounds[1].
    if (data && SoundOn())
        for (int i = 0; i <= data->kind; ++i)
            m_sound->DeleteSound(data->sounds[i]);
    delete data;
    item.payload = nullptr;
}

int SoundsServer::LoadItem(const char*, const CStr&)
{
    Assert(false, "SoundsServer::LoadItem is obsolete");
    return -1;
}

bool SoundsServer::GetItemParam(int item, int id, void* out)
{
    const Item* entry = GetItem(item);
    if (!entry)
        return false;
    // The base class answers first; the switch sees just the ids it did not handle.
    if (DataServer::GetItemParam(item, id, out))
        return true;
    const auto* data = static_cast<const SoundItemData*>(entry->payload);
    if (!data)
        return false;
    switch (id) {
    case kFirstSoundParam:
        // This parameter needs somewhere to write. The kind queries below answer through the
        // result alone and leave out untouched, so it may be null for them.
        if (!out)
            return false;
        *static_cast<int32_t*>(out) = data->sounds[0];
        return true;
    case kIsSingleParam:
        return data->kind == SoundItemData::kSingle;
    case kIsDoubleParam:
        return data->kind == SoundItemData::kDouble;
    case kIsTripleParam:
        return data->kind == SoundItemData::kTriple;
    default:
        return false;
    }
}

void SoundsServer::DetachNode(SgNode* node)
{
    if (!SoundOn() || !node)
        return;
    const int32_t channel = NodeValue(node, sound_source::kChannel, -1);
    if (channel != -1)
        m_sound->StopChannel(channel);
}

void SoundsServer::ReadItems(DescriptorList& descriptors)
{
    Descriptor fake;
    fake.id = kFakeSoundId;
    fake.fileSpec = "file:";
    // The request goes into the caller's own list, not a copy.
    descriptors.insert(descriptors.begin(), fake);
    ReconcileRequests(descriptors, {CVAR(snd_pathToSounds).GetS(), "sounds", "SoundServer: cannot read ",
                                    "SoundServer: cannot read file: "});
}

// The result is true for every element, so it does not tell whether an item was made; a failed
// adder shows only in the log.
bool SoundsServer::MakeItem(cmn::XmlNode* element, const CStr& id)
{
    CStr type, group(kDefaultGroup), file, start, loop, end;
    cmn::ReadXmlString(type, element, "type");
    // The group is preset, so an absent attribute leaves the 3D default in place.
    cmn::ReadXmlString(group, element, "group");
    if (type.IsEmpty() || type.Equals("SINGLE")) {
        cmn::ReadXmlString(file, element, "file");
        ReportFailure(AddSingleSound(file.c_str(), id, group.c_str()), file, id);
    } else if (type.Equals("DOUBLE") || type.Equals("TRIPLE")) {
        cmn::ReadXmlString(start, element, "file_start");
        cmn::ReadXmlString(loop, element, "file_loop");
        cmn::ReadXmlString(end, element, "file_end");
        const int result = type.Equals("DOUBLE")
                               ? AddDoubleSound(start.c_str(), end.c_str(), id, group.c_str())
                               : AddTripleSound(start.c_str(), loop.c_str(), end.c_str(), id, group.c_str());
        // The start file is named whichever file failed; AddMultipleSound has by then logged the
        // one that did.
        ReportFailure(result, start, id);
    } else if (type.Equals("FAKE")) {
        AddFakeSound();
    }
    return true;
}

void SoundsServer::ReportFailure(int result, const CStr& file, const CStr& id)
{
    // Only -1 counts as failure. The adders return 0 while sound is off, so a silent server does
    // not log every element.
    if (result == -1)
        LogLine(LOG_INFO, CStr("DataServer: cannot read ") + file + " id = " + id);
}

int SoundsServer::AddSingleSound(const char* file, const CStr& id, const char* group)
{
    if (!SoundOn())
        return 0;
    // The match is exact and case-sensitive: "SOUND2D" gives a 2D sound, "sound2d" a 3D one.
    const int type = std::strcmp(group, kFlatGroup) == 0 ? kSoundType2D : kSoundType3D;
    const int handle = m_sound->CreateSoundByGroupName(file, type, group, kMaxSoundPlaybacks, kSoundPriority);
    if (handle == -1) {
        LogLine(LOG_INFO, CStr("SoundServer: cannot add sound ") + file);
        return -1;
    }
    // A new payload is already a single with its other two slots at -1. Once appended it belongs
    // to the item, and ReleaseItem deletes it.
    auto* data = new SoundItemData;
    data->sounds[0] = handle;
    return AppendItem(data, file, file, id);
}

int SoundsServer::AddDoubleSound(const char* fileStart, const char* fileEnd, const CStr& id, const char* group)
{
    // The order here fixes what the node's index means: 1 is the end sound of a double but the
    // loop of a triple.
    const char* const files[] = {fileStart, fileEnd};
    return AddMultipleSound(SoundItemData::kDouble, files, id, group);
}

int SoundsServer::AddTripleSound(const char* fileStart, const char* fileLoop, const char* fileEnd, const CStr& id,
                                 const char* group)
{
    const char* const files[] = {fileStart, fileLoop, fileEnd};
    return AddMultipleSound(SoundItemData::kTriple, files, id, group);
}

// A failure leaves no item and deletes the sounds made before it.
int SoundsServer::AddMultipleSound(SoundItemData::Kind kind, const char* const files[], const CStr& id,
                                   const char* group)
{
    if (!SoundOn())
        return 0;
    // Looked up before anything is created, so a repeated id costs no handles. The existing item
    // is returned even if its files or kind differ.
    const int existing = GetItemByName(id, false);
    if (existing != -1)
        return existing;
    auto* data = new SoundItemData;
    data->kind = kind;
    for (int i = 0; i <= kind; ++i) {
        data->sounds[i] = m_sound->CreateSoundByGroupName(files[i], kSoundType3D, group, kMaxSoundPlaybacks, kSoundPriority);
        if (data->sounds[i] == -1) {
            LogLine(LOG_INFO, CStr("SoundServer: cannot add sound ") + files[i]);
            // If the second of three files fails, i is 1 and just sounds[0] is deleted.
            for (int made = 0; made < i; ++made)
                m_sound->DeleteSound(data->sounds[made]);
            delete data;
            return -1;
        }
    }
    return AppendItem(data, files[0], files[0], id);
}

int SoundsServer::AddFakeSound()
{
    if (!SoundOn())
        return 0;
    const int existing = GetItemByName(kFakeSoundId, false);
    // The payload is a plain single whose handle is -1, so parameter queries on the placeholder
    // still find data.
    return existing != -1 ? existing : AppendItem(new SoundItemData, CStr(), CStr(), kFakeSoundId);
}

int SoundsServer::RenderItem(int item, const void* parameters)
{
    if (!SoundOn())
        return 0;
    const auto* params = static_cast<const SoundRenderParams*>(parameters);
    const Item* entry = GetItem(item);  // none for the batch and precache calls (-2 to -4)
    if (!params || !params->node || !entry || !entry->payload)
        return 0;
    Play(*static_cast<const SoundItemData*>(entry->payload), *params);
    return 0;
}

// Compares what the node wants (kPlaying) with the channel it holds. A looping 3D sound that gets
// channel 7 on the first call has channel 7 moved on later calls; when kPlaying turns 0, channel 7
// is stopped and -1 stored.
void SoundsServer::Play(const SoundItemData& data, const SoundRenderParams& params)
{
    SgNode* node = params.node;
    int32_t channel = NodeValue(node, sound_source::kChannel, -1);
    const bool looped = NodeValue(node, sound_source::kLooped, 0) != 0;
    if (NodeValue(node, sound_source::kPlaying, 0) == 0) {
        if (channel != -1) {
            m_sound->StopChannel(channel);
            // A held channel is what keeps a one-shot from replaying, so clearing it lets the next
            // start sound again.
            SetNodeValue(node, sound_source::kChannel, -1);
        }
        return;
    }
    // Tested after the stop above, so a node with an index out of range can still be silenced.
    if (params.which < 0 || params.which >= int(std::size(data.sounds)))
        return;
    const int sound = data.sounds[params.which];
    if (NodeValue(node, sound_source::kFlat, 0) != 0) {
        // A flat sound has no position to follow, so a held channel, looping or not, needs nothing
        // more.
        if (channel != -1)
            return;
        channel = m_sound->PlaySound(sound, looped);
        SetNodeValue(node, sound_source::kChannel, channel);
        SetNodeValue(node, sound_source::kFrequency, m_sound->GetChannelFrequency(channel));
        return;
    }
    const CVector position = params.onMainThread ? node->GetWorldPosition() : node->GetRenderWorldCenter();
    const CVector still(0.0f, 0.0f, 0.0f);
    if (channel != -1) {
        // A one-shot sound that keeps its channel has played; a looping one follows the node
        // while it plays and starts again once it has stopped.
        if (!looped)
            return;
        if (m_sound->IsPlaying(channel)) {
            m_sound->SetChannelPosition(channel, position, still);
            return;
        }
    }
    // Also reached by a loop whose channel has stopped; the new channel then replaces the old
    // number in the node.
    channel = m_sound->PlaySound3D(sound, position, still, looped);
    SetNodeValue(node, sound_source::kChannel, channel);
    SetNodeValue(node, sound_source::kFrequency, m_sound->GetChannelFrequency(channel));
    SetNodeValue(node, sound_source::kVolume, m_sound->GetChannelVolume(channel));
}
