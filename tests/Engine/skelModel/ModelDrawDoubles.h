// Doubles for the mesh drawing tests: a render device on the recording backend that logs the
// drawing calls the model code makes (and keeps the depths of its world and view stacks and the
// view matrices pushed), an effect that logs the values it is given, and a fixture with an
// application over the device.
#pragma once
#include "ModelBuilder.h"

#include "dxrender9/RecordingDeviceFixture.h"
#include "dxrender9/effects/IEffect.h"
#include "support/HeadlessApplication.h"

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace modeldrawdoubles {

// Joins the name and the values with single spaces, so Text({0, 7}, "Texture") gives "Texture 0
// 7". The stream keeps its default six significant digits: 0.1f widened to double still prints as
// 0.1, but 1000000 prints as 1e+06, so expected strings must be written in that form.
inline std::string Text(std::initializer_list<double> values, const char* name)
{
    std::ostringstream out;
    out << name;
    for (const double value : values)
        out << " " << value;
    return out.str();
}

// Apart from the streaming lock, the overrides log and do not call CDevice, so the base class
// never learns of the materials, matrices or draws passed here. The bool overrides report success
// whatever they are given.
class DrawDevice final : public tkx::CDevice {
public:
    HRESULT SetMaterial(const D3DMATERIAL9& material) override
    {
        Record(Text({material.Diffuse.r}, "Material"));
        return D3D_OK;
    }
    // The unnamed double is left out of the entry, so a test cannot tell two calls apart by it.
    bool SetTexture(int stage, tkx::TexHandle handle, double) override
    {
        Record(Text({double(stage), double(handle)}, "Texture"));
        return true;
    }
    void SetTexCoordIndex(int stage, int kind, int index) override
    {
        Record(Text({double(stage), double(kind), double(index)}, "TexCoordIndex"));
    }
    void SetTextureOp(int stage, int channel, int mode) override
    {
        Record(Text({double(stage), double(channel), double(mode)}, "TextureOp"));
    }
    void ResetTextureStages() override { Record("ResetStages"); }
    // The comma operator changes the depth before the entry is made, and both happen in one
    // statement.
    void PushWorldMatrix() override { ++worldDepth, Record("PushWorld"); }
    void PopWorldMatrix() override { --worldDepth, Record("PopWorld"); }
    // Logs the x and y of the translation, which Direct3D keeps in the fourth row. Two matrices
    // that differ in rotation or in z give the same entry.
    void SetWorldMatrix(const CMatrix* matrix) override { Record(Text({matrix->m41, matrix->m42}, "World")); }
    // The entry holds just m41. The whole matrix is copied into pushedViews, so it stays valid
    // when the caller's matrix changes or goes out of scope.
    void PushMultiplyViewMatrix(const CMatrix* matrix) override
    {
        ++viewDepth;
        pushedViews.push_back(*matrix);
        Record(Text({matrix->m41}, "PushView"));
    }
    void PopViewMatrix() override { --viewDepth, Record("PopView"); }
    void SetVbPoolField(const tkx::VbPoolField& field) override { Record(Text({double(field.handle)}, "PoolVertices")); }
    void SetVertexBuffer(int) override { Record("StreamVertices"); }
    // Forwards to the base because the caller needs real memory to write its vertices into. The
    // entry is made first, so a lock that fails is logged too.
    void* LockVertexBufferStreaming(int handle, int count, int* startVertex, bool* wrapped) override
    {
        Record(Text({double(count)}, "LockStreaming"));
        return CDevice::LockVertexBufferStreaming(handle, count, startVertex, wrapped);
    }
    void SetIbPoolFieldIndices(const tkx::IbPoolField& field, int baseVertex) override
    {
        Record(Text({double(field.handle), double(baseVertex)}, "Indices"));
    }
    bool DrawIndexedPrimitive(int kind, int minIndex, int vertexCount, int startIndex, int primitives) override
    {
        Record(Text({double(kind), double(minIndex), double(vertexCount), double(startIndex), double(primitives)}, "Draw"));
        return true;
    }
    // Logged under another name than the plain draw, so a test can see which path was taken. The
    // effect pointer itself is not logged.
    bool DrawIndexedPrimitiveEffect(int kind, tkx::IEffect*, int minIndex, int vertexCount, int startIndex, int primitives) override
    {
        Record(Text({double(kind), double(minIndex), double(vertexCount), double(startIndex), double(primitives)}, "DrawEffect"));
        return true;
    }

    std::vector<std::string> calls;
    // Every matrix pushed onto the view stack, in order.
    std::vector<CMatrix> pushedViews;
    // Goes up on a push and down on a pop, so 0 after a draw means the pushes and pops balanced,
    // and a negative value means a pop too many.
    int worldDepth = 0;
    int viewDepth = 0;

private:
    void Record(const std::string& call) { calls.push_back(call); }
};

// An always valid effect with one technique at index 0. Setters with an empty body leave no trace
// in calls, so a test cannot observe them.
class RecordingEffect final : public tkx::IEffect {
public:
    bool IsValid() override { return true; }
    int GetTechniqueCount() override { return 1; }
    const tkx::EffectTechniqueInfo& GetTechnique(int) override { return technique; }
    void SetTechnique(int) override {}
    void SetTechniqueByName(const char*) override {}
    int GetTechniqueIndex() override { return 0; }
    void SelectTechnique(bool) override {}
    // Answers from the set the test fills. It starts empty, so every semantic is missing until the
    // test inserts it.
    bool HasParam(int semantic) override { return params.count(semantic) != 0; }
    void SetInt(int semantic, int value) override { Record(Text({double(semantic), double(value)}, "Int")); }
    void SetFloat(int semantic, float value) override { Record(Text({double(semantic), value}, "Float")); }
    void SetVector(int semantic, float x, float y, float z, float w) override
    {
        Record(Text({double(semantic), x, y, z, w}, "Vector4"));
    }
    void SetVector3(int semantic, float x, float y, float z) override { Record(Text({double(semantic), x, y, z}, "Vector3")); }
    void SetVectorDirect(int, float, float, float, float) override {}
    // Two diagonal elements stand for the matrix: an identity set for semantic 3 logs "Matrix 3 1
    // 1".
    void SetMatrix(int semantic, const D3DMATRIX* m) override
    {
        Record(Text({double(semantic), m->m[0][0], m->m[3][3]}, "Matrix"));
    }
    void SetTexture(int semantic, tkx::TexHandle handle) override { Record(Text({double(semantic), double(handle)}, "Texture")); }
    void SetIntArray(int, const int*, int) override {}
    // The log gets the element count and the values go into the map. A second call for the same
    // semantic replaces the earlier values, while both calls stay in the log.
    void SetFloatArray(int semantic, const float* values, int count) override
    {
        Record(Text({double(semantic), double(count)}, "FloatArray"));
        floatArrays[semantic].assign(values, values + count);
    }
    void SetVectorArray(int, const float*, int) override {}
    void SetVectorArray2(int, const float*, int) override {}
    void SetMatrixArray(int semantic, const D3DMATRIX* matrices, int count) override
    {
        Record(Text({double(semantic), double(count)}, "MatrixArray"));
        matrixArrays[semantic].assign(matrices, matrices + count);
    }
    void SetMatrixPointerArray(int, const D3DMATRIX* const*, int) override {}

    std::set<int> params;
    std::vector<std::string> calls;
    // The arrays set last, by semantic.
    std::map<int, std::vector<float>> floatArrays;
    std::map<int, std::vector<D3DMATRIX>> matrixArrays;
    tkx::EffectTechniqueInfo technique{};  // the one technique

private:
    void Record(const std::string& call) { calls.push_back(call); }
};

class ModelDrawTest : public RecordingDeviceTest {
protected:
    // m_drawDevice and m_device point to one object, the first giving access to the log. The
    // profile override is set before the device is created. Clearing the log comes last, so that a
    // test sees its own calls and none from bringing up the device and the application.
    void SetUp() override
    {
        SetAdapterProfileOverride(&m_profile);
        m_drawDevice = new DrawDevice;
        m_device = m_drawDevice;
        m_device->AddRef();
        m_device->EnableThreadSafeGuard(false);
        ASSERT_TRUE(m_device->Create() && m_device->Init3D());
        m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "Skidrail.log");
        m_drawDevice->calls.clear();
    }
    void TearDown() override { m_app.reset(); }

    DrawDevice* m_drawDevice = nullptr;
    std::unique_ptr<testsupport::DeviceApplication> m_app;
};

}  // namespace modeldrawdoubles
