// What the fuzz targets of the file readers share. The run starts with the kernel heap's blocks
// on the C heap (support/KernelBlocksOnCHeap.h), so that the sanitizer sees every engine block on
// its own, the kernel's log in a temporary folder and the World's environment of the tests: the engine's application on the recording
// render device, a working folder with the shaders and, registered below it as "data", the
// repository's data folders. Each input is written to a file that the reader opens by its path.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Sets the run up on the first call; later calls do nothing.
void StartFileRun();
// The absolute path of the file of this name in the run's own folder.
std::string RunFile(const char* name);
// The input as that file, written again for each input; its path.
std::string WriteInputFile(const uint8_t* data, size_t size, const char* name);

}  // namespace fuzz
