// The animated models server over a render device on the recording backend: an application
// over the device (the server reaches it through APP0), the demo shaders of the source tree, a
// fake model reader, a recording logo-material manager and a folder for descriptor and model
// files, named by absolute paths. The device keeps what the server writes into its buffers and
// the textures, parameters, macros and shaders it asks for, and fails the creations or locks
// of a buffer by name.
#pragma once
#include "Core/FilePath.h"
#include "Engine/scene/ShaderFolder.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/ServerRequests.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "dxrender9/VertexTypes.h"
#include "dxrender9/shaders/ShaderMacro.h"
#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace modelservertest {

struct Buffer {
    std::string name;  // "indices" for index buffers
    int type = -1;
    int count = 0;
    std::vector<uint8_t> bytes;  // as written when unlocked
};

class ServerTestDevice final : public tkx::CDevice {
public:
    int CreateVertexBuffer(int* handle, tkx::VertexType type, int count, const char* name, uint32_t usage) override
    {
        if (failCreate == name) {
            *handle = -1;
            return -1;
        }
        const int result = CDevice::CreateVertexBuffer(handle, type, count, name, usage);
        if (*handle >= 0)
            vertexBuffers[*handle] = {name, int(type), count, {}};
        return result;
    }
    void* LockVertexBuffer(int handle, int count, int start, uint32_t flags) override
    {
        if (failLock == vertexBuffers[handle].name)
            return nullptr;
        void* bytes = CDevice::LockVertexBuffer(handle, count, start, flags);
        locked[handle] = {bytes, count};
        return bytes;
    }
    // Keeps the bytes of the locked range (a count of 0 locks the whole buffer).
    void UnlockVertexBuffer(int handle) override
    {
        Buffer& buffer = vertexBuffers[handle];
        const LockedRange range = locked[handle];
        const auto* bytes = static_cast<const uint8_t*>(range.at);
        const int entries = range.count > 0 ? range.count : buffer.count;
        if (bytes)
            buffer.bytes.assign(bytes, bytes + tkx::FindVertexTypeInfo(tkx::VertexType(buffer.type))->stride * entries);
        locked.erase(handle);
        CDevice::UnlockVertexBuffer(handle);
    }
    int ReleaseVertexBuffer(int& handle) override
    {
        released.push_back(vertexBuffers[handle].name);
        return CDevice::ReleaseVertexBuffer(handle);
    }
    int CreateIndexBuffer(int* handle, int count, bool dynamic) override
    {
        const int result = CDevice::CreateIndexBuffer(handle, count, dynamic);
        indexBuffers[*handle] = {"indices", -1, count, {}};
        return result;
    }
    uint16_t* LockIndexBuffer(int handle, int count, int first, uint32_t flags) override
    {
        return lockedIndices[handle] = CDevice::LockIndexBuffer(handle, count, first, flags);
    }
    void UnlockIndexBuffer(int handle) override
    {
        Buffer& buffer = indexBuffers[handle];
        const auto* bytes = reinterpret_cast<const uint8_t*>(lockedIndices[handle]);
        buffer.bytes.assign(bytes, bytes + 2 * buffer.count);
        CDevice::UnlockIndexBuffer(handle);
    }
    int ReleaseIndexBuffer(int& handle) override
    {
        released.push_back("indices");
        return CDevice::ReleaseIndexBuffer(handle);
    }
    tkx::TexHandle CreateTexture(tkx::TexHandle* handle, const char* name, int width, int height, int kind) override
    {
        textures.push_back(std::string(name) + " " + std::to_string(width) + "x" + std::to_string(height) + " kind " +
                           std::to_string(kind));
        return CDevice::CreateTexture(handle, name, width, height, kind);
    }
    void SetTextureParam(tkx::TexHandle handle, int parameter, int value) override
    {
        textureParams.push_back({parameter, value});
        CDevice::SetTextureParam(handle, parameter, value);
    }
    int ReleaseTexture(tkx::TexHandle& handle) override
    {
        released.push_back("texture");
        return CDevice::ReleaseTexture(handle);
    }
    tkx::IHlslShader* LoadHlslShader(const char* file, const char* entry, int profile,
                                     const tkx::Vector<int>& switches) override
    {
        shaders.push_back(std::string(file) + " " + entry + " " + std::to_string(profile));
        if (shaderFor)
            if (tkx::IHlslShader* given = shaderFor(entry)) {
                given->AddRef();
                return given;
            }
        return CDevice::LoadHlslShader(file, entry, profile, switches);
    }
    void SetShaderMacro(const tkx::ShaderMacro& macro) override
    {
        macros.push_back(std::string("set ") + macro.name.c_str() + "=" + macro.value.c_str());
        CDevice::SetShaderMacro(macro);
    }
    void RemoveShaderMacro(const char* name) override
    {
        macros.push_back(std::string("remove ") + name);
        CDevice::RemoveShaderMacro(name);
    }

    // The features given; instancing only when given.
    bool GetFeature(int feature) override
    {
        return features.count(feature) != 0 || (feature != tkx::FEATURE_INSTANCING && CDevice::GetFeature(feature));
    }
    bool DrawIndexedPrimitiveEffect(int, tkx::IEffect* effect, int, int, int, int) override
    {
        drawnEffects.push_back(effect);
        if (onDraw)
            onDraw(effect);
        return true;
    }
    bool DrawIndexedPrimitive(int, int, int, int, int) override
    {
        drawnEffects.push_back(nullptr);
        return true;
    }
    bool RenderToTexStart(tkx::TexHandle* texture, bool withDepth, tkx::TexHandle* depth) override
    {
        CStr name;
        GetTextureName(*texture, name);
        targets.push_back(name.c_str());
        return failTarget != name.c_str() && CDevice::RenderToTexStart(texture, withDepth, depth);
    }
    void CopyTexture(tkx::TexHandle destination, tkx::TexHandle source, bool allLevels) override
    {
        CStr from, to;
        GetTextureName(source, from);
        GetTextureName(destination, to);
        copies.push_back(std::string(from.c_str()) + " > " + to.c_str());
        CDevice::CopyTexture(destination, source, allLevels);
    }
    // The instanced and impostor stages' stream, constant and draw calls, in order.
    void SetStreamSourceFreq(int stream, int kind, uint32_t count) override
    {
        streamCalls.push_back("Freq " + std::to_string(stream) + " " + std::to_string(kind) + " " + std::to_string(count));
        CDevice::SetStreamSourceFreq(stream, kind, count);
    }
    void SetInstancedStreamSources(int handle0, int handle1) override
    {
        streamCalls.push_back("InstancedStreams " + std::to_string(handle0) + " " + std::to_string(handle1));
        CDevice::SetInstancedStreamSources(handle0, handle1);
    }
    void SetStreamSource(int stream, int handle) override
    {
        streamCalls.push_back("Stream " + std::to_string(stream) + " " + std::to_string(handle));
        CDevice::SetStreamSource(stream, handle);
    }
    HRESULT SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count) override
    {
        streamCalls.push_back("Constants " + std::to_string(start) + " " + std::to_string(count));
        constants.assign(data, data + 4 * count);
        return CDevice::SetVertexShaderConstantF(start, data, count);
    }
    bool DrawIndexedPrimitiveInPass(int, int, int vertexCount, int, int primitives) override
    {
        streamCalls.push_back("DrawInPass " + std::to_string(vertexCount) + " " + std::to_string(primitives));
        return true;
    }
    // The renderer's pass states.
    HRESULT SetAlphaTest(int32_t value, bool changed) override
    {
        states.push_back("AlphaTest " + std::to_string(value));
        return CDevice::SetAlphaTest(value, changed);
    }
    HRESULT SetBlendMode(int32_t value, bool changed) override
    {
        states.push_back("BlendMode " + std::to_string(value));
        return CDevice::SetBlendMode(value, changed);
    }
    HRESULT SetCullMode(int32_t value, bool changed) override
    {
        states.push_back("CullMode " + std::to_string(value));
        return CDevice::SetCullMode(value, changed);
    }
    HRESULT SetDepthMode(int32_t value, bool changed) override
    {
        states.push_back("DepthMode " + std::to_string(value));
        return CDevice::SetDepthMode(value, changed);
    }
    HRESULT SetFogEnable(bool value, bool changed) override
    {
        states.push_back("FogEnable " + std::to_string(value));
        return CDevice::SetFogEnable(value, changed);
    }
    HRESULT SetFillMode(int32_t value, bool changed) override
    {
        states.push_back("FillMode " + std::to_string(value));
        return CDevice::SetFillMode(value, changed);
    }
    void ResetTexCoords(int stage) override
    {
        states.push_back("ResetTexCoords " + std::to_string(stage));
        CDevice::ResetTexCoords(stage);
    }

    // The buffer of that name made last.
    const Buffer* VertexBuffer(const std::string& name) const
    {
        const Buffer* found = nullptr;
        for (const auto& [handle, buffer] : vertexBuffers)
            if (buffer.name == name)
                found = &buffer;
        return found;
    }

    std::string failCreate, failLock;  // vertex buffer names
    std::map<int, Buffer> vertexBuffers, indexBuffers;
    struct LockedRange {
        void* at = nullptr;
        int count = 0;
    };
    std::map<int, LockedRange> locked;
    std::map<int, uint16_t*> lockedIndices;
    std::vector<std::string> textures, shaders, macros, released;
    std::vector<std::pair<int, int>> textureParams;
    std::set<int> features;  // answered on top of the device's own
    std::vector<tkx::IEffect*> drawnEffects;  // per draw call, null without an effect
    std::function<void(tkx::IEffect*)> onDraw;  // at every draw with an effect
    std::vector<std::string> streamCalls;
    std::vector<std::string> targets, copies;  // texture names: render targets begun, copies made
    std::string failTarget;                    // a texture that can't be a render target
    std::vector<float> constants;  // the vertex shader constants set last
    // A shader that stands in for the entry point's (one reference added per load), or null.
    std::function<tkx::IHlslShader*(const char* entry)> shaderFor;
    std::vector<std::string> states;
};

// What a model file holds for the fake reader.
struct FakeModelFile {
    CVector boundsMin{0.0f, 0.0f, 0.0f};
    CVector boundsMax{1.0f, 1.0f, 1.0f};
    std::vector<std::string> nodes = {};
    bool readable = true;
    // Adds what the test needs beyond the nodes (animations, meshes).
    std::function<void(tkx::AnimatedModel&)> build = {};
};

// Fills models from the files it is given; a file it was not given fails. Every load is
// recorded with the model's composite flag at that moment.
class FakeModelReader final : public tkx::IModelFileReader {
public:
    bool Load(tkx::AnimatedModel& model, const char* file) override
    {
        loads.push_back(std::string(file) + (model.m_Composite ? " composite" : ""));
        const auto found = files.find(file);
        if (found == files.end() || !found->second.readable)
            return false;
        model.m_FileName = ExtractFileName(file);
        model.m_BoundsMin = found->second.boundsMin;
        model.m_BoundsMax = found->second.boundsMax;
        model.m_NoPhysicsData = true;
        for (const std::string& name : found->second.nodes) {
            tkx::ModelNode node;
            std::strncpy(node.name, name.c_str(), sizeof(node.name) - 1);
            node.index = int32_t(model.m_Nodes.size());
            model.m_Nodes.push_back(node);
        }
        if (found->second.build)
            found->second.build(model);
        return true;
    }
    std::map<std::string, FakeModelFile> files;
    std::vector<std::string> loads;
};

class RecordingLogos final : public IMeshMaterialManager {
public:
    explicit RecordingLogos(std::vector<std::string>& calls) : m_calls(calls) {}
    void Load(const CStr& modelPath, const CStr& tablePath) override
    {
        m_calls.push_back(std::string("load ") + modelPath.c_str() + " " + tablePath.c_str());
    }
    void ReleaseModel() override { m_calls.push_back("release model"); }
    void Clear() override { m_calls.push_back("clear"); }
    int GetCount() const override { return 0; }
    tkx::TexHandle GetEntryId(int) const override { return -1; }
    CStr GetEntryName(int) const override { return CStr(); }
    int FindEntry(const CStr&) const override { return -1; }
    int GetBelongLogo(int) const override { return -1; }
    void SetBelongLogo(int, int) override {}
    void EraseBelong(int) override {}
    const tkx::MeshMaterial* GetMeshMaterial(SgNode&, const tkx::AnimatedModel&, const tkx::ModelMesh& mesh) const override
    {
        return materialOf ? materialOf(mesh) : nullptr;
    }

    // The material of every mesh; none by default.
    std::function<const tkx::MeshMaterial*(const tkx::ModelMesh&)> materialOf;

private:
    std::vector<std::string>& m_calls;
};

class ModelServerTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        SetAdapterProfileOverride(&m_profile);
        m_serverDevice = new ServerTestDevice;
        m_device = m_serverDevice;
        m_device->AddRef();
        m_device->EnableThreadSafeGuard(false);
        ASSERT_TRUE(m_device->Create() && m_device->Init3D());
        // The log opens in the test's folder, before the shaders' folder becomes the current one.
        m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "Skidrail.log");
        m_shaders = std::make_unique<scenetest::ShaderFolder>(LeftOutShaders());
    }
    void TearDown() override
    {
        m_server.reset();
        m_shaders.reset();
        m_app.reset();
    }
    virtual std::set<std::string> LeftOutShaders() const { return {}; }

    // A new server over the fake reader and the recording logos.
    AnimatedModelsServer& MakeServer()
    {
        auto reader = std::make_unique<FakeModelReader>();
        m_reader = reader.get();
        auto logos = std::make_unique<RecordingLogos>(m_logoCalls);
        m_logos = logos.get();
        m_server = std::make_unique<AnimatedModelsServer>(std::move(reader), std::move(logos));
        return *m_server;
    }
    // A descriptor file "AnimatedModels" holding the elements; its absolute path.
    std::string WriteDescriptor(const std::string& name, const std::string& models)
    {
        return m_folder.Write(name, "<AnimatedModels>" + models + "</AnimatedModels>");
    }
    // A model file known to the reader, on disk for the level-of-detail search.
    std::string AddModel(const std::string& name, FakeModelFile file = {})
    {
        const std::string path = m_folder.Write(name, "");
        m_reader->files[path] = file;
        return path;
    }
    void Read(const std::vector<const char*>& ids, const std::string& descriptor)
    {
        servertest::ReadRequests(*m_server, ids, ("file:" + descriptor).c_str());
    }

    std::unique_ptr<scenetest::ShaderFolder> m_shaders;  // the test runs in the source folder
    test::TempFolder m_folder;
    ServerTestDevice* m_serverDevice = nullptr;
    std::unique_ptr<testsupport::DeviceApplication> m_app;
    FakeModelReader* m_reader = nullptr;
    std::vector<std::string> m_logoCalls;
    RecordingLogos* m_logos = nullptr;
    std::unique_ptr<AnimatedModelsServer> m_server;
};

// The element of one model with the given attributes and children.
inline std::string Model(const std::string& id, const std::string& file, const std::string& attributes = "",
                         const std::string& children = "")
{
    return "<model id=\"" + id + "\" file=\"" + file + "\" " + attributes + ">" + children + "</model>";
}

}  // namespace modelservertest
