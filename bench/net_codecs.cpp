// The net layer's codecs against zlib on the same message areas: throughput and ratio of the
// dictionary codec, the Huffman tables (both directions' counts) and deflate level 1 / inflate,
// one message area (one datagram) per call, as the host compresses them. Then BitStream's
// WriteBits/ReadBits of 100-byte records against memcpy.
//
// The message areas come from a deterministic generator of datagrams like the game's: message
// headers of the wire format around small game packets (kind and command bytes, ids, quantised
// vectors, flags, runs of zeros), 100 to 1,400 bytes each.
#include "Engine/net/BitStream.h"
#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetHuffmanTable.h"
#include "Engine/net/NetLzssCodec.h"
#include "Engine/net/NetWireFormat.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using Area = std::vector<uint8_t>;

// Appends one message to the area: the fixed part from NetWriteMessage, then the payload. Of the
// ten choices, 0 and 1 give an acknowledgement, 2 to 6 a vehicle update sent unreliably and 7 to 9
// an event sent reliably. The sequence number belongs to the caller and grows by one per message,
// acknowledgements included.
void AppendPacket(std::mt19937& random, Area& area, uint32_t& sequence)
{
    // A vehicle update, a small event or an acknowledgement, in their rough proportions.
    const unsigned choice = random() % 10;
    tkx::NetMessage message;
    std::vector<uint8_t> payload;
    if (choice < 2) {
        message.header = {tkx::NET_MSG_ACKNOWLEDGE, 0, 0, 17, sequence};
        // The caller starts the sequence at 1, so the subtraction gives 0 for the first message
        // and does not wrap.
        message.acknowledge = {static_cast<uint32_t>(random() % 100000), sequence - 1};
    } else {
        const bool vehicle = choice < 7;
        payload.push_back(static_cast<uint8_t>(vehicle ? 3 : random() % 27));
        payload.push_back(static_cast<uint8_t>(vehicle ? 12 : random() % 40));
        const uint32_t id = 0x4000 + random() % 64;
        // Low byte first: id 0x4005 goes out as 05 40 00 00.
        for (int i = 0; i < 4; ++i)
            payload.push_back(static_cast<uint8_t>(id >> (8 * i)));
        const int fields = vehicle ? 9 : 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < fields; ++i) {
            // The remainder is cast to int before the subtraction, which in unsigned arithmetic
            // would wrap; the range is -1000 to 999.
            const int16_t quantised = static_cast<int16_t>(static_cast<int>(random() % 2000) - 1000);
            payload.push_back(static_cast<uint8_t>(quantised));
            payload.push_back(static_cast<uint8_t>(quantised >> 8));
        }
        payload.insert(payload.end(), random() % 12, 0);
        if (random() % 4 == 0)
            payload.insert(payload.end(), {0xFF, 0xFF, 0xFF, 0xFF});
        const bool reliable = !vehicle;
        message.header = {static_cast<uint8_t>(reliable ? tkx::NET_MSG_SEND_RELIABLE : tkx::NET_MSG_SEND_UNRELIABLE),
                          0, static_cast<uint8_t>(reliable ? 1 : 0), 0, sequence};
        message.unreliable = {sequence};
        // The length can be filled in once the payload is complete and the header's kind is set,
        // as the fixed size depends on that kind. It must precede NetWriteMessage, which puts the
        // header into the bytes.
        message.header.length =
            static_cast<uint16_t>(tkx::NetMessageFixedSize(message.header.kind) + payload.size());
    }
    uint8_t fixed[64];
    const int size = tkx::NetWriteMessage(message, fixed);
    area.insert(area.end(), fixed, fixed + size);
    area.insert(area.end(), payload.begin(), payload.end());
    ++sequence;
}

// The shared input of the codec benchmarks, built on the first call and kept for the life of the
// process, so the codecs and both directions work on identical bytes.
const std::vector<Area>& MessageAreas()
{
    static const std::vector<Area> areas = [] {
        // A fixed seed, and plain remainders instead of the library's distributions: the standard
        // fixes the engine's output but not theirs, so results stay comparable between standard
        // libraries.
        std::mt19937 random(2026);
        std::vector<Area> result;
        uint32_t sequence = 1;
        for (int i = 0; i < 256; ++i) {
            Area area;
            // A target of 100 to 1399 bytes. Whole messages are appended until it is reached, so
            // an area can run past it by part of a message; the message limit can also end an area
            // sooner.
            const size_t target = 100 + random() % 1300;
            for (int messages = 0; area.size() < target && messages < tkx::kNetMaxMessagesPerDatagram; ++messages)
                AppendPacket(random, area, sequence);
            result.push_back(std::move(area));
        }
        return result;
    }();
    return areas;
}

int64_t TotalBytes()
{
    int64_t total = 0;
    for (const Area& area : MessageAreas())
        total += static_cast<int64_t>(area.size());
    return total;
}

// Throughput counts the plain bytes for encoding and decoding alike, so the codecs' rates compare
// directly whatever their ratio. The ratio is coded over plain: 600 bytes from 1000 give 0.6, and
// lower is better.
void Report(benchmark::State& state, int64_t codedBytes)
{
    state.SetBytesProcessed(state.iterations() * TotalBytes());
    state.counters["ratio"] = static_cast<double>(codedBytes) / static_cast<double>(TotalBytes());
}

template <class EncodeFn> std::vector<Area> EncodeAll(EncodeFn encode)
{
    std::vector<Area> coded;
    for (const Area& area : MessageAreas())
        coded.push_back(encode(area));
    return coded;
}

int64_t Sum(const std::vector<Area>& areas)
{
    int64_t total = 0;
    for (const Area& area : areas)
        total += static_cast<int64_t>(area.size());
    return total;
}

Area LzssEncode(tkx::NetLzssCodec& codec, tkx::BitStream& out, const Area& area)
{
    tkx::BitStream in(area.data(), static_cast<int>(area.size()), false);
    out.Reset();
    codec.Encode(in, out);
    // Copies the coded bytes out, because the next call resets and overwrites the shared stream.
    return {out.GetData(), out.GetData() + out.GetNumberOfBytesUsed()};
}

// One iteration is a pass over all the areas. The timed loop leaves the coded bytes in the reused
// stream; the pass that copies and sums them for the ratio runs after timing.
void LzssEncodeAreas(benchmark::State& state)
{
    tkx::NetLzssCodec codec;
    tkx::BitStream out(4096);
    for (auto _ : state)
        for (const Area& area : MessageAreas()) {
            tkx::BitStream in(area.data(), static_cast<int>(area.size()), false);
            out.Reset();
            codec.Encode(in, out);
            benchmark::DoNotOptimize(out.GetData());
        }
    Report(state, Sum(EncodeAll([&](const Area& a) { return LzssEncode(codec, out, a); })));
}

void LzssDecodeAreas(benchmark::State& state)
{
    tkx::NetLzssCodec codec;
    tkx::BitStream out(4096);
    // Coded before the timed loop and held in separate vectors, so decoding can reuse the same
    // output stream.
    const std::vector<Area> coded = EncodeAll([&](const Area& a) { return LzssEncode(codec, out, a); });
    for (auto _ : state)
        for (const Area& area : coded) {
            tkx::BitStream in(area.data(), static_cast<int>(area.size()), false);
            out.Reset();
            benchmark::DoNotOptimize(codec.Decode(in, out));
        }
    Report(state, Sum(coded));
}

Area HuffmanEncode(const tkx::NetHuffmanTable& table, tkx::BitStream& out, const Area& area)
{
    tkx::BitStream in(area.data(), static_cast<int>(area.size()), false);
    out.Reset();
    table.Encode(in, out);
    return {out.GetData(), out.GetData() + out.GetNumberOfBytesUsed()};
}

// Returns a reference to the whole array, keeping its 256 entries in the type for Build. Argument
// 0 picks the client-to-server counts, any other value the server-to-client ones.
const uint32_t (&Counts(benchmark::State& state))[256]
{
    return state.range(0) == 0 ? tkx::kNetClientToServerCounts : tkx::kNetServerToClientCounts;
}

void HuffmanEncodeAreas(benchmark::State& state)
{
    tkx::NetHuffmanTable table;
    table.Build(Counts(state));
    tkx::BitStream out(4096);
    for (auto _ : state)
        for (const Area& area : MessageAreas()) {
            tkx::BitStream in(area.data(), static_cast<int>(area.size()), false);
            out.Reset();
            table.Encode(in, out);
            benchmark::DoNotOptimize(out.GetData());
        }
    Report(state, Sum(EncodeAll([&](const Area& a) { return HuffmanEncode(table, out, a); })));
}

void HuffmanDecodeAreas(benchmark::State& state)
{
    tkx::NetHuffmanTable table;
    table.Build(Counts(state));
    tkx::BitStream out(4096);
    const std::vector<Area> coded = EncodeAll([&](const Area& a) { return HuffmanEncode(table, out, a); });
    for (auto _ : state)
        for (const Area& area : coded) {
            tkx::BitStream in(area.data(), static_cast<int>(area.size()), false);
            out.Reset();
            benchmark::DoNotOptimize(table.Decode(in, out));
        }
    Report(state, Sum(coded));
}

// One zlib stream at level 1 for many areas. It must not be copied: a copy would share the zlib
// state and end it twice.
struct Deflater {
    Deflater() { deflateInit(&stream, 1); }
    ~Deflater() { deflateEnd(&stream); }
    Area Encode(const Area& area)
    {
        // Sized to zlib's worst case, so a single deflate call with Z_FINISH can complete the
        // area.
        Area out(deflateBound(&stream, area.size()));
        // Drops the previous area's history and zeroes total_out, yet keeps the allocated state.
        // Each area is thus compressed by itself, like a separate datagram.
        deflateReset(&stream);
        stream.next_in = const_cast<Bytef*>(area.data());
        stream.avail_in = static_cast<uInt>(area.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        out.resize(stream.total_out);
        return out;
    }
    // Zeroed before the constructor body runs, which makes deflateInit use zlib's default
    // allocators.
    z_stream stream{};
};

// Encode returns a new vector, so the time includes allocating and zero-filling the output for
// each area.
void DeflateAreas(benchmark::State& state)
{
    Deflater deflater;
    for (auto _ : state)
        for (const Area& area : MessageAreas())
            benchmark::DoNotOptimize(deflater.Encode(area).data());
    Report(state, Sum(EncodeAll([&](const Area& a) { return deflater.Encode(a); })));
}

void InflateAreas(benchmark::State& state)
{
    Deflater deflater;
    const std::vector<Area> coded = EncodeAll([&](const Area& a) { return deflater.Encode(a); });
    z_stream stream{};
    inflateInit(&stream);
    // Holds any decoded area: the last message starts at byte 1398 at the latest and adds at most
    // 64 fixed and 39 payload bytes, 1501 in total.
    uint8_t out[4096];
    for (auto _ : state)
        for (const Area& area : coded) {
            inflateReset(&stream);
            stream.next_in = const_cast<Bytef*>(area.data());
            stream.avail_in = static_cast<uInt>(area.size());
            stream.next_out = out;
            stream.avail_out = sizeof out;
            benchmark::DoNotOptimize(inflate(&stream, Z_FINISH));
        }
    inflateEnd(&stream);
    Report(state, Sum(coded));
}

constexpr int kRecordBytes = 100;
constexpr int kRecords = 64;

// Records written at an odd bit offset, as after a 1-bit flag, so every byte straddles two.
void BitStreamWriteReadRecords(benchmark::State& state)
{
    uint8_t record[kRecordBytes];
    for (int i = 0; i < kRecordBytes; ++i)
        record[i] = static_cast<uint8_t>(i * 13);
    uint8_t back[kRecordBytes];
    // The records take 64 * 100 = 6400 bytes and the leading flag one more bit, within the 6416
    // asked for.
    tkx::BitStream stream(kRecords * kRecordBytes + 16);
    for (auto _ : state) {
        stream.Reset();
        stream.Write1();
        for (int i = 0; i < kRecords; ++i)
            stream.WriteBits(record, kRecordBytes * 8);
        // Takes the flag bit off first, or the records would be read back one bit out of place.
        stream.ReadBit();
        for (int i = 0; i < kRecords; ++i)
            stream.ReadBits(back, kRecordBytes * 8);
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(state.iterations() * kRecords * kRecordBytes);
}

// The byte-aligned baseline for the bit stream: the same records, written and then read back.
void MemcpyWriteReadRecords(benchmark::State& state)
{
    uint8_t record[kRecordBytes];
    for (int i = 0; i < kRecordBytes; ++i)
        record[i] = static_cast<uint8_t>(i * 13);
    uint8_t back[kRecordBytes];
    // The extra byte shifts the records to start at offset 1; the last one ends at 1 + 6400,
    // exactly the buffer's size.
    std::vector<uint8_t> buffer(kRecords * kRecordBytes + 1);
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i)
            std::memcpy(buffer.data() + 1 + i * kRecordBytes, record, kRecordBytes);
        benchmark::ClobberMemory();
        for (int i = 0; i < kRecords; ++i)
            std::memcpy(back, buffer.data() + 1 + i * kRecordBytes, kRecordBytes);
        benchmark::DoNotOptimize(back);
    }
    // As in the bit stream's run, a record counts once though it is both written and read.
    state.SetBytesProcessed(state.iterations() * kRecords * kRecordBytes);
}

}  // namespace

BENCHMARK(LzssEncodeAreas);
BENCHMARK(LzssDecodeAreas);
// The argument reaches Counts through state.range(0), so each table is measured over the same
// areas, whichever direction its counts describe.
BENCHMARK(HuffmanEncodeAreas)->Arg(0)->Arg(1)->ArgName("serverToClientCounts");
BENCHMARK(HuffmanDecodeAreas)->Arg(0)->Arg(1)->ArgName("serverToClientCounts");
BENCHMARK(DeflateAreas);
BENCHMARK(InflateAreas);
BENCHMARK(BitStreamWriteReadRecords);
BENCHMARK(MemcpyWriteReadRecords);

BENCHMARK_MAIN();
