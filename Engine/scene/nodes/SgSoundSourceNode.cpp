/*
 * Keeps a sound's playback state in seven int32 words and leaves the playing to the sounds server.
 * SetParam stores a word and hands its id to ApplyToChannel, which plays through the server or
 * adjusts the running channel in the sound manager. The draw pass and the playing parameter both
 * end in Play, which gives the server the node and its stage; the server writes back into the same
 * words, the channel number among them.
 */
#include "Engine/scene/nodes/SgSoundSourceNode.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ThreadChecks.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SoundSourceParams.h"
#include "Engine/scene/servers/SoundsServer.h"
#include "Engine/tkxapp.h"
#include "sound/ISoundManager.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float kBoundsExtent = 200.0f;
constexpr int kMaxVolume = 255;
constexpr int kEndingStage = 2;  // the last sound of a triple item
constexpr int kLastStage = 1;    // the last sound of a double item

// The sound manager while sound is on; null otherwise.
tkx::ISoundManager* ActiveSoundManager()
{
    return CVAR(snd_Enable).GetB() && tkx::APP0 ? tkx::APP0->GetSoundManager() : nullptr;
}

// Copies the bits instead of converting the number: the word 0x3F800000 gives 1.0, where a cast
// would give 1065353216.
float AsFloat(int32_t word)
{
    float value = 0.0f;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

}  // namespace

tkx::Class SgSoundSourceNode::s_class = {"SgSoundSourceNode", sizeof(SgSoundSourceNode),
                                         tkx::CreateInstanceOf<SgSoundSourceNode>, &SgNode::StaticClass};

SgSoundSourceNode::SgSoundSourceNode()
{
    Attach();
}

SgSoundSourceNode::SgSoundSourceNode(const SgSoundSourceNode& other) : SgNode(other)
{
    std::copy(std::begin(other.m_params), std::end(other.m_params), std::begin(m_params));
    Attach();
}

// Undone here, while the object is still a whole sound node. Attach sets its bit even when there
// is no server, so the server is looked up and tested again before detaching.
SgSoundSourceNode::~SgSoundSourceNode()
{
    if ((GetRegistration() & kAttachedToServer) != 0)
        if (DataServer* server = SoundsServer())
            server->DetachNode(this);
    if ((GetRegistration() & kRegistered) != 0)
        if (SceneGraph* graph = GetSceneGraph())
            graph->UnregisterNode(this);
    SetRegistration(0);
}

void SgSoundSourceNode::Attach()
{
    SetRegistration(GetRegistration() | kAttachedToServer);
    if (DataServer* server = SoundsServer())
        server->AttachNode(this);
}

DataServer* SgSoundSourceNode::SoundsServer() const
{
    return tkx::APP0 ? tkx::APP0->GetServer(tkx::tkxApplication::kSoundsServer) : nullptr;
}

Object* SgSoundSourceNode::Clone() const
{
    return new SgSoundSourceNode(*this);
}

INodeServer* SgSoundSourceNode::GetServer()
{
    return SoundsServer();
}

bool SgSoundSourceNode::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    const bool read = SgNode::ReadFromXmlNode(file, node);
    int looped = 1;
    tkx::cmn::ReadXmlInt(looped, node, "looped");
    SetParam(sound_source::kLooped, &looped);
    return read;
}

bool SgSoundSourceNode::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    const bool written = SgNode::WriteToXmlNode(file, node);
    // Any non-zero value is left out of the file and comes back as 1, the value ReadFromXmlNode
    // starts from.
    if (Param(sound_source::kLooped) == 0)
        node->SetAttribute("looped", "0");
    return written;
}

bool SgSoundSourceNode::SetParam(int id, const void* value)
{
    if (SgNode::SetParam(id, value))
        return true;
    if (id == kServerItemParam) {
        DataServer* server = SoundsServer();
        // Detach comes before the change and attach after it, so the server releases the node
        // under its old item and links it under the new one.
        if (server)
            server->DetachNode(this);
        SetServerItem(*static_cast<const int32_t*>(value));
        if (server)
            server->AttachNode(this);
        return true;
    }
    // Lets 9728 to 9734 through. Param checks nothing itself, so this test keeps the index inside
    // the seven words.
    if (id < kFirstParam || id >= kFirstParam + kParamCount)
        return false;
    Param(id) = *static_cast<const int32_t*>(value);
    ApplyToChannel(id);
    return true;
}

void SgSoundSourceNode::ApplyToChannel(int id)
{
    // The value is not looked at here: 0 and 1 both lead to Play, and the server reads the stored
    // word to stop or start.
    if (id == sound_source::kPlaying) {
        tkx::AssertMainThread();
        Play(true);
        return;
    }
    tkx::ISoundManager* sound = ActiveSoundManager();
    if (!sound)
        return;
    const int32_t channel = Param(sound_source::kChannel);
    if (id == sound_source::kPitch) {
        // The factor applies to the start frequency, so repeated changes do not add up: 44100 with
        // pitch 1.5 gives 66150.
        const double hertz = double(Param(sound_source::kFrequency)) * AsFloat(Param(sound_source::kPitch));
        sound->SetChannelFrequency(channel, tkx::TruncateToInt(hertz));
    } else if (id == sound_source::kVolume) {
        // Clamped before narrowing, since 300 as a uint8_t would become 44; the stored word keeps
        // the 300.
        sound->SetChannelVolume(channel, uint8_t(std::clamp(Param(sound_source::kVolume), 0, kMaxVolume)), false);
    }
}

bool SgSoundSourceNode::GetParam(int id, void* value)
{
    if (SgNode::GetParam(id, value))
        return true;
    if (id == kServerItemParam) {
        *static_cast<int32_t*>(value) = GetServerItem();
        return true;
    }
    if (id < kFirstParam || id >= kFirstParam + kParamCount)
        return false;
    *static_cast<int32_t*>(value) = Param(id);
    return true;
}

bool SgSoundSourceNode::GetParamIds(tkx::Set<int>& ids)
{
    SgNode::GetParamIds(ids);
    ids.insert(kServerItemParam);
    return true;
}

bool SgSoundSourceNode::Play(bool mainThreadPosition)
{
    DataServer* server = SoundsServer();
    if (GetServerItem() < 0 || !server)
        return false;
    const SoundRenderParams params{this, m_stage, uint8_t(mainThreadPosition ? 1 : 0)};
    server->RenderItem(GetServerItem(), &params);
    IsFree();
    return true;
}

bool SgSoundSourceNode::Render(int, const CMatrix*, int, int)
{
    return Play(false);
}

// Each SetParam plays at once: the 0 makes the server stop the channel, the 1 makes it start
// again.
void SgSoundSourceNode::Restart()
{
    tkx::AssertMainThread();
    int32_t playing = 0;
    SetParam(sound_source::kPlaying, &playing);
    playing = 1;
    SetParam(sound_source::kPlaying, &playing);
}

bool SgSoundSourceNode::IsFree()
{
    tkx::ISoundManager* sound = ActiveSoundManager();
    if (!sound)
        return true;
    // Play calls this too and drops the answer, so plays count as checks. The channel is consulted
    // from the second check on.
    if (++m_freeChecks < 2)
        return false;
    const int32_t channel = Param(sound_source::kChannel);
    return channel == -1 || !sound->IsPlaying(channel);
}

void SgSoundSourceNode::OnParentDeleted()
{
    tkx::ISoundManager* sound = ActiveSoundManager();
    if (!sound)
        return;
    int32_t unused = 0;
    // The success of the query is the answer; the value is ignored. A triple item goes straight to
    // stage 2, and the stage comparison keeps a second call from restarting the ending.
    if (GetServerItemParam(SoundsServer::kIsTripleParam, &unused) && m_stage < kEndingStage)
        RestartWithStage(kEndingStage);
    else if (GetServerItemParam(SoundsServer::kIsDoubleParam, &unused) && m_stage < kLastStage)
        RestartWithStage(kLastStage);
    // Comes after the restart so that the ending sound does not loop either; the channel is read
    // again below because the server may have assigned another.
    const int32_t looped = 0;
    SetParam(sound_source::kLooped, &looped);
    if (Param(sound_source::kChannel) != -1)
        sound->SetChannelLoop(Param(sound_source::kChannel), false);
}

void SgSoundSourceNode::RestartWithStage(int stage)
{
    // Set first, because Restart plays at once and Play passes m_stage on.
    m_stage = stage;
    Restart();
}

float SgSoundSourceNode::IntersectRay(const CVector&, const CVector&, SgNode**)
{
    return -1.0f;
}

void SgSoundSourceNode::ComputeLocalBounds(CVector& min, CVector& max)
{
    min = CVector(-kBoundsExtent, -kBoundsExtent, -kBoundsExtent);
    max = CVector(kBoundsExtent, kBoundsExtent, kBoundsExtent);
}
