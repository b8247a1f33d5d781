// Any input to the dictionary decoder: it must stay inside its input and its output limit, and
// whatever it accepts must survive an encode and decode unchanged.
#include "Engine/net/BitStream.h"
#include "Engine/net/NetLzssCodec.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One codec for every input, as a host keeps one: stale window bytes must never leak out.
    static tkx::NetLzssCodec codec;
    tkx::BitStream in(data, static_cast<int>(size), false);
    tkx::BitStream decoded;
    const bool ok = codec.Decode(in, decoded);
    if (decoded.GetNumberOfBytesUsed() > tkx::kNetMaxDecodedBytes)
        std::abort();
    if (!ok)
        return 0;
    tkx::BitStream plain(decoded.GetData(), decoded.GetNumberOfBytesUsed(), false);
    tkx::BitStream coded;
    codec.Encode(plain, coded);
    tkx::BitStream again;
    tkx::BitStream codedIn(coded.GetData(), coded.GetNumberOfBytesUsed(), false);
    if (!codec.Decode(codedIn, again) || again.GetNumberOfBytesUsed() != decoded.GetNumberOfBytesUsed() ||
        std::memcmp(again.GetData(), decoded.GetData(), static_cast<size_t>(decoded.GetNumberOfBytesUsed())) != 0)
        std::abort();
    return 0;
}
