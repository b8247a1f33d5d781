// A sound-source node for the sound server tests: it keeps the playback parameters the sounds
// server reads and writes (looped and playing from the start, no channel), plays its item
// through the server as a sound-source node does, and moves with both of its transforms at once.
#pragma once
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/nodes/SoundSourceParams.h"
#include "Engine/scene/servers/SoundsServer.h"

#include <map>

namespace servertest {

class SoundSourceNodeDouble final : public SgNode {
public:
    SoundSourceNodeDouble(SoundsServer& server, int item) : m_server(server) { SetServerItem(item); }

    bool SetParam(int id, const void* value) override
    {
        if (!m_values.count(id))
            return SgNode::SetParam(id, value);
        m_values[id] = *static_cast<const int32_t*>(value);
        return true;
    }
    bool GetParam(int id, void* value) override
    {
        if (!m_values.count(id))
            return SgNode::GetParam(id, value);
        *static_cast<int32_t*>(value) = m_values[id];
        return true;
    }
    INodeServer* GetServer() override { return &m_server; }

    int32_t Value(int id) { return m_values.at(id); }
    void Set(int id, int32_t value) { SetParam(id, &value); }
    // The item's sound that plays, with the position of the main thread or the render copy.
    void Play(int which = 0, bool mainThread = true)
    {
        const SoundRenderParams params{this, which, uint8_t(mainThread)};
        m_server.RenderItem(GetServerItem(), &params);
    }
    void MoveTo(const CVector& position)
    {
        SetOrigin(position);
        Update(false, true);
        CopyToRenderState();
    }

private:
    SoundsServer& m_server;
    std::map<int, int32_t> m_values{{sound_source::kLooped, 1},    {sound_source::kChannel, -1},
                                    {sound_source::kFlat, 0},      {sound_source::kFrequency, 0},
                                    {sound_source::kPlaying, 1},   {sound_source::kVolume, 0}};
};

}  // namespace servertest
