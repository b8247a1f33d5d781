// The constant table of compiled code: the setters lay the values out over the registers of the
// constant (element by element, register by register, the used components of each) and send
// the whole range to the device in one call of the stage's register set.
#include "platform/d3d9gl/Counted.h"
#include "platform/d3d9gl/ShaderCode.h"

#include <algorithm>
#include <cmath>

namespace d3d9gl {

namespace {

// Serves the constants of one shader stage. A handle is the address of the name characters inside
// m_constants, so that vector must not change after construction: growing or reordering it could
// make handles already given out invalid. The setters bring their values into float form and pass
// them to Fill, which lays them out in registers, and Send converts them to the constant's
// register set.
class LayerConstantTable : public Counted<ID3DXConstantTable> {
public:
    LayerConstantTable(ShaderStage stage, const std::vector<ShaderConstant>& constants)
        : m_stage(stage), m_constants(constants)
    {
    }

    HRESULT GetDesc(D3DXCONSTANTTABLE_DESC* desc) override
    {
        if (!desc)
            return D3DERR_INVALIDCALL;
        desc->Creator = "skidrail shader compiler";
        // The version depends only on the stage, 2.0 for either one, and not on the constants.
        desc->Version = m_stage == ShaderStage::Vertex ? VertexShaderVersion(2, 0) : PixelShaderVersion(2, 0);
        desc->Constants = uint32_t(m_constants.size());
        return D3D_OK;
    }
    D3DXHANDLE GetConstantByName(D3DXHANDLE parent, const char* name) override
    {
        // Constants have no members to look up here, so a search below a parent finds nothing.
        if (parent || !name)
            return nullptr;
        for (const ShaderConstant& constant : m_constants) {
            // The name is compared by its text; the handle returned for it is later compared by
            // address in Find.
            if (constant.name == name)
                return constant.name.c_str();
        }
        return nullptr;
    }
    HRESULT GetConstantDesc(D3DXHANDLE handle, D3DXCONSTANT_DESC* desc, uint32_t* count) override
    {
        const ShaderConstant* constant = Find(handle);
        if (!constant || !desc)
            return D3DERR_INVALIDCALL;
        // Points into the table, so the description must not outlive it.
        desc->Name = constant->name.c_str();
        desc->RegisterSet = constant->set;
        desc->RegisterIndex = constant->registerIndex;
        desc->RegisterCount = constant->RegisterCount();
        desc->Rows = constant->rows;
        desc->Columns = constant->columns;
        desc->Elements = constant->elements;
        // Each handle stands for exactly one constant, so there is one description.
        if (count)
            *count = 1;
        return D3D_OK;
    }
    HRESULT SetDefaults(IDirect3DDevice9* device) override
    {
        for (const ShaderConstant& constant : m_constants) {
            if (constant.defaults.empty())
                continue;
            // Defaults go to Send without passing through Fill, so they must already hold four
            // floats per register. The first failure ends the loop, and the constants sent before
            // it keep their new values on the device.
            const HRESULT result = Send(device, constant, constant.defaults);
            if (Failed(result))
                return result;
        }
        return D3D_OK;
    }
    HRESULT SetInt(IDirect3DDevice9* device, D3DXHANDLE handle, int32_t value) override
    {
        // Integers travel as floats, and Send rounds them back for an integer register set. Values
        // up to 2^24 in magnitude survive this unchanged.
        const float values[] = {float(value)};
        return Fill(device, handle, values, 1, false);
    }
    HRESULT SetFloat(IDirect3DDevice9* device, D3DXHANDLE handle, float value) override
    {
        return Fill(device, handle, &value, 1, false);
    }
    HRESULT SetVector(IDirect3DDevice9* device, D3DXHANDLE handle, const D3DXVECTOR4* vector) override
    {
        // The four components lie one after another, so the address of x serves as an array of
        // four floats.
        return vector ? Fill(device, handle, &vector->x, 4, false) : D3DERR_INVALIDCALL;
    }
    HRESULT SetMatrix(IDirect3DDevice9* device, D3DXHANDLE handle, const D3DMATRIX* matrix) override
    {
        // A null matrix is caught in SetMatrixPointerArray, which tests each pointer.
        return SetMatrixPointerArray(device, handle, &matrix, 1);
    }
    HRESULT SetIntArray(IDirect3DDevice9* device, D3DXHANDLE handle, const int32_t* values, uint32_t count) override
    {
        if (!values)
            return D3DERR_INVALIDCALL;
        const std::vector<float> converted(values, values + count);
        return Fill(device, handle, converted.data(), count, false);
    }
    HRESULT SetFloatArray(IDirect3DDevice9* device, D3DXHANDLE handle, const float* values, uint32_t count) override
    {
        return values ? Fill(device, handle, values, count, false) : D3DERR_INVALIDCALL;
    }
    HRESULT SetVectorArray(IDirect3DDevice9* device, D3DXHANDLE handle, const D3DXVECTOR4* vectors,
                           uint32_t count) override
    {
        // Counts floats from here on, four per vector. A constant with fewer than four columns
        // takes them as a continuous run, not one vector per register.
        return vectors ? Fill(device, handle, &vectors->x, count * 4, false) : D3DERR_INVALIDCALL;
    }
    HRESULT SetMatrixArray(IDirect3DDevice9* device, D3DXHANDLE handle, const D3DMATRIX* matrices,
                           uint32_t count) override
    {
        if (!matrices)
            return D3DERR_INVALIDCALL;
        std::vector<const D3DMATRIX*> pointers;
        for (uint32_t i = 0; i < count; ++i)
            pointers.push_back(matrices + i);
        return SetMatrixPointerArray(device, handle, pointers.data(), count);
    }
    HRESULT SetMatrixPointerArray(IDirect3DDevice9* device, D3DXHANDLE handle, const D3DMATRIX* const* matrices,
                                  uint32_t count) override
    {
        if (!matrices)
            return D3DERR_INVALIDCALL;
        // Column c of the row-major matrix goes to register c.
        std::vector<float> columns;
        for (uint32_t i = 0; i < count; ++i) {
            // A null entry ends the call before Fill, so the device receives nothing from a partly
            // valid array.
            if (!matrices[i])
                return D3DERR_INVALIDCALL;
            for (int column = 0; column < 4; ++column) {
                // With this order a shader gets each component of a row vector times the matrix
                // from one dot product with one register. A translation in m[3][0] to m[3][2]
                // lands in the fourth component of registers 0 to 2.
                for (int row = 0; row < 4; ++row)
                    columns.push_back(matrices[i]->m[row][column]);
            }
        }
        // Whole registers are asked for because each column has four values whatever the
        // constant's column count. A constant of three registers takes the first 12 floats of a
        // matrix and leaves out its fourth column.
        return Fill(device, handle, columns.data(), uint32_t(columns.size()), true);
    }

private:
    const ShaderConstant* Find(D3DXHANDLE handle) const
    {
        for (const ShaderConstant& constant : m_constants) {
            // Compares addresses, not text: a plain name string or a handle from another table is
            // not found, and neither is null.
            if (handle == constant.name.c_str())
                return &constant;
        }
        return nullptr;
    }
    // Values of whole registers (four per register) go straight to the registers; others fill
    // the used components of each register in order. The rest of the range keeps zeros.
    HRESULT Fill(IDirect3DDevice9* device, D3DXHANDLE handle, const float* values, uint32_t count, bool wholeRegisters)
    {
        const ShaderConstant* constant = Find(handle);
        if (!constant || !device)
            return D3DERR_INVALIDCALL;
        std::vector<float> registers(size_t(constant->RegisterCount()) * 4, 0.0f);
        // The column count must be at least 1, since the width is a divisor below.
        const uint32_t width = wholeRegisters ? 4 : constant->columns;
        uint32_t next = 0;
        // Ends at whichever runs out first, so surplus values are ignored. Six values for two
        // registers of three columns give 1 2 3 0 and 4 5 6 0.
        for (uint32_t slot = 0; slot < constant->RegisterCount() && next < count; ++slot) {
            for (uint32_t component = 0; component < width && next < count; ++component)
                registers[slot * 4 + component] = values[next++];
        }
        // Rounds up to the registers that received a value: four values at width 3 use (4 + 2) / 3
        // = 2. With no values one register of zeros is still sent.
        const uint32_t used = std::max(1u, (next + width - 1) / width);
        // Registers of the constant beyond the used ones are cut off here, so the device keeps
        // their earlier contents.
        registers.resize(size_t(std::min(used, constant->RegisterCount())) * 4);
        return Send(device, *constant, registers);
    }
    HRESULT Send(IDirect3DDevice9* device, const ShaderConstant& constant, const std::vector<float>& registers) const
    {
        if (!device)
            return D3DERR_INVALIDCALL;
        // Keeps the call inside the constant's own range, so that longer data cannot overwrite the
        // registers of its neighbours.
        const uint32_t count = std::min(uint32_t(registers.size() / 4), constant.RegisterCount());
        const bool vertex = m_stage == ShaderStage::Vertex;
        switch (constant.set) {
        case D3DXRS_FLOAT4:
            return vertex ? device->SetVertexShaderConstantF(constant.registerIndex, registers.data(), count)
                          : device->SetPixelShaderConstantF(constant.registerIndex, registers.data(), count);
        case D3DXRS_INT4: {
            std::vector<int32_t> ints;
            // Rounds to the nearest integer, halves away from zero, where a plain cast would cut
            // 2.9 down to 2.
            for (size_t i = 0; i < size_t(count) * 4; ++i)
                ints.push_back(int32_t(std::lround(registers[i])));
            return vertex ? device->SetVertexShaderConstantI(constant.registerIndex, ints.data(), count)
                          : device->SetPixelShaderConstantI(constant.registerIndex, ints.data(), count);
        }
        case D3DXRS_BOOL: {
            std::vector<BOOL> bools;
            // A boolean register holds a single value, so only the first of each four floats
            // counts.
            for (uint32_t i = 0; i < count; ++i)
                bools.push_back(registers[i * 4] != 0.0f);
            return vertex ? device->SetVertexShaderConstantB(constant.registerIndex, bools.data(), count)
                          : device->SetPixelShaderConstantB(constant.registerIndex, bools.data(), count);
        }
        }
        // Reached for a constant in any other register set, such as a sampler, which has no values
        // to send.
        return D3DERR_INVALIDCALL;
    }

    ShaderStage m_stage;
    std::vector<ShaderConstant> m_constants;
};

}  // namespace

ID3DXConstantTable* CreateConstantTable(ShaderStage stage, const std::vector<ShaderConstant>& constants)
{
    // The table copies the constants, so the caller's vector may go away afterwards.
    return new LayerConstantTable(stage, constants);
}

}  // namespace d3d9gl
