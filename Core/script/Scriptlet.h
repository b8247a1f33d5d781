// A Scriptlet is the in-memory copy of one script file: its bytes, read through the file server,
// kept so that the script server can run a registered script again without touching the disk.
// Internal to Core/script.
#pragma once
#include "Core/Allocate.h"

#include <cstdint>

class ScriptServer;

class Scriptlet : public tkx::KernelHeap {
public:
    Scriptlet() = default;
    ~Scriptlet();
    Scriptlet(const Scriptlet&) = delete;
    Scriptlet& operator=(const Scriptlet&) = delete;

    // Reads the whole file; 0, or 2 when it cannot be opened or read (an empty file fails).
    int Load(const char* path);
    // Runs the text through the server under the chunk name; 6 when nothing is loaded.
    int Execute(ScriptServer& server, const char* chunkName) const;
    bool IsLoaded() const { return m_loaded; }

private:
    void Free();

    uint32_t m_size = 0;
    char* m_buffer = nullptr;
    bool m_loaded = false;
};
