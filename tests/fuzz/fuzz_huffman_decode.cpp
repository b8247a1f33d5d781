// Any input to the Huffman decoder, with either fixed table (chosen by the first byte): it must
// stay inside its output limit, and what it decodes must encode and decode to itself.
#include "Engine/net/BitStream.h"
#include "Engine/net/INetCodec.h"
#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetHuffmanTable.h"

#include <cstdlib>
#include <cstring>

namespace {

struct Tables {
    Tables()
    {
        clientToServer.Build(tkx::kNetClientToServerCounts);
        serverToClient.Build(tkx::kNetServerToClientCounts);
    }
    tkx::NetHuffmanTable clientToServer;
    tkx::NetHuffmanTable serverToClient;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Tables tables;
    if (size == 0)
        return 0;
    const tkx::NetHuffmanTable& table = data[0] & 1 ? tables.serverToClient : tables.clientToServer;
    tkx::BitStream in(data + 1, static_cast<int>(size - 1), false);
    tkx::BitStream decoded;
    const bool ok = table.Decode(in, decoded);
    if (decoded.GetNumberOfBytesUsed() > tkx::kNetMaxDecodedBytes)
        std::abort();
    if (!ok)
        return 0;
    tkx::BitStream plain(decoded.GetData(), decoded.GetNumberOfBytesUsed(), false);
    tkx::BitStream coded;
    table.Encode(plain, coded);
    tkx::BitStream codedIn(coded.GetData(), coded.GetNumberOfBytesUsed(), false);
    tkx::BitStream again;
    if (!table.Decode(codedIn, again) || again.GetNumberOfBytesUsed() != decoded.GetNumberOfBytesUsed() ||
        std::memcmp(again.GetData(), decoded.GetData(), static_cast<size_t>(decoded.GetNumberOfBytesUsed())) != 0)
        std::abort();
    return 0;
}
