// The render benchmark of the console command "benchmark": fill rate for eight combinations of
// texturing, depth test and blending, then vertex throughput with lighting for four kinds of
// vertex buffer. It runs synchronously on the calling thread for at least 24 seconds, presents
// its own frames and writes every result to the log. It leaves the device's matrices, blend
// and depth state as it found them and reopens a scene that was open. The results of the device
// operations are not checked: an operation the device can't do shows as a low figure.
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

namespace tkx {

class IDevice;
class Timer;

// The benchmark's mesh: a tube of 1201 rings of 6 vertices (position, normal, u, v) and the
// triangle list of its strip.
struct BenchmarkMesh {
    struct Vertex {
        float x, y, z;
        float nx, ny, nz;
        float u, v;
    };
    Vector<Vertex> vertices;
    Vector<uint16_t> triangles;  // three indices per triangle
};

BenchmarkMesh BuildBenchmarkMesh();
// Megabytes of one full screen: 4 bytes per pixel at 32 colour bits, else 2.
float ScreenMegabytes(int colourBits, unsigned width, unsigned height);
// Frames of 20 quads (a strip of 2 triangles from firstVertex) until 2000 ms have passed;
// quads per second.
float MeasureFillRate(IDevice& device, int firstVertex, Timer& timer);
// Frames of 20 draws of the bound mesh; draws per second.
float MeasureTnL(IDevice& device, int triangleCount, Timer& timer);
void RunBenchmark(IDevice& device);

}  // namespace tkx
