// A compressor of the net layer's message areas. Encode appends the coded bits of every byte of
// the input to the output; Decode appends the decoded bytes. The decoders read data from peers,
// so they stop with failure rather than produce more than a datagram's message area can hold.
#pragma once

namespace tkx {

class IBitStream;
class BitStream;

// The most bytes a decoded message area may hold: a 4,096-byte datagram less its 14-byte header.
constexpr int kNetMaxDecodedBytes = 4082;

class INetCodec {
public:
    virtual ~INetCodec() = default;
    virtual void Encode(IBitStream& in, BitStream& out) = 0;
    // False when the coded data is cut short or broken, or would decode to more than
    // kNetMaxDecodedBytes; the output then holds what was decoded so far and must be dropped.
    virtual bool Decode(IBitStream& in, BitStream& out) = 0;
};

}  // namespace tkx
