// The recording backend of the device layer: the same interfaces as the OpenGL backend without
// any GL. Every call is appended to one log with its arguments (the Direct3D object's and its
// devices' calls in one sequence), and a test can script the result of the next calls of an
// operation. Adapter questions are answered from the override profile, else the default one.
//
//   testsupport::RecordingBackend backend;   // installs itself as the Direct3D factory
//   ... create the render device ...
//   EXPECT_EQ("SetRenderState(7,1)", backend.Log().Text(0));
#pragma once
#include "platform/d3d9gl/AdapterProfile.h"
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct FontRecords;

struct RecordedCall {
    const char* name;
    uint64_t arguments[6];
    int argumentCount;
};

class CallLog {
public:
    void Add(const char* name, std::initializer_list<uint64_t> arguments);
    void Clear()
    {
        m_calls.clear();
        m_transforms.clear();
    }
    size_t Size() const { return m_calls.size(); }
    const RecordedCall& At(size_t index) const { return m_calls[index]; }
    // "Name(a,b,c)" with the arguments in decimal.
    std::string Text(size_t index) const;
    std::vector<std::string> Texts() const;
    // Number of calls of that name.
    size_t Count(const char* name) const;
    // Calls are counted but not kept (benchmarks).
    void SetKeeping(bool keep) { m_keep = keep; }
    size_t Total() const { return m_total; }

    // The next calls of the operation return these results, in order.
    void Script(const char* name, HRESULT result) { m_scripted[name].push_back(result); }
    HRESULT Result(const char* name, HRESULT normal);
    // The next query reads that fetch data give these values, in order; without one a query
    // gives the number of its reads so far.
    void ScriptQueryData(uint64_t value) { m_queryData.push_back(value); }
    bool NextQueryData(uint64_t& value)
    {
        if (m_queryData.empty())
            return false;
        value = m_queryData.front();
        m_queryData.pop_front();
        return true;
    }

    // Every matrix given to SetTransform for the state, in order, while calls are kept (Clear
    // empties them).
    void AddTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX& matrix)
    {
        if (m_keep)
            m_transforms.push_back({state, matrix});
    }
    std::vector<D3DMATRIX> Transforms(D3DTRANSFORMSTATETYPE state) const
    {
        std::vector<D3DMATRIX> matrices;
        for (const auto& [kept, matrix] : m_transforms)
            if (kept == state)
                matrices.push_back(matrix);
        return matrices;
    }

private:
    std::vector<RecordedCall> m_calls;
    std::vector<std::pair<D3DTRANSFORMSTATETYPE, D3DMATRIX>> m_transforms;
    std::map<std::string, std::deque<HRESULT>> m_scripted;
    std::deque<uint64_t> m_queryData;
    bool m_keep = true;
    size_t m_total = 0;
};

// Installs the recording factory for its lifetime and owns the log.
class RecordingBackend {
public:
    RecordingBackend();
    ~RecordingBackend();
    RecordingBackend(const RecordingBackend&) = delete;
    RecordingBackend& operator=(const RecordingBackend&) = delete;

    CallLog& Log();
    // Faces and texts of the recording fonts (RecordingFont.h).
    FontRecords& Fonts();
    // The factory it installs.
    static IDirect3D9* CreateDirect3D(uint32_t sdkVersion);
};

// The recording device made by CreateDevice, for tests that call it directly (benchmarks).
IDirect3DDevice9* CreateRecordingDevice(CallLog& log, const D3DPRESENT_PARAMETERS& parameters);

}  // namespace testsupport
