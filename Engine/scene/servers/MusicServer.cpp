/*
 * Keeps music tracks as items that each hold a stream handle of the sound manager, and starts them
 * on request. Tracks come in by id from the descriptor's elements, or by path through
 * AddItemFromFile. RenderItem plays an item's stream and writes the channel into the caller's
 * block. With music switched off or no sound manager, the load and play calls return without
 * touching the manager.
 */
#include "Engine/scene/servers/MusicServer.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/servers/MusicRenderParams.h"
#include "sound/ISoundManager.h"

#include <cstring>

using namespace tkx;
using namespace tkx::cmn;

namespace {

// A music track as the sound manager makes it: kind 2 (a stream) in group 0 (music), one
// playback at a time, the highest priority.
constexpr int kMusicType = 2;
constexpr int kMusicGroup = 0;
constexpr int kMaxMusicPlaybacks = 1;
constexpr int kMusicPriority = 255;

// The payload of an item. It holds just the handle; deleting it does not release the stream.
struct MusicTrack : KernelHeap {
    int32_t stream = -1;
};

DescriptorServer::DescriptorFile MusicDescriptor()
{
    return {CVAR(snd_pathToMusic).GetS(), "Music", "ServerMusic: ", "MusicServer: cannot read file: "};
}

}  // namespace

DataServer* CreateMusicServer(ISoundManager* sound)
{
    return new MusicServer(sound);
}

// Deactivates while the object is still a MusicServer; once a base destructor runs, virtual calls
// no longer reach this class's overrides.
MusicServer::~MusicServer()
{
    Deactivate();
}

// Also the null guard for m_sound, which the other methods use unchecked after it. MakeItem makes
// no such test and relies on its caller. The variable is read on each call, so a change takes
// effect at once.
bool MusicServer::MusicOn() const
{
    return m_sound && CVAR(mus_Enable).GetB();
}

// The payload is untyped, so the cast is needed to delete it as what it is. Nulling it makes a
// second release harmless.
void MusicServer::ReleaseItem(Item& item)
{
    delete static_cast<MusicTrack*>(item.payload);
    item.payload = nullptr;
}

// Gives -1 for an item that does not exist or has no payload.
int MusicServer::Stream(int item) const
{
    const Item* entry = GetItem(item);
    const auto* track = entry ? static_cast<const MusicTrack*>(entry->payload) : nullptr;
    return track ? track->stream : -1;
}

// Leaves the name index as it was; LoadItem and AddItemFromFile rebuild it after their append.
int MusicServer::AppendTrack(int stream, const CStr& file, const CStr& id)
{
    auto* track = new MusicTrack;
    track->stream = stream;
    return AppendItem(track, file, CStr(), id);
}

// The file of the first element whose id is exactly the one asked for.
bool MusicServer::FindTrackFile(const CStr& id, CStr& file)
{
    ref_ptr<XmlFile> document;
    ref_ptr<XmlNode> root;
    if (!OpenDescriptor(MusicDescriptor(), document, root))
        return false;
    ref_ptr<XmlNode> element(document->CreateNode(XML_EMPTY));
    CStr elementId;
    for (bool found = root->FirstChild(element.get(), "model"); found;
         found = element->NextSibling(element.get(), "model")) {
        // Emptied for each element, so that one without an id cannot match by the id of the
        // element before it.
        elementId = CStr();
        ReadXmlString(elementId, element.get(), "id");
        if (elementId.Equals(id)) {
            ReadXmlString(file, element.get(), "file");
            return true;
        }
    }
    return false;
}

int MusicServer::LoadItem(const char* fileSpec, const CStr& id)
{
    if (!MusicOn())
        return -1;
    // Checked first, so a track already loaded costs no descriptor read.
    const int existing = GetItemByName(id, false);
    if (existing != -1)
        return existing;
    // The reference only has to parse; the track is looked up in the descriptor that
    // snd_pathToMusic names.
    if (CStr path; !FileReferencePath(fileSpec, path))
        return -1;
    CStr file;
    if (!FindTrackFile(id, file))
        return -1;
    // A stream the manager already knows for this file is shared instead of created again.
    int stream = m_sound->FindSound(file);
    if (stream == -1)
        stream = m_sound->CreateSound(file.c_str(), kMusicType, kMusicGroup, kMaxMusicPlaybacks, kMusicPriority);
    if (stream == -1) {
        LogMissing(MusicDescriptor(), id);
        return -1;
    }
    const int item = AppendTrack(stream, file, id);
    RebuildNameIndex();
    return item;
}

// The path serves as both the item's file and its id.
int MusicServer::AddItemFromFile(const char* path)
{
    if (!MusicOn() || !path)
        return -1;
    int stream = m_sound->FindSound(CStr(path));
    if (stream == -1) {
        stream = m_sound->CreateStream(path);
        if (stream == -1) {
            LogLine(LOG_ERROR, CStr("MusicServer: cannot read file: ") + path);
            return -1;
        }
    } else {
        // The stream may be known without an item of this exact path, for instance when it was
        // made elsewhere; the loop then finds nothing and a new item takes the existing stream.
        for (int item = 0; item < GetItemCount(); ++item)
            if (std::strcmp(GetItem(item)->path.c_str(), path) == 0)
                return item;
    }
    const int item = AppendTrack(stream, path, path);
    RebuildNameIndex();
    return item;
}

bool MusicServer::GetItemParam(int item, int id, void* out)
{
    return item != -1 && DataServer::GetItemParam(item, id, out);
}

bool MusicServer::SetItemParam(int item, int id, const void* value)
{
    if (DataServer::SetItemParam(item, id, value))
        return true;
    // The base has first call on every id. For the end callback, value must point to a
    // SoundEndCallback.
    if (id != kEndCallbackParam || !MusicOn() || !GetItem(item) || !value)
        return false;
    m_sound->SetSoundEndCallback(Stream(item), *static_cast<const SoundEndCallback*>(value));
    return true;
}

int MusicServer::RenderItem(int item, const void* parameters)
{
    if (!MusicOn())
        return 0;
    Assert(IsActive(), "IsValid()");
    // These requests leave before the block is checked, so they may come without one.
    if (item == kBeginBatch || item == kEndBatch || item == kPrecache)
        return 0;
    // The block is the caller's own: the channel goes back in it.
    auto* params = static_cast<MusicRenderParams*>(const_cast<void*>(parameters));
    if (!Assert(params != nullptr, "params"))
        return 0;
    // The unsigned comparison also rejects negative items: -5 becomes a huge number. The channel
    // then keeps what the caller put there.
    if (static_cast<unsigned>(item) < static_cast<unsigned>(GetItemCount()))
        params->channel = m_sound->PlayStream(Stream(item), params->loop != 0, params->immediate != 0);
    else
        LogLine(LOG_INFO, CStr("Error: invalid id for RenderItem: ") + CStr(item));
    return 0;
}

void MusicServer::ReadItems(DescriptorList& descriptors)
{
    if (!MusicOn() || descriptors.empty())
        return;
    ReconcileRequests(descriptors, MusicDescriptor());
}

// False means that no stream was made and nothing was appended.
bool MusicServer::MakeItem(XmlNode* element, const CStr& id)
{
    CStr file;
    ReadXmlString(file, element, "file");
    const int stream = m_sound->CreateSound(file.c_str(), kMusicType, kMusicGroup, kMaxMusicPlaybacks, kMusicPriority);
    if (stream == -1)
        return false;
    AppendTrack(stream, file, id);
    return true;
}
