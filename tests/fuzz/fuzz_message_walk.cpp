// Any datagram to the header reader and the message walk, with every walked message read as
// the host's handlers read it: nothing may be read outside the datagram, and the walk stays
// inside its count, its bytes and 32 messages.
#include "Engine/net/NetWireFormat.h"

#include <cstdlib>

namespace {

struct CheckingVisitor : tkx::INetMessageVisitor {
    bool OnMessage(const tkx::NetMessageHeader& header, const uint8_t* message, size_t length) override
    {
        if (message < begin || message + length > end || length != header.length || length == 0 ||
            header.kind == tkx::NET_MSG_NONE || header.kind >= tkx::NET_MSG_KIND_COUNT)
            std::abort();
        tkx::NetMessage read;
        if (tkx::NetReadMessage(message, length, read) &&
            length < static_cast<size_t>(tkx::NetMessageMinimumLength(header.kind)))
            std::abort();
        ++count;
        return true;
    }
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
    int count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tkx::NetDatagramHeader header;
    if (!tkx::NetReadDatagramHeader(data, size, header))
        return 0;
    CheckingVisitor visitor;
    visitor.begin = data + tkx::kNetDatagramHeaderSize;
    visitor.end = data + size;
    const int walked = tkx::NetWalkMessages(visitor.begin, size - tkx::kNetDatagramHeaderSize,
                                            header.messageCount, visitor);
    if (walked != visitor.count || walked > header.messageCount || walked > tkx::kNetMaxMessagesPerDatagram)
        std::abort();
    return 0;
}
