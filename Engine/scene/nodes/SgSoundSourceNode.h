// SgSoundSourceNode plays an item of the sounds server where it stands: a 3D sound that follows
// the node, or a 2D sound, looped or once. Its playback state is kept in the node parameters of
// SoundSourceParams.h (looped, channel, 2D, start frequency, pitch, playing, volume), which the
// sounds server reads and writes when the node plays its item and which game code sets: a new
// pitch or volume goes to the channel at once, and setting "playing" plays (or stops) at once.
//
// The scene graph's draw pass plays the node every frame through Render, with the render copy
// of its position. When an ancestor is deleted and the node survives it, the sound stops
// looping, restarting once with the item's ending sound when it has one, and the node becomes
// free once the sound is over. With snd_Enable off the node only stores what it is given.
#pragma once
#include "Engine/scene/nodes/SgNode.h"

#include <cstdint>

class DataServer;

class SgSoundSourceNode : public SgNode {
public:
    // Attached to the application's sounds server from the start.
    SgSoundSourceNode();
    // The parameters (the channel too); the stage and the free checks start at 0.
    SgSoundSourceNode(const SgSoundSourceNode& other);
    ~SgSoundSourceNode() override;

    Object* Clone() const override;
    // The node, then "looped" (decimal, 1 when absent); writing gives "looped" only for 0.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // 4360 moves the node to another item of the server; 9728..9734 as SoundSourceParams.h says.
    bool SetParam(int id, const void* value) override;
    bool GetParam(int id, void* value) override;
    bool GetParamIds(tkx::Set<int>& ids) override;
    tkx::Class* GetClass() const override { return &s_class; }
    INodeServer* GetServer() override;
    // False for the first call and while the channel plays; true at once with sound off.
    bool IsFree() override;
    // The sound stops looping; an item with an ending sound restarts once with it.
    void OnParentDeleted() override;
    // Stops the channel and plays again.
    void Restart() override;
    // Sounds are never hit by rays.
    float IntersectRay(const CVector& start, const CVector& direction, SgNode** hit) override;
    // Plays with the render copy of the position.
    bool Render(int flags, const CMatrix* matrix, int reserved1, int reserved2) override;
    void ComputeLocalBounds(CVector& min, CVector& max) override;

    // Has the sounds server play the item for the node, at its main-thread position or its
    // render copy; false without a server item.
    bool Play(bool mainThreadPosition);
    // Which of the item's sounds plays: 0 the first, raised to 1 or 2 when the parent goes.
    int GetStage() const { return m_stage; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

private:
    static constexpr int kFirstParam = 9728;
    static constexpr int kParamCount = 7;

    DataServer* SoundsServer() const;
    void Attach();
    int32_t& Param(int id) { return m_params[id - kFirstParam]; }
    void ApplyToChannel(int id);
    void RestartWithStage(int stage);

    // looped, channel, 2D, start frequency, pitch (float bits of 1.0), playing, volume
    int32_t m_params[kParamCount] = {1, -1, 0, 0, 0x3F800000, 1, 0};
    int32_t m_stage = 0;
    int32_t m_freeChecks = 0;
};
